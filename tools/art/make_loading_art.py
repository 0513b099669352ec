#!/usr/bin/env python3
"""Draws the loading screen's picture: a pair of studded wooden gates in a stone arch, lit from
below by a torch glow, over a dark panel. One PNG, content/sprites/loading/gates.png.

Run from the repository's root: python3 tools/art/make_loading_art.py [--out FOLDER]
Only the standard library is needed; it shares the drawing helpers of make_hud_art.py. Every
random choice comes from one seeded generator, so a run gives the same bytes.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hud_art as art  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites",
                   "loading")
W, H = 384, 256
PANEL = (0.05, 0.045, 0.05)
STONE = (0.36, 0.34, 0.32)
WOOD = (0.32, 0.19, 0.09)
IRON = (0.18, 0.18, 0.2)


def gates():
    rng = random.Random(1409)
    # Stones of the arch's wall: a grid of blocks, each with its own shade.
    shades = [[0.8 + 0.35 * rng.random() for _ in range(16)] for _ in range(12)]
    # The grain of the planks: a wobble per plank.
    grain = [(rng.random() * 6.28, 0.6 + 0.8 * rng.random()) for _ in range(12)]
    cx, base = W / 2, H - 20
    arch_w, arch_h = 230, 200        # the opening in the wall
    wall_w, wall_h = 300, 236
    open_r = arch_w / 2

    def inside_opening(x, y):
        top = base - arch_h + open_r
        if y >= top:
            return abs(x - cx) <= open_r and y <= base
        return math.hypot(x - cx, y - top) <= open_r

    def shade(x, y):
        # The panel: dark, a little lighter towards the middle.
        d = math.hypot((x - cx) / W, (y - H / 2) / H)
        colour = art.mix(PANEL, (0.12, 0.1, 0.1), max(0.0, 0.6 - d))
        top_wall = base - wall_h
        if abs(x - cx) <= wall_w / 2 and top_wall <= y <= base:
            if inside_opening(x, y):
                # Two leaves of planks, parted by a dark seam, with iron bands and studs.
                leaf_x = abs(x - cx)
                plank = int((x - (cx - open_r)) // 19)
                phase, amount = grain[plank % len(grain)]
                wood = WOOD
                wood = art.mix(wood, (0.45, 0.28, 0.14),
                               0.25 + 0.2 * math.sin(y * 0.09 * amount + phase))
                if (x - (cx - open_r)) % 19 < 1.6:
                    wood = art.mix(wood, (0.08, 0.05, 0.02), 0.8)
                for band in (base - 40, base - 120):
                    if abs(y - band) < 7:
                        wood = IRON
                        for stud in range(int(cx - open_r) + 12, int(cx + open_r), 24):
                            if math.hypot(x - stud, y - band) < 3.5:
                                wood = (0.5, 0.48, 0.45)
                if leaf_x < 2:
                    wood = (0.02, 0.015, 0.01)
                # A ring handle on each leaf.
                for hx in (cx - 14, cx + 14):
                    if abs(math.hypot(x - hx, y - (base - 80)) - 7) < 1.6:
                        wood = (0.62, 0.52, 0.3)
                colour = wood
            else:
                row = int((y - top_wall) // 16)
                offset = 12 if row % 2 else 0
                col = int((x - (cx - wall_w / 2) + offset) // 24)
                tone = shades[row % 12][col % 16]
                stone = tuple(c * tone for c in STONE)
                mortar = (y - top_wall) % 16 < 1.5 or (x - (cx - wall_w / 2) + offset) % 24 < 1.5
                colour = art.mix(stone, (0.12, 0.11, 0.1), 0.8) if mortar else stone
            # A warm glow from the ground fades upwards.
            glow = max(0.0, 1 - (base - y) / 170) * max(0.0, 1 - abs(x - cx) / 200)
            colour = art.mix(colour, (1.0, 0.62, 0.25), 0.35 * glow * glow)
        return colour + (1.0,)

    return shade


def main(out):
    os.makedirs(out, exist_ok=True)
    art.OUT = out
    art.write_png("gates.png", W, H, art.render(W, H, gates(), samples=2))


if __name__ == "__main__":
    args = sys.argv[1:]
    main(args[1] if args[:1] == ["--out"] else OUT)
