#!/usr/bin/env python3
"""Draws the armoury's chapter pictures: one landscape per chapter (the village gate, the forest
road, the old mine, the harbour town, the spider caves, the imperial fort, the marsh, the
mountain pass, the citadel), each a 256 x 160 PNG under content/sprites/armoury/, framed in the
HUD's bronze. Every hill line comes from a seeded generator, so each run draws the same bytes.

Run from the repository's root: python3 tools/art/make_chapter_pictures.py [--out FOLDER]
Only the standard library is needed; it shares the drawing helpers of make_hud_art.py.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hud_art as art  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites",
                   "armoury")
W, H = 256, 160
SEED = 1409


def ridge(rng, base, height, waves):
    """A hill line: the height of the land at x, as a sum of waves of seeded phase."""
    parts = [(rng.uniform(0.01, 0.05) * (k + 1), rng.uniform(0, math.tau), height / (k + 1.5))
             for k in range(waves)]

    def at(x):
        return base - sum(a * math.sin(f * x + p) for f, p, a in parts)

    return at


def box(x, y, x0, y0, x1, y1):
    return x0 <= x <= x1 and y0 <= y <= y1


def gate(x, y):
    # Two towers and the arch between them.
    towers = box(x, y, 88, 58, 112, 120) or box(x, y, 144, 58, 168, 120)
    crenels = (box(x, y, 86, 50, 114, 58) or box(x, y, 142, 50, 170, 58)) and int(x) % 8 < 5
    wall = box(x, y, 112, 72, 144, 120) and math.hypot(x - 128, y - 104) > 13 and \
        not (y > 104 and abs(x - 128) < 13)
    return towers or crenels or wall


def trees(x, y):
    for cx in (40, 70, 190, 222):
        if abs(x - cx) < (y - 40) * 0.35 and 40 < y < 112:
            return True
        if abs(x - cx) < 2.5 and 100 < y < 122:
            return True
    return False


def mine(x, y):
    frame = box(x, y, 100, 70, 156, 120) and not box(x, y, 110, 80, 146, 120)
    lintel = box(x, y, 94, 64, 162, 72)
    return frame or lintel


def lighthouse(x, y):
    tower = 84 < y < 122 and abs(x - 190) < 6 + (y - 84) * 0.12
    lamp = box(x, y, 182, 70, 198, 84)
    roof = 60 < y < 70 and abs(x - 190) < (y - 60) * 1.0
    hull = box(x, y, 40, 112, 110, 122) and y > 112 + abs(x - 75) * 0.12
    mast = box(x, y, 74, 72, 77, 112)
    return tower or lamp or roof or hull or mast


def web(x, y):
    r = math.hypot(x - 128, y - 70)
    a = math.atan2(y - 70, x - 128)
    spoke = r < 52 and abs(math.sin(a * 4)) < 0.04 * 60 / max(r, 6)
    ring = r < 52 and abs((r % 12) - 6) < 0.7
    return spoke or ring


def fort(x, y):
    wall = box(x, y, 60, 82, 196, 120)
    crenels = box(x, y, 60, 76, 196, 82) and int(x) % 10 < 6
    keep = box(x, y, 108, 48, 148, 82)
    flag = box(x, y, 127, 30, 129, 48) or box(x, y, 129, 30, 142, 38)
    return wall or crenels or keep or flag


def reeds(x, y):
    for k in range(14):
        cx = 12 + k * 18 + (k % 3) * 4
        if abs(x - cx - (y - 120) * 0.08) < 1.2 and 92 + (k % 4) * 5 < y < 124:
            return True
    return False


def peaks(x, y):
    for cx, top, spread in ((70, 34, 1.1), (150, 22, 0.9), (215, 42, 1.2)):
        if y > top + abs(x - cx) * spread and y < 110:
            return True
    return False


def citadel(x, y):
    for cx, top, w in ((88, 52, 9), (128, 24, 12), (168, 52, 9)):
        if box(x, y, cx - w, top, cx + w, 120):
            return True
        if top - 16 < y < top and abs(x - cx) < (y - top + 16) * w / 16:
            return True
    return box(x, y, 70, 84, 186, 120)


# (sky top, sky bottom, far land, near land, the chapter's feature and its colour)
CHAPTERS = [
    ((0.35, 0.5, 0.72), (0.95, 0.78, 0.52), (0.42, 0.5, 0.32), (0.3, 0.38, 0.2), gate,
     (0.5, 0.45, 0.4)),
    ((0.42, 0.6, 0.8), (0.85, 0.88, 0.75), (0.2, 0.38, 0.2), (0.16, 0.3, 0.14), trees,
     (0.1, 0.24, 0.1)),
    ((0.2, 0.2, 0.28), (0.5, 0.42, 0.38), (0.36, 0.32, 0.3), (0.26, 0.22, 0.2), mine,
     (0.35, 0.24, 0.14)),
    ((0.3, 0.38, 0.5), (0.62, 0.66, 0.7), (0.22, 0.34, 0.45), (0.18, 0.28, 0.38), lighthouse,
     (0.82, 0.8, 0.72)),
    ((0.08, 0.06, 0.1), (0.25, 0.2, 0.26), (0.18, 0.14, 0.18), (0.12, 0.1, 0.12), web,
     (0.8, 0.8, 0.85)),
    ((0.5, 0.36, 0.3), (0.95, 0.62, 0.36), (0.45, 0.38, 0.26), (0.34, 0.28, 0.18), fort,
     (0.4, 0.32, 0.26)),
    ((0.45, 0.5, 0.45), (0.7, 0.72, 0.6), (0.3, 0.36, 0.28), (0.24, 0.32, 0.3), reeds,
     (0.3, 0.3, 0.16)),
    ((0.5, 0.62, 0.85), (0.88, 0.92, 0.98), (0.5, 0.52, 0.58), (0.36, 0.38, 0.4), peaks,
     (0.92, 0.94, 0.98)),
    ((0.12, 0.08, 0.2), (0.62, 0.24, 0.2), (0.2, 0.14, 0.18), (0.14, 0.1, 0.12), citadel,
     (0.1, 0.06, 0.08)),
]


def picture(index):
    sky_top, sky_low, far, near, feature, colour = CHAPTERS[index]
    rng = random.Random(SEED + index)
    far_line = ridge(rng, 96, 16, 4)
    near_line = ridge(rng, 122, 8, 3)
    stars = [(rng.uniform(8, W - 8), rng.uniform(8, 60)) for _ in range(18)] if index in (4, 8) \
        else []

    def inside(x, y):
        if y > near_line(x):
            return art.mix(near, (0, 0, 0), min(1.0, (y - near_line(x)) / 60))
        if feature(x, y):
            return colour
        if y > far_line(x):
            return far
        for sx, sy in stars:
            if math.hypot(x - sx, y - sy) < 0.9:
                return (0.95, 0.92, 0.8)
        return art.mix(sky_top, sky_low, y / H)

    def shade(x, y):
        edge = art.rounded_box(x, y, W, H, 10)
        if edge > 0:
            return (0, 0, 0, 0)
        if edge > -5:
            t = (edge + 5) / 5
            return art.mix(art.BRONZE_LIGHT, art.BRONZE_DARK, t) + (1,) if y < H / 2 else \
                art.mix(art.BRONZE, art.BRONZE_DARK, t) + (1,)
        return inside(x, y) + (1,)

    return shade


def main(out):
    os.makedirs(out, exist_ok=True)
    art.OUT = out
    for index in range(len(CHAPTERS)):
        art.write_png("chapter%d.png" % (index + 1), W, H,
                      art.render(W, H, picture(index), samples=1))


if __name__ == "__main__":
    args = sys.argv[1:]
    main(args[1] if args[:1] == ["--out"] else OUT)
