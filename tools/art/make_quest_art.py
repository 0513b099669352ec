#!/usr/bin/env python3
"""Draws the quest pictures under content/sprites/quests/: the HUD's arrow to the tracked
quest's target, the marker that floats over the target in the world, the frame of a quest
log row and the tick on the tracked row. The row's grain comes from a seeded generator, so each
run draws the same bytes.

Run from the repository's root: python3 tools/art/make_quest_art.py [--out FOLDER]
Only the standard library is needed; it shares the drawing helpers of make_hud_art.py.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hud_art as art  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites",
                   "quests")
SEED = 1507
GOLD = (1.0, 0.84, 0.36)
GOLD_DARK = (0.55, 0.36, 0.08)
INK = (0.06, 0.04, 0.03)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def inside_polygon(x, y, points):
    inside = False
    for k, (ax, ay) in enumerate(points):
        bx, by = points[k - 1]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def polygon_distance(x, y, points):
    """Signed distance to a polygon (negative inside)."""
    edge = min(segment_distance(x, y, *points[k - 1], *points[k]) for k in range(len(points)))
    return -edge if inside_polygon(x, y, points) else edge


def arrow():
    """The HUD's arrow, pointing up: the top of the picture is the way to the target."""
    s = 64
    head = [(32, 4), (58, 34), (42, 34), (42, 60), (22, 60), (22, 34), (6, 34)]

    def shade(x, y):
        d = polygon_distance(x, y, head)
        if d > 2.5:
            return (0, 0, 0, 0)
        if d > -1:
            return INK + (0.85,)
        # Lit from the left, as the bars are.
        c = art.mix(GOLD, GOLD_DARK, max(0.0, min(1.0, (x - 10) / 48)) * 0.7 + y / s * 0.3)
        return c + (1,)

    art.write_png("arrow.png", s, s, art.render(s, s, shade))


def target_marker():
    """The marker over the quest's target: a gold gem pointing down at it, with a soft halo so
    it reads against the sky and the walls alike."""
    w, h = 64, 96
    gem = [(32, 90), (58, 36), (44, 10), (20, 10), (6, 36)]

    def shade(x, y):
        d = polygon_distance(x, y, gem)
        if d > 0:
            glow = max(0.0, 1 - d / 6)
            return GOLD + (0.45 * glow * glow,)
        if d > -2:
            return INK + (1,)
        # Facets: the upper band lighter, the left half lighter than the right.
        c = art.mix(GOLD, GOLD_DARK, 0.15 if y < 36 else 0.45)
        if x > 32 and y >= 36:
            c = art.mix(c, GOLD_DARK, 0.35)
        if y < 36 and x > 32:
            c = art.mix(c, (1, 1, 1), 0.2)
        return c + (1,)

    art.write_png("target_marker.png", w, h, art.render(w, h, shade))


def row_frame():
    """A quest log row: a dark strip in a thin bronze rim, grained like the sheet's panel."""
    w, h = 768, 48
    rng = random.Random(SEED)
    grain = [rng.random() for _ in range(w // 4 + 2)]

    def inside(x, y, d):
        g = grain[int(x) // 4]
        c = art.mix((0.13, 0.1, 0.08), (0.18, 0.14, 0.1), g * 0.6 + (1 - y / h) * 0.4)
        c = art.mix(c, (0.04, 0.03, 0.03), max(0.0, 1 - (-d) / 10) * 0.5)
        return c + (0.92,)

    art.write_png("row_frame.png", w, h, art.render(w, h, art.framed(w, h, 6, 2, inside), samples=2))


def tick():
    """The tick on the tracked row."""
    s = 32
    stroke = [(6, 17), (13, 25), (27, 7)]

    def shade(x, y):
        d = min(segment_distance(x, y, *stroke[0], *stroke[1]),
                segment_distance(x, y, *stroke[1], *stroke[2]))
        if d < 2.6:
            return GOLD + (1,)
        if d < 4:
            return INK + (0.8,)
        return (0, 0, 0, 0)

    art.write_png("tick.png", s, s, art.render(s, s, shade))


def main(out):
    os.makedirs(out, exist_ok=True)
    art.OUT = out
    arrow()
    target_marker()
    row_frame()
    tick()


if __name__ == "__main__":
    args = sys.argv[1:]
    main(args[1] if args[:1] == ["--out"] else OUT)
