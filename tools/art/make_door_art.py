#!/usr/bin/env python3
"""Draws the houses' and doors' textures: a door of upright planks held by iron bands and
studs, a heavier studded double door for storehouses and watch huts, a plastered wall between
timber beams, a roof of wooden shingles, and the autumn leaf that falls over the yard outside,
as PNGs under content/textures/.

Run from the repository's root: python3 tools/art/make_door_art.py [--out FOLDER]
Only the standard library is needed; it shares the PNG writer and renderer of make_hud_art.py
and the tiling noise and board grain of make_textures.py. Every random choice comes from one
seeded generator per texture, so a run draws the same pixels on every machine.
"""

import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hud_art as art  # noqa: E402
import make_textures as tex  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "textures")

IRON = (0.2, 0.2, 0.215)
RUST = (0.36, 0.22, 0.12)
DOOR_WOOD = (0.47, 0.31, 0.17)
GROOVE = (0.12, 0.08, 0.05)


def iron(noise, x, y, k=1.0):
    """Forged iron, dark with a little rust where the noise says."""
    rust = max(0.0, noise(x * 2, y * 2) - 0.55) * 2.2
    base = art.mix(IRON, RUST, min(rust, 0.8))
    return tex.scaled(base, k * (0.9 + 0.2 * noise(x * 5, y * 5)))


def plank_door(seed, width, height, planks, bands, studs_per_band):
    """Upright planks with a groove between each, iron bands across them with round studs, and
    a darker frame of shadow at the edges where the leaf meets its frame."""
    rng = random.Random(seed)
    noise = tex.TiledNoise(rng, max(width, height), 4)
    w = width / planks
    boards = tex.board(rng, noise, planks, height)
    tones = [0.86 + 0.24 * rng.random() for _ in range(planks)]
    band_half = height * 0.028
    band_ys = [height * (0.5 + i) / bands for i in range(bands)]
    studs = []
    for y in band_ys:
        for i in range(studs_per_band):
            studs.append(((i + 0.5) * width / studs_per_band, y))
    stud_r = band_half * 0.55

    def shade(x, y):
        for sx, sy in studs:
            r = math.hypot(x - sx, y - sy)
            if r < stud_r:
                # A domed head lit from the upper left.
                light = 1.25 - 0.45 * ((x - sx) + (y - sy)) / (2 * stud_r)
                return iron(noise, x, y, light)
        for by in band_ys:
            d = abs(y - by)
            if d < band_half:
                edge = 1.0 - 0.35 * (d / band_half) ** 4
                return iron(noise, x, y, edge)
            if d < band_half + 2.5:
                return tex.scaled(GROOVE, 1.4)  # the band's shadow on the wood
        i = min(int(x // w), planks - 1)
        local = x - i * w
        if local < 2.0 or local > w - 1.0:
            return tex.scaled(GROOVE, 1.0)
        edge = min(local - 2.0, w - 1.0 - local)
        k = tones[i] * (0.88 + 0.22 * boards[i](local, y)) * (0.8 + 0.2 * min(1.0, edge / 3.0))
        # The leaf darkens towards its edges, where the frame shadows it.
        rim = min(x, width - x, y, height - y)
        k *= 0.7 + 0.3 * min(1.0, rim / 10.0)
        return tex.scaled(DOOR_WOOD, k * (0.95 + 0.1 * noise(x * 3, y)))

    return shade


def house_door():
    return plank_door(4701, 128, 256, 4, 3, 4)


def guarded_door():
    """The storehouse's leaf: narrower planks, four bands and more studs."""
    return plank_door(4702, 128, 256, 5, 4, 5)


PLASTER = (0.83, 0.79, 0.7)
BEAM = (0.3, 0.2, 0.12)


def house_wall():
    """Lime plaster between dark timber: a sill and a head beam, and posts, tiling both ways."""
    rng = random.Random(4703)
    noise = tex.TiledNoise(rng, tex.S, 4)
    grain = tex.board(rng, noise, 3, tex.S)
    beam = 18.0

    def shade(x, y):
        post = x % (tex.S / 2)
        if y < beam or y > tex.S - beam:
            along = y if y < beam else y - (tex.S - beam)
            return tex.scaled(BEAM, 0.85 + 0.25 * grain[0](along * 6, x))
        if post < beam:
            return tex.scaled(BEAM, 0.85 + 0.25 * grain[1 + int(x // (tex.S / 2))](post * 6, y))
        # Plaster: blotchy, a little darker near the timber it meets.
        near = min(post - beam, y - beam, tex.S - beam - y)
        k = (0.9 + 0.14 * noise(x, y) + 0.05 * noise(x * 6, y * 6)) * (
            0.86 + 0.14 * min(1.0, near / 6.0))
        return tex.scaled(PLASTER, k)

    return shade


SHINGLE = (0.42, 0.3, 0.2)


def roof_shingles():
    """Rows of wooden shingles, each row offset by half a shingle and each shingle its own
    tone, with the shadow of the row above across its top."""
    rng = random.Random(4704)
    noise = tex.TiledNoise(rng, tex.S, 4)
    rows = 8
    across = 6
    h = tex.S / rows
    w = tex.S / across
    tones = [[0.75 + 0.4 * rng.random() for _ in range(across)] for _ in range(rows)]

    def shade(x, y):
        row = int(y // h) % rows
        shift = (w / 2) * (row % 2)
        col = int(((x + shift) % tex.S) // w) % across
        local_x = (x + shift) % w
        local_y = y - row * h
        if local_x < 1.5:
            return tex.scaled(GROOVE, 1.2)
        k = tones[row][col] * (0.65 + 0.35 * min(1.0, local_y / (h * 0.35)))
        k *= 0.9 + 0.2 * noise(x * 4, y * 0.7)
        return tex.scaled(SHINGLE, k)

    return shade


def falling_leaf():
    """One small leaf, pointed at both ends, with a midrib, on a clear ground; tinted by the
    particles' colour, so it is drawn pale."""
    size = 32
    c = size / 2

    def shade(x, y):
        # Along the leaf from tip to stalk (u) and across it (v), turned 35 degrees.
        a = math.radians(35)
        dx, dy = x - c, y - c
        u = (dx * math.cos(a) + dy * math.sin(a)) / (size * 0.44)
        v = (-dx * math.sin(a) + dy * math.cos(a)) / (size * 0.44)
        if abs(u) >= 1:
            return (0, 0, 0, 0)
        half = 0.42 * (1 - u * u) ** 0.8
        if abs(v) > half:
            return (0, 0, 0, 0)
        k = 0.8 + 0.2 * (1 - abs(v) / half)
        if abs(v) < 0.035:
            k = 0.62  # the midrib
        return (k, k * 0.92, k * 0.8, 1.0)

    return size, shade


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=OUT, help="the folder the PNGs go to")
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    art.OUT = out
    for name, make in (("door_planks", house_door), ("door_studded", guarded_door)):
        art.write_png(name + ".png", 128, 256, art.render(128, 256, make(), samples=2))
    for name, make in (("house_wall", house_wall), ("roof_shingles", roof_shingles)):
        art.write_png(name + ".png", tex.S, tex.S, art.render(tex.S, tex.S, make(), samples=2))
    size, shade = falling_leaf()
    art.write_png("falling_leaf.png", size, size, art.render(size, size, shade, samples=4))


if __name__ == "__main__":
    main()
