#!/usr/bin/env python3
"""Whole-process times of the elementary functions at 10,000 digits, ours against PARI/GP.

  compare_gp.py [ORVANDEL_TOOL] [--digits N] [--runs N]

Runs `orvandel calc --digits N EXPR` and the same request to `gp` (when it is installed) for
each expression, RUNS times each, and prints the median wall-clock time of each and their
ratio as a Markdown table. Run by hand on a quiet machine; not part of `make test`.
The tool defaults to build/release/bin/orvandel, else build/native/bin/orvandel.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

EXPRESSIONS = ["exp(1)", "ln(2)", "sin(1)", "atan(0.5)", "sqrt(2)", "asinh(3)"]
GP_NAMES = {"ln(2)": "log(2)"}


def median_seconds(command, stdin_text, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(command, input=stdin_text, capture_output=True, text=True)
        times.append(time.perf_counter() - start)
        if done.returncode != 0:
            sys.exit(f"{' '.join(command)} failed: {done.stderr.strip()}")
    return statistics.median(times)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    default_tool = os.path.join(root, "build/release/bin/orvandel")
    if not os.path.exists(default_tool):
        default_tool = os.path.join(root, "build/native/bin/orvandel")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tool", nargs="?", default=default_tool)
    parser.add_argument("--digits", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    if not os.path.exists(args.tool):
        sys.exit(f"{args.tool} not found: build it first (make build-native)")
    gp = shutil.which("gp")
    if gp is None:
        print("gp is not installed: only our times are shown", file=sys.stderr)

    print(f"| `orvandel calc --digits {args.digits} …` | ours | gp | ratio |")
    print("|---|---|---|---|")
    for expression in EXPRESSIONS:
        ours = median_seconds([args.tool, "calc", "--digits", str(args.digits), expression], None,
                              args.runs)
        if gp is None:
            print(f"| {expression} | {ours:.3f} s | – | – |")
            continue
        request = (f'default(colors, "no"); default(realprecision, {args.digits});\n'
                   f"{GP_NAMES.get(expression, expression)}\n")
        peer = median_seconds([gp, "-q", "-f"], request, args.runs)
        print(f"| {expression} | {ours:.3f} s | {peer:.3f} s | {ours / peer:.1f} |")


if __name__ == "__main__":
    main()
