#!/usr/bin/env python3
"""Draws the game's icon: the crest (a red heater shield with a gold cross, nine studs on its
bronze rim, one for each chapter) over a sword, on a dark rounded tile. It writes one PNG for
each size a desktop asks for (content/icons/icon_16.png to icon_256.png) and the same drawing as
an SVG (content/icons/icon.svg); the window shows icon_128.png and the install puts them all
in the desktop's icon theme.

Run from the repository's root: python3 tools/art/make_icon.py
Only the standard library is needed; it shares the PNG writer of make_hud_art.py. Every shape
is a polygon, a circle or a rounded box in a 256 x 256 frame, so the pictures and the SVG are
drawn from the same numbers.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hud_art as art  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "icons")
FRAME = 256
SIZES = (16, 32, 48, 64, 128, 256)

NIGHT_TOP = (0.2, 0.24, 0.4)
NIGHT_BOTTOM = (0.07, 0.08, 0.15)
RED_TOP = (0.78, 0.12, 0.1)
RED_BOTTOM = (0.4, 0.05, 0.05)
GOLD_TOP = (1.0, 0.9, 0.55)
STEEL_LIT = (0.88, 0.9, 0.94)
STEEL_SHADED = (0.56, 0.58, 0.65)
LEATHER = (0.36, 0.22, 0.12)

# The tile: a rounded square with a bronze rim.
TILE = (8, 8, 240, 240, 44)
TILE_RIM = 6


class Polygon:
    def __init__(self, points):
        self.points = points
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def contains(self, x, y):
        x0, y0, x1, y1 = self.box
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        inside = False
        n = len(self.points)
        for i in range(n):
            ax, ay = self.points[i]
            bx, by = self.points[i - 1]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return inside


def heater(top, bottom, half_width, steps=20):
    """A heater shield's outline: a flat top, straight sides, then curving in to the point."""

    def half(v):
        return 1.0 if v < 0.45 else math.cos((v - 0.45) / 0.55 * math.pi / 2) ** 0.8

    left = []
    for k in range(steps + 1):
        v = k / steps
        left.append((round(128 - half_width * half(v), 2), round(top + (bottom - top) * v, 2)))
    right = [(256 - x, y) for x, y in reversed(left[:-1])]
    return left + right


SHIELD = Polygon(heater(62, 218, 62))
FIELD = Polygon(heater(73, 200, 51))
CROSS = [Polygon([(119, 88), (137, 88), (137, 182), (119, 182)]),
         Polygon([(92, 111), (164, 111), (164, 129), (92, 129)])]


def rim_line():
    """The studs' places: halfway between the shield's edge and its field, from the upper left
    corner down to the point and up to the upper right one."""
    outer = heater(62, 218, 62, steps=200)
    inner = heater(73, 200, 51, steps=200)
    line = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2) for a, b in zip(outer, inner)]
    lengths = [0.0]
    for a, b in zip(line, line[1:]):
        lengths.append(lengths[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    studs = []
    for k in range(9):
        at = lengths[-1] * (0.04 + 0.92 * k / 8)
        i = next(i for i, s in enumerate(lengths) if s >= at)
        studs.append((round(line[i][0], 2), round(line[i][1], 2)))
    return studs


STUDS = rim_line()
STUD_RADIUS = 4.5


def along(points, start, end):
    """Points given along a line (distance from `start`, distance across it) placed on it."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    return [(round(start[0] + ux * a - uy * c, 2), round(start[1] + uy * a + ux * c, 2))
            for a, c in points]


# The sword lies behind the shield, from its pommel at the lower left to its point at the upper
# right; only the hilt and the point show.
POMMEL = (54, 214)
POINT = (214, 42)
SWORD_LENGTH = math.hypot(POINT[0] - POMMEL[0], POINT[1] - POMMEL[1])
GUARD_AT = 58
BLADE_LIT = Polygon(along([(GUARD_AT, 0), (GUARD_AT, -11), (SWORD_LENGTH - 26, -11),
                           (SWORD_LENGTH, 0)], POMMEL, POINT))
BLADE_SHADED = Polygon(along([(GUARD_AT, 0), (GUARD_AT, 11), (SWORD_LENGTH - 26, 11),
                              (SWORD_LENGTH, 0)], POMMEL, POINT))
GUARD = Polygon(along([(GUARD_AT - 7, -30), (GUARD_AT + 3, -30), (GUARD_AT + 3, 30),
                       (GUARD_AT - 7, 30)], POMMEL, POINT))
GRIP = Polygon(along([(12, -7), (GUARD_AT - 7, -7), (GUARD_AT - 7, 7), (12, 7)], POMMEL, POINT))
POMMEL_RADIUS = 12


def gradient(top_colour, bottom_colour, top, bottom, y):
    return art.mix(top_colour, bottom_colour, max(0.0, min(1.0, (y - top) / (bottom - top))))


def shade(x, y, studs=True):
    """The colour at a point of the 256 frame, topmost shape first."""
    if studs and any(math.hypot(x - sx, y - sy) < STUD_RADIUS for sx, sy in STUDS):
        return GOLD_TOP + (1,)
    if SHIELD.contains(x, y):
        if not FIELD.contains(x, y):
            return gradient(art.BRONZE_LIGHT, art.BRONZE_DARK, 62, 218, y) + (1,)
        if any(bar.contains(x, y) for bar in CROSS):
            return gradient(GOLD_TOP, art.BRONZE, 88, 182, y) + (1,)
        return gradient(RED_TOP, RED_BOTTOM, 73, 200, y) + (1,)
    if math.hypot(x - POMMEL[0], y - POMMEL[1]) < POMMEL_RADIUS or GUARD.contains(x, y):
        return gradient(GOLD_TOP, art.BRONZE, 150, 230, y) + (1,)
    if GRIP.contains(x, y):
        return LEATHER + (1,)
    if BLADE_LIT.contains(x, y):
        return STEEL_LIT + (1,)
    if BLADE_SHADED.contains(x, y):
        return STEEL_SHADED + (1,)
    tx, ty, tw, th, tr = TILE
    d = art.rounded_box(x - tx, y - ty, tw, th, tr)
    if d > 0:
        return (0, 0, 0, 0)
    if d > -TILE_RIM:
        return gradient(art.BRONZE_LIGHT, art.BRONZE_DARK, ty, ty + th, y) + (1,)
    return gradient(NIGHT_TOP, NIGHT_BOTTOM, ty, ty + th, y) + (1,)


def picture(size):
    scale = FRAME / size
    # Small icons are sampled more finely, so that thin shapes still blend into their pixels.
    samples = 4 if size <= 64 else 3 if size <= 128 else 2
    # The studs would only blur the rim of the smallest icon.
    studs = size >= 32
    return art.render(size, size, lambda x, y: shade(x * scale, y * scale, studs), samples=samples)


def colour(c):
    return "#%02x%02x%02x" % tuple(int(max(0.0, min(1.0, v)) * 255 + 0.5) for v in c)


def svg():
    def points(polygon):
        return " ".join("%g,%g" % (round(x, 2), round(y, 2)) for x, y in polygon.points)

    def stops(name, top_colour, bottom_colour, top, bottom):
        return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%g" x2="0" '
                'y2="%g"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                "</linearGradient>" % (name, top, bottom, colour(top_colour),
                                       colour(bottom_colour)))

    tx, ty, tw, th, tr = TILE
    lines = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        "<title>Nine Chapters</title>",
        "<defs>",
        stops("night", NIGHT_TOP, NIGHT_BOTTOM, ty, ty + th),
        stops("tileRim", art.BRONZE_LIGHT, art.BRONZE_DARK, ty, ty + th),
        stops("rim", art.BRONZE_LIGHT, art.BRONZE_DARK, 62, 218),
        stops("field", RED_TOP, RED_BOTTOM, 73, 200),
        stops("cross", GOLD_TOP, art.BRONZE, 88, 182),
        stops("hilt", GOLD_TOP, art.BRONZE, 150, 230),
        "</defs>",
        '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#tileRim)"/>'
        % (tx, ty, tw, th, tr),
        '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#night)"/>'
        % (tx + TILE_RIM, ty + TILE_RIM, tw - 2 * TILE_RIM, th - 2 * TILE_RIM, tr - TILE_RIM),
        '<polygon points="%s" fill="%s"/>' % (points(BLADE_SHADED), colour(STEEL_SHADED)),
        '<polygon points="%s" fill="%s"/>' % (points(BLADE_LIT), colour(STEEL_LIT)),
        '<polygon points="%s" fill="%s"/>' % (points(GRIP), colour(LEATHER)),
        '<polygon points="%s" fill="url(#hilt)"/>' % points(GUARD),
        '<circle cx="%g" cy="%g" r="%g" fill="url(#hilt)"/>' % (POMMEL + (POMMEL_RADIUS,)),
        '<polygon points="%s" fill="url(#rim)"/>' % points(SHIELD),
        '<polygon points="%s" fill="url(#field)"/>' % points(FIELD),
    ]
    lines += ['<polygon points="%s" fill="url(#cross)"/>' % points(bar) for bar in CROSS]
    lines += ['<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (sx, sy, STUD_RADIUS, colour(GOLD_TOP))
              for sx, sy in STUDS]
    lines.append("</svg>")
    with open(os.path.join(OUT, "icon.svg"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    art.OUT = OUT
    for size in SIZES:
        art.write_png("icon_%d.png" % size, size, size, picture(size))
    svg()


if __name__ == "__main__":
    main()
