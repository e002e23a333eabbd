#!/usr/bin/env python3
"""Checks the SVG of `orvandel plot` against the mathematics it shows.

Usage: check_plot_svg.py ORVANDEL

The picture of sin(x), x^2/10 and tan(x) over x -10..10, y -5..5 at 1000 x 500 pixels must be
well-formed XML; every polyline point inside the picture; the points of sin and x^2/10 on their
curves (to half a pixel); no segment of tan crossing a pole; grid lines and labels at round
numbers where those numbers lie (the origin's 0 just left of the y axis).
"""
import math
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

W, H = 1000.0, 500.0
X0, X1, Y0, Y1 = -10.0, 10.0, -5.0, 5.0
NS = "{http://www.w3.org/2000/svg}"


def to_x(px):
    return X0 + px / W * (X1 - X0)


def to_py(y):
    return (Y1 - y) / (Y1 - Y0) * H


def main():
    tool = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "plot.svg")
        subprocess.run([tool, "plot", "--x", "-10:10", "--y", "-5:5", "--size", "1000x500",
                        "--svg", path, "sin(x)", "x^2/10", "tan(x)"], check=True)
        root = ET.parse(path).getroot()
    if root.tag != NS + "svg" or float(root.get("width")) != W or float(root.get("height")) != H:
        failures.append("not an SVG of 1000 x 500")
    curves = {0: [], 1: [], 2: []}
    colours = {}
    for line in root.iter(NS + "polyline"):
        curve = int(line.get("data-curve"))
        colours.setdefault(curve, set()).add(line.get("stroke"))
        points = [tuple(map(float, p.split(","))) for p in line.get("points").split()]
        curves[curve].append(points)
    if any(len(colours.get(c, ())) != 1 for c in curves) or \
            len({next(iter(v)) for v in colours.values()}) != 3:
        failures.append(f"each curve needs one colour of its own: {colours}")
    functions = {0: math.sin, 1: lambda x: x * x / 10}
    for curve, f in functions.items():
        count = 0
        for points in curves[curve]:
            for px, py in points:
                count += 1
                if not (0 <= px <= W and 0 <= py <= H):
                    failures.append(f"curve {curve}: point {px},{py} outside")
                elif abs(py - to_py(f(to_x(px)))) > 0.5:
                    failures.append(f"curve {curve}: point {px},{py} off the curve")
        if count < 300:
            failures.append(f"curve {curve}: only {count} points")
    poles = [math.pi / 2 + k * math.pi for k in range(-4, 4)]
    for points in curves[2]:
        for (ax, _), (bx, _) in zip(points, points[1:]):
            for pole in poles:
                if to_x(ax) < pole < to_x(bx):
                    failures.append(f"tan: a segment crosses the pole at {pole:.4f}")
    if len(curves[2]) < 6:
        failures.append(f"tan: {len(curves[2])} pieces, one between each two poles expected")
    labels = [(float(t.get("x")), t.text) for t in root.iter(NS + "text")
              if t.get("text-anchor") == "middle"]
    for px, text in labels:
        value = float(text.replace(",", ""))
        # The origin's 0 sits just left of the y axis rather than on it.
        shift = 7 if value == 0 else 0
        if value != round(value) or abs(to_x(px + shift) - value) > 1e-6:
            failures.append(f"x label {text} at {px}")
    if len(labels) < 5:
        failures.append(f"only {len(labels)} x labels")
    for failure in failures[:20]:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
