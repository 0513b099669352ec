#!/usr/bin/env python3
"""Draws the fires' and the beacon's art: the hearth's rough fieldstone, a glowing ember for the
fires' sparks, the beacon tower's whitewashed blocks with a red band, and its lamp's leaded
glass, as PNGs under content/textures/fire/.

Run from the repository's root: python3 tools/art/make_fire_art.py [--out FOLDER]
Only the standard library is needed; it shares the PNG writer and the supersampled renderer of
make_hud_art.py and the tiling noise of make_textures.py. Every random choice comes from one
seeded generator per picture, so a run draws the same bytes on every machine.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hud_art as art  # noqa: E402
from make_textures import TiledNoise, scaled  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "textures",
                   "fire")
S = 128


def hearth_stone():
    """Fieldstone laid in rough courses: rounded stones of uneven size and tone in dark mortar,
    sooted towards the top, where the smoke of the fire rises past them."""
    rng = random.Random(5101)
    noise = TiledNoise(rng, S, 4)
    courses = 4
    height = S / courses
    rows = []
    for _ in range(courses):
        cuts, x = [], 0.0
        while x < S - 12:
            cuts.append(x)
            x += rng.uniform(22, 40)
        # The stones of a course share the tile's width out exactly, so it tiles across.
        scale = S / x
        stones = [(c * scale, rng.uniform(0.75, 1.15), rng.uniform(-3, 3)) for c in cuts]
        rows.append(stones)
    mortar = (0.17, 0.155, 0.14)
    base = (0.5, 0.47, 0.43)

    def shade(x, y):
        row = int(y // height) % courses
        stones = rows[row]
        local_y = y - row * height
        index = 0
        for i, (start, _, _) in enumerate(stones):
            if x >= start:
                index = i
        start, tone, lift = stones[index]
        end = stones[index + 1][0] if index + 1 < len(stones) else S
        w = end - start
        # Each stone an ellipse-like rounded block filling most of its cell.
        u = (x - start - w / 2) / (w / 2 - 1.5)
        v = (local_y - height / 2 - lift * 0.3) / (height / 2 - 1.5)
        r = (abs(u) ** 2.4 + abs(v) ** 2.4) ** (1 / 2.4) + 0.35 * (noise(x * 3, y * 3) - 0.5)
        soot = 0.75 + 0.25 * (y / S)
        if r > 1:
            return scaled(mortar, (0.9 + 0.2 * noise(x, y)) * soot)
        rounding = 0.7 + 0.3 * math.sqrt(max(0.0, 1 - r))
        k = tone * rounding * (0.82 + 0.3 * noise(x * 2 + row * 29, y * 2)) * soot
        return scaled(base, k)

    return shade


def embers():
    """A spark: a white-hot core fading through orange to a clear rim, a little uneven so that
    a spray of them does not look stamped."""
    rng = random.Random(5102)
    w = h = 32
    lobes = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.05, 0.14)) for _ in range(3)]
    core, mid, rim = (1.0, 0.96, 0.78), (1.0, 0.58, 0.16), (0.75, 0.18, 0.04)

    def shade(x, y):
        dx, dy = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
        angle = math.atan2(dy, dx)
        reach = 1 - sum(a * (0.5 + 0.5 * math.cos(angle * 3 + p)) for p, a in lobes)
        d = math.hypot(dx, dy) / reach
        if d >= 1:
            return (0, 0, 0, 0)
        if d < 0.25:
            colour = core
        elif d < 0.6:
            colour = art.mix(core, mid, (d - 0.25) / 0.35)
        else:
            colour = art.mix(mid, rim, (d - 0.6) / 0.4)
        return colour + ((1 - d) ** 1.5,)

    return w, h, shade


def lighthouse_stone():
    """The beacon tower's dressed blocks, limewashed and weathered, with one broad red band
    across the middle so the tower reads from afar; streaks of rain run down from the joints."""
    rng = random.Random(5103)
    noise = TiledNoise(rng, S, 4)
    streaks = TiledNoise(rng, S, 16, octaves=2)
    courses, per_course = 8, 4
    height, width = S / courses, S / per_course
    tones = [[0.9 + 0.16 * rng.random() for _ in range(per_course)] for _ in range(courses)]
    wash, band, mortar = (0.86, 0.84, 0.78), (0.62, 0.16, 0.12), (0.45, 0.43, 0.4)

    def shade(x, y):
        row = int(y // height) % courses
        shift = width / 2 if row % 2 else 0.0
        bx = (x + shift) % S
        col = int(bx // width) % per_course
        edge = min(bx - col * width, (col + 1) * width - bx, y - row * height,
                   (row + 1) * height - y)
        weather = 0.86 + 0.14 * noise(x, y) - 0.1 * max(0.0, streaks(x * 4, y * 0.5) - 0.55)
        colour = band if 3 <= row <= 4 else wash
        if edge < 1.0:
            return scaled(mortar, weather)
        return scaled(colour, tones[row][col] * weather)

    return shade


def lamp_glass():
    """The lamp room's glass: four tall panes in a dark leaded frame, the glass warm and half
    clear, brighter towards its middle where the flame shows through."""
    w, h = 64, 128
    panes = 4
    frame = (0.12, 0.11, 0.1, 1.0)
    glass = (1.0, 0.86, 0.55)

    def shade(x, y):
        pane_w = w / panes
        local = x % pane_w
        if local < 1.5 or local > pane_w - 1.5 or y < 3 or y > h - 3 or abs(y - h / 2) < 1.2:
            return frame
        glow = 1 - min(1.0, abs(y - h / 2) / (h / 2))
        sheen = 0.08 if (local - y * 0.15) % pane_w < 2.5 else 0.0
        return tuple(min(1.0, c * (0.7 + 0.3 * glow) + sheen) for c in glass) + (
            0.55 + 0.2 * glow,)

    return w, h, shade


def main(out):
    os.makedirs(out, exist_ok=True)
    art.OUT = out
    for name, make in (("hearth_stone", hearth_stone), ("lighthouse_stone", lighthouse_stone)):
        art.write_png(name + ".png", S, S, art.render(S, S, make(), samples=2))
    for name, make in (("embers", embers), ("lamp_glass", lamp_glass)):
        w, h, shade = make()
        art.write_png(name + ".png", w, h, art.render(w, h, shade, samples=3))


if __name__ == "__main__":
    args = sys.argv[1:]
    main(args[1] if args[:1] == ["--out"] else OUT)
