#!/usr/bin/env python3
"""Draws the flag pictures of the language packs (data/Languages/*.bmp).

Each flag is a small 24-bit bitmap drawn from a few shapes, smoothed by
sampling every pixel 4 x 4 times. Run from the top of the repository."""
import struct
from pathlib import Path

W, H = 21, 14
SAMPLES = 4

BLUE = (0, 36, 125)
RED = (207, 20, 43)
WHITE = (255, 255, 255)


def union(x, y):
    # x, y in [0, 1); a simplified Union flag on a 2:1 field squeezed to 3:2.
    u, v = x * 60, y * 30
    cross = abs(u - 30) < 5 or abs(v - 15) < 5
    red_cross = abs(u - 30) < 3 or abs(v - 15) < 3
    d1 = abs(u * 0.5 - v)          # diagonal top-left to bottom-right
    d2 = abs((60 - u) * 0.5 - v)   # diagonal top-right to bottom-left
    diag = min(d1, d2) < 3.4
    red_diag = min(d1, d2) < 1.3
    if red_cross:
        return RED
    if cross:
        return WHITE
    if red_diag:
        return RED
    if diag:
        return WHITE
    return BLUE


def germany(x, y):
    return [(0, 0, 0), (221, 0, 0), (255, 206, 0)][min(2, int(y * 3))]


def france(x, y):
    return [(0, 85, 164), WHITE, (239, 65, 53)][min(2, int(x * 3))]


def spain(x, y):
    return (170, 21, 27) if y < 0.25 or y >= 0.75 else (241, 191, 0)


FLAGS = {"English": union, "Deutsch": germany, "Français": france, "Español": spain}


def render(shape):
    rows = []
    for py in range(H):
        row = []
        for px in range(W):
            acc = [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shape((px + (sx + 0.5) / SAMPLES) / W, (py + (sy + 0.5) / SAMPLES) / H)
                    for i in range(3):
                        acc[i] += c[i]
            row.append(tuple(round(a / SAMPLES ** 2) for a in acc))
        rows.append(row)
    return rows


def write_bmp(path, rows):
    stride = (W * 3 + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        pixels += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    path.write_bytes(header + info + pixels)


if __name__ == "__main__":
    folder = Path("data/Languages")
    for name, shape in FLAGS.items():
        write_bmp(folder / f"{name}.bmp", render(shape))
