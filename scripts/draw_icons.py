#!/usr/bin/env python3
"""Draws the program's icons and writes them as .ico files (32-bit images with alpha).

    scripts/draw_icons.py [OUTPUT_FOLDER]      (default: res/)

orvandel.ico: a white radical sign with an orange dot under its bar on a blue rounded square,
in 16, 32, 48 and 256 pixels. donate.ico: a red heart, in 32, 64 and 128 pixels (stretched over
the donate button, which takes the larger images at higher dpi). Every pixel is the average of
4 x 4 samples of the shapes below, so edges are smooth at every size.
"""
import math
import os
import struct
import sys

SAMPLES = 4


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def rounded_square_inside(x, y, margin, radius):
    # Distance outside the square [margin, 1 - margin]^2 with rounded corners; <= 0 inside.
    qx = abs(x - 0.5) - (0.5 - margin - radius)
    qy = abs(y - 0.5) - (0.5 - margin - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius <= 0.0


def blend(under, over, alpha):
    return tuple(u * (1 - alpha) + o * alpha for u, o in zip(under, over))


def app_icon_pixel(size):
    # Thicker strokes at small sizes, so the mark keeps about 1.6 pixels of line at 16 px.
    stroke = max(0.085, 1.7 / size) / 2
    dot = max(0.085, 1.6 / size)
    radical = [(0.17, 0.56), (0.29, 0.50), (0.43, 0.80), (0.60, 0.21), (0.85, 0.21)]
    top, bottom = (0.22, 0.46, 0.90), (0.09, 0.20, 0.55)
    white, orange = (1.0, 1.0, 1.0), (1.0, 0.58, 0.10)

    def sample(x, y):
        if not rounded_square_inside(x, y, 0.03, 0.19):
            return None
        color = blend(top, bottom, y)
        d = min(segment_distance(x, y, *radical[i], *radical[i + 1]) for i in range(4))
        if d <= stroke:
            return white
        if math.hypot(x - 0.72, y - 0.55) <= dot:
            return orange
        return color

    return sample


def heart_pixel(size):
    red = (0.86, 0.11, 0.22)

    def sample(x, y):
        # The heart curve (u^2 + v^2 - 1)^3 - u^2 v^3 <= 0, scaled into the square.
        u = (x - 0.5) * 2.5
        v = (0.56 - y) * 2.5
        return red if (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0 else None

    return sample


def render(size, make_sampler):
    sample = make_sampler(size)
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = sample((px + (sx + 0.5) / SAMPLES) / size,
                               (py + (sy + 0.5) / SAMPLES) / size)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = SAMPLES * SAMPLES
            if a == 0:
                row.append((0, 0, 0, 0))
            else:  # colour averaged over the covered samples, coverage as alpha
                row.append(tuple(round(255 * v / a) for v in (r, g, b)) + (round(255 * a / n),))
        rows.append(row)
    return rows


def bmp_image(rows):
    size = len(rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    return header + pixels + bytes(mask_row * size)  # alpha carries the shape; mask all zero


def write_ico(path, images):
    data = [bmp_image(rows) for rows in images]
    offset = 6 + 16 * len(images)
    out = struct.pack('<HHH', 0, 1, len(images))
    for rows, blob in zip(images, data):
        side = len(rows) % 256  # 256 is written as 0
        out += struct.pack('<BBBBHHII', side, side, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    with open(path, 'wb') as f:
        f.write(out + b''.join(data))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'res')
    write_ico(os.path.join(folder, 'orvandel.ico'),
              [render(s, app_icon_pixel) for s in (16, 32, 48, 256)])
    write_ico(os.path.join(folder, 'donate.ico'), [render(s, heart_pixel) for s in (32, 64, 128)])


if __name__ == '__main__':
    main()
