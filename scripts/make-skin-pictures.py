#!/usr/bin/env python3
"""Draws the button pictures of the skin "Plume" (data/skin/*.xpm).

Every picture is 16 x 16 pixels, drawn from a few shapes with hard edges and
written as an XPM file with a transparent background. Run from the top of the
repository."""
import math
from pathlib import Path

SIZE = 16
COLOURS = {
    "k": "#000000", "K": "#404040", "g": "#808080", "l": "#C0C0C0", "w": "#FFFFFF",
    "r": "#D02828", "R": "#801010", "b": "#3060C8", "B": "#183070", "c": "#A8D0F8",
    "y": "#F8D030", "Y": "#C09010", "o": "#E8A060", "p": "#F090A8", "G": "#30A040",
    "D": "#186020",
}


class Picture:
    def __init__(self):
        self.px = [["." for _ in range(SIZE)] for _ in range(SIZE)]

    def set(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE and c:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def box(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if (x0, y0) == (x1, y1):
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ellipse(self, cx, cy, rx, ry, edge, inside=None):
        def within(x, y):
            return ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0
        for y in range(SIZE):
            for x in range(SIZE):
                if not within(x, y):
                    continue
                border = not all(within(x + a, y + b) for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                self.set(x, y, edge if border else inside)

    def polygon(self, points, c, edge=None):
        def inside(px, py):
            hit = False
            for i in range(len(points)):
                (x0, y0), (x1, y1) = points[i], points[i - 1]
                if (y0 > py) != (y1 > py) and px < (x1 - x0) * (py - y0) / (y1 - y0) + x0:
                    hit = not hit
            return hit
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(x + 0.5, y + 0.5):
                    self.set(x, y, c)
        if edge:
            for i in range(len(points)):
                (x0, y0), (x1, y1) = points[i - 1], points[i]
                self.line(round(x0), round(y0), round(x1), round(y1), edge)

    def along(self, x0, y0, x1, y1, shade):
        """Colours pixels by their place along (t, 0..1) and across (d, pixels)
        the axis from (x0, y0) to (x1, y1); shade(t, d) gives a colour or None."""
        ax, ay = x1 - x0, y1 - y0
        length = math.hypot(ax, ay)
        for y in range(SIZE):
            for x in range(SIZE):
                vx, vy = x + 0.5 - x0, y + 0.5 - y0
                t = (vx * ax + vy * ay) / length ** 2
                d = (vx * ay - vy * ax) / length
                c = shade(t, d)
                if c:
                    self.set(x, y, c)

    def art(self, rows, x=0, y=0):
        for j, row in enumerate(rows):
            for i, c in enumerate(row):
                if c != ".":
                    self.set(x + i, y + j, c)

    def xpm(self, name):
        used = sorted({c for row in self.px for c in row if c != "."})
        lines = ["/* XPM */", f"static char *{name}[] = {{",
                 f'"{SIZE} {SIZE} {len(used) + 1} 1",', '". c None",']
        lines += [f'"{c} c {COLOURS[c]}",' for c in used]
        lines += [f'"{"".join(row)}",' for row in self.px]
        lines[-1] = lines[-1].rstrip(",")
        lines.append("};")
        return "\n".join(lines) + "\n"


def pencil(p):
    def shade(t, d):
        a = abs(d)
        if t < 0 or t > 1 or a > 2.2:
            return None
        if t < 0.2:  # the sharpened tip narrows to a point
            if a > 2.2 * t / 0.2:
                return None
            return "k" if t < 0.08 else ("K" if a > 2.2 * t / 0.2 - 0.9 else "o")
        if a > 1.5:
            return "k"
        if t > 0.86:
            return "p"
        if t > 0.8:
            return "g"
        return "Y" if d > 0.4 else "y"
    p.along(2, 14, 14, 2, shade)


def eraser(p):
    def shade(t, d):
        if t < 0.15 or t > 0.9 or abs(d) > 3.3:
            return None
        if abs(d) > 2.5 or t < 0.22 or t > 0.83:
            return "k"
        return "w" if t < 0.45 else "p"
    p.along(2, 14, 14, 3, shade)
    p.line(1, 15, 14, 15, "g")


def line_tool(p):
    p.line(2, 13, 13, 2, "k")
    p.line(3, 13, 13, 3, "k")


def flood(p):
    p.art([
        "................",
        ".....kk.........",
        "....k..k........",
        "....k..kk.......",
        "....k.kwwk......",
        "...kk.kwwwk.....",
        "..kwkkwwwwwk....",
        ".kwwwkwwwwwwk...",
        "kwwwwwkwwwwwbk..",
        ".kwwwwwkwwwbbbk.",
        "..kwwwwwkwbbbbbk",
        "...kwwwwwkbbbbbk",
        "....kwwwwkbbbbbk",
        ".....kwwk..bbbk.",
        "......kk....bb..",
        "................",
    ])


def filled_rect(p):
    p.fill(2, 3, 13, 12, "b")
    p.box(2, 3, 13, 12, "k")


def rect(p):
    p.box(2, 3, 13, 12, "k")
    p.box(3, 4, 12, 11, "k")


def filled_ellipse(p):
    p.ellipse(8, 8, 7, 5.5, "k", "b")


def ellipse(p):
    p.ellipse(8, 8, 7, 5.5, "k")
    p.ellipse(8, 8, 6, 4.5, "k")


def text(p):
    p.art([
        "................",
        "................",
        "......kkk.......",
        "......kkk.......",
        ".....kk.kk......",
        ".....kk.kk......",
        "....kk...kk.....",
        "....kk...kk.....",
        "...kkkkkkkkk....",
        "...kk.....kk....",
        "..kk.......kk...",
        "..kk.......kk...",
        ".kkkk.....kkkk..",
        "................",
        "................",
        "................",
    ], 1, 0)


def region(p):
    for i in range(2, 14):
        if i % 3 != 1:
            for x, y in ((i, 2), (i, 13), (2, i), (13, i)):
                p.set(x, y, "k")
    p.fill(5, 5, 10, 10, "c")


def changer(p):
    p.fill(1, 1, 7, 7, "r")
    p.box(1, 1, 7, 7, "k")
    p.fill(8, 8, 14, 14, "b")
    p.box(8, 8, 14, 14, "k")
    p.polygon([(9, 2), (13, 2), (13, 6)], "k")
    p.line(5, 10, 10, 4, "k")
    p.line(3, 13, 5, 10, "k")


def picker(p):
    def shade(t, d):
        a = abs(d)
        if t < 0 or t > 1:
            return None
        if t < 0.45:  # the glass tube
            if a > 1.2:
                return None
            return "k" if a > 0.5 or t < 0.05 else "c"
        if t < 0.62:
            return None if a > 1.6 else ("k" if a > 0.8 else "g")
        return None if a > 2.6 else ("k" if a > 1.8 or t > 0.95 else "K")
    p.along(1, 15, 14, 2, shade)


def inverse(p):
    p.ellipse(8, 8, 6.5, 6.5, "k", "w")
    for y in range(SIZE):
        for x in range(8, SIZE):
            if p.px[y][x] == "w":
                p.set(x, y, "k")


def gray(p):
    shades = ["k", "K", "g", "l", "w"]
    for i, c in enumerate(shades):
        p.fill(1 + i * 3, 3, 3 + i * 3, 12, c)
    p.box(0, 2, 15, 13, "k")


def sharp(p):
    p.polygon([(8, 1), (14.5, 14), (1.5, 14)], "k")
    p.polygon([(8, 5.5), (11.5, 12.5), (4.5, 12.5)], "w")


def blur(p):
    for y in range(SIZE):
        for x in range(SIZE):
            r = math.hypot(x + 0.5 - 8, y + 0.5 - 8)
            if r < 2.5:
                p.set(x, y, "K")
            elif r < 4.2:
                p.set(x, y, "g")
            elif r < 5.8:
                p.set(x, y, "l" if (x + y) % 2 == 0 else None)
            elif r < 7:
                p.set(x, y, "l" if (x + y) % 4 == 0 else None)


def arrow_up(p):
    p.polygon([(8, 1), (15, 8), (11, 8), (11, 15), (5, 15), (5, 8), (1, 8)], "G", "D")


def rotated(draw, turns):
    def build(p):
        base = Picture()
        draw(base)
        for _ in range(turns):
            base.px = [list(row) for row in zip(*base.px[::-1])]
        p.px = base.px
    return build


def help_(p):
    p.ellipse(8, 8, 7.5, 7.5, "B", "b")
    p.art([
        ".wwww.",
        "ww..ww",
        "....ww",
        "...ww.",
        "..ww..",
        "..ww..",
        "......",
        "..ww..",
        "..ww..",
    ], 5, 3)


def page(p, x0=3, y0=1, x1=12, y1=14, fold=True):
    p.fill(x0, y0, x1, y1, "w")
    p.box(x0, y0, x1, y1, "k")
    if fold:
        p.line(x1 - 3, y0, x1 - 3, y0 + 3, "k")
        p.line(x1 - 3, y0 + 3, x1, y0 + 3, "k")
        for y in range(y0, y0 + 3):
            for x in range(x1 - 2 + (y - y0), x1 + 1):
                p.px[y][x] = "."
        p.line(x1 - 3, y0, x1, y0 + 3, "k")


def new(p):
    page(p)
    p.art(["y.y", ".y.", "y.y"], 11, 10)


def open_(p):
    p.polygon([(1, 3), (6, 3), (7, 5), (13, 5), (13, 13), (1, 13)], "Y", "k")
    p.polygon([(3, 7), (15, 7), (13, 13), (1, 13)], "y", "k")


def save(p):
    p.fill(1, 1, 14, 14, "b")
    p.box(1, 1, 14, 14, "k")
    p.fill(4, 2, 11, 6, "w")
    p.box(4, 1, 11, 6, "k")
    p.fill(4, 9, 11, 14, "l")
    p.box(4, 9, 11, 14, "k")
    p.fill(6, 10, 7, 13, "K")
    p.set(13, 2, "c")


def cut(p):
    p.art([
        "...k.......k....",
        "...k.......k....",
        "...kk.....kk....",
        "....k.....k.....",
        "....kk...kk.....",
        ".....k...k......",
        ".....kk.kk......",
        "......kkk.......",
        "......kRk.......",
        ".....RRRRR......",
        "....RR.R.RR.....",
        "...RR..R..RR....",
        "..R..R.R.R..R...",
        "..R..R...R..R...",
        "..R..R...R..R...",
        "...RR.....RR....",
    ], 1, 0)


def copy(p):
    page(p, 1, 1, 9, 11, fold=False)
    page(p, 6, 4, 14, 14, fold=False)
    for y in (7, 9, 11):
        p.line(8, y, 12, y, "g")


def paste(p):
    p.fill(2, 2, 12, 14, "o")
    p.box(2, 2, 12, 14, "k")
    p.fill(5, 1, 9, 3, "l")
    p.box(5, 1, 9, 3, "k")
    page(p, 7, 6, 14, 15, fold=False)
    for y in (9, 11, 13):
        p.line(9, y, 12, y, "g")


def delete(p):
    for i in range(-1, 2):
        p.line(3 + i, 3, 12 + i, 12, "r")
        p.line(12 + i, 3, 3 + i, 12, "r")
    p.line(2, 3, 11, 12, "R")
    p.line(13, 3, 4, 12, "R")


def undo(p):
    for y in range(SIZE):
        for x in range(SIZE):
            r = math.hypot(x + 0.5 - 8.5, y + 0.5 - 10)
            if 3.5 <= r <= 5.8 and (y + 0.5 <= 10 or x + 0.5 > 12):
                p.set(x, y, "b")
    p.polygon([(0.5, 9.5), (7.5, 9.5), (4, 14)], "b")


def redo(p):
    undo(p)
    p.px = [row[::-1] for row in p.px]


PICTURES = {
    "help": help_, "pencil": pencil, "eraser": eraser, "line": line_tool, "flood": flood,
    "filledrect": filled_rect, "rect": rect, "filledellipse": filled_ellipse, "ellipse": ellipse,
    "text": text, "region": region, "changer": changer, "picker": picker, "inverse": inverse,
    "gray": gray, "sharp": sharp, "blur": blur, "moveu": arrow_up,
    "moved": rotated(arrow_up, 2), "mover": rotated(arrow_up, 1), "movel": rotated(arrow_up, 3),
    "new": new, "open": open_, "save": save, "cut": cut, "copy": copy, "paste": paste,
    "delete": delete, "undo": undo, "redo": redo,
}

if __name__ == "__main__":
    folder = Path("data/skin")
    folder.mkdir(parents=True, exist_ok=True)
    for name, draw in PICTURES.items():
        picture = Picture()
        draw(picture)
        (folder / f"{name}.xpm").write_text(picture.xpm(name))
