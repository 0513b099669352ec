#!/usr/bin/env python3
"""Draws the world's textures: the cobbled floor, the wall's stone blocks, wooden planks, the
crate and the red banner, and the forest road's grass, packed earth, bark and leaves, as PNGs
under content/textures/.

Run from the repository's root: python3 tools/art/make_textures.py
Only the standard library is needed; it shares the PNG writer and the supersampled renderer of
make_hud_art.py. Every random choice comes from one seeded generator per texture, so a run
draws the same pixels on every machine.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hud_art as art  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "textures")
S = 256


class TiledNoise:
    """Smooth value noise that repeats every `size` pixels both ways, so the floors and walls
    tile without a seam: a few octaves of a lattice of seeded values, eased between."""

    def __init__(self, rng, size, cells, octaves=3):
        self.size = size
        self.layers = []
        for o in range(octaves):
            n = cells << o
            self.layers.append((n, [[rng.random() for _ in range(n)] for _ in range(n)], 0.5**o))
        self.total = sum(w for _, _, w in self.layers)

    def __call__(self, x, y):
        value = 0.0
        for n, grid, weight in self.layers:
            fx, fy = x / self.size * n, y / self.size * n
            ix, iy = math.floor(fx), math.floor(fy)
            tx, ty = fx - ix, fy - iy
            tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
            x0, x1, y0, y1 = ix % n, (ix + 1) % n, iy % n, (iy + 1) % n
            top = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * tx
            bottom = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * tx
            value += (top + (bottom - top) * ty) * weight
        return value / self.total  # 0..1


def scaled(colour, k):
    return tuple(c * k for c in colour) + (1.0,)


def stone_floor():
    """Cobbles: a tiling cell pattern of about five by five stones, dark joints between them
    and each stone's edge rounding down into the joint."""
    rng = random.Random(4101)
    noise = TiledNoise(rng, S, 4)
    grid = 5
    cell = S / grid
    seeds = [[((i + 0.15 + 0.7 * rng.random()) * cell, (j + 0.15 + 0.7 * rng.random()) * cell,
               0.82 + 0.36 * rng.random()) for i in range(grid)] for j in range(grid)]
    joint = (0.22, 0.205, 0.19)
    base = (0.5, 0.47, 0.42)

    def shade(x, y):
        ci, cj = int(x // cell), int(y // cell)
        near = []
        for dj in (-1, 0, 1):
            for di in (-1, 0, 1):
                i, j = ci + di, cj + dj
                sx, sy, tone = seeds[j % grid][i % grid]
                sx += (i - i % grid) * cell
                sy += (j - j % grid) * cell
                near.append(((x - sx) ** 2 + (y - sy) ** 2, sx, sy, tone))
        near.sort()
        _, ax, ay, tone = near[0]
        # Distance to the nearest joint: to the bisector between the two nearest stones.
        edge = min(((x - (ax + bx) / 2) * (bx - ax) + (y - (ay + by) / 2) * (by - ay)) /
                   -math.hypot(bx - ax, by - ay) for _, bx, by, _ in near[1:4])
        if edge < 1.6:
            return scaled(joint, 0.9 + 0.2 * noise(x, y))
        rounding = min(1.0, (edge - 1.6) / 7.0)
        k = tone * (0.86 + 0.28 * noise(x * 2, y * 2)) * (0.62 + 0.38 * math.sqrt(rounding))
        return scaled(base, k * 0.99)

    return shade


def stone_wall():
    """Dressed blocks in six courses of three, each course shifted half a block, with a narrow
    mortar joint and a slight darkening at each block's rim."""
    rng = random.Random(4102)
    noise = TiledNoise(rng, S, 4)
    courses, per_course = 6, 3
    height, width = S / courses, S / per_course
    tones = [[0.82 + 0.34 * rng.random() for _ in range(per_course)] for _ in range(courses)]
    mortar = (0.26, 0.245, 0.23)
    base = (0.49, 0.465, 0.43)

    def shade(x, y):
        row = int(y // height) % courses
        shift = width / 2 if row % 2 else 0.0
        bx = (x + shift) % S
        col = int(bx // width) % per_course
        ex = min(bx - col * width, (col + 1) * width - bx)
        ey = min(y - row * height, (row + 1) * height - y)
        edge = min(ex, ey)
        if edge < 1.4:
            return scaled(mortar, 0.92 + 0.16 * noise(x, y))
        rim = min(1.0, (edge - 1.4) / 4.0)
        k = tones[row][col] * (0.84 + 0.3 * noise(x * 2 + row * 37, y * 2)) * (0.75 + 0.25 * rim)
        return scaled(base, k)

    return shade


def board(rng, noise, count, length):
    """Per-board grain functions, each with its own ring centre and waver."""
    boards = []
    for _ in range(count):
        state = random.Random(rng.random())
        phase = state.random() * 6.28
        wobble = 1.5 + 2 * state.random()
        centre = state.uniform(-60, 60)

        def g(across, along, phase=phase, wobble=wobble, centre=centre):
            d = abs(across - centre) + wobble * math.sin(2 * math.pi * along / length * 2 + phase)
            d += 7 * noise(across, along)
            return 0.5 + 0.5 * math.sin(d * 0.8)

        boards.append(g)
    return boards


WOOD = (0.455, 0.30, 0.165)
GROOVE = (0.13, 0.085, 0.05)


def wood_planks():
    """Five upright boards with a dark groove between each, tiling both ways."""
    rng = random.Random(4103)
    noise = TiledNoise(rng, S, 4)
    count = 5
    w = S / count
    boards = board(rng, noise, count, S)

    def shade(x, y):
        i = int(x // w) % count
        local = x - i * w
        if local < 1.6 or local > w - 0.8:
            return scaled(GROOVE, 1.0)
        edge = min(local - 1.6, w - 0.8 - local)
        k = (0.9 + 0.2 * boards[i](local, y)) * (0.8 + 0.2 * min(1.0, edge / 3.0))
        return scaled(WOOD, k * (0.95 + 0.1 * noise(x * 3, y)))

    return shade


def crate():
    """A crate's side: a frame of boards round the edge, five upright boards inside, a brace
    from the upper left to the lower right, and a nail head in each corner."""
    rng = random.Random(4104)
    noise = TiledNoise(rng, S, 4)
    frame = 24.0
    inner = S - 2 * frame
    count = 5
    w = inner / count
    boards = board(rng, noise, count + 5, S)
    frame_wood = (0.44, 0.315, 0.195)
    nail = (0.235, 0.235, 0.25)
    brace_half = 15.0

    def shade(x, y):
        for cx, cy in ((10, 10), (S - 10, 10), (10, S - 10), (S - 10, S - 10)):
            r = math.hypot(x - cx, y - cy)
            if r < 4.5:
                return scaled(nail, 1.25 - 0.25 * (y - cy + 4.5) / 9)
        inside = frame <= x < S - frame and frame <= y < S - frame
        if not inside:
            # The frame's boards: the top and bottom ones run across, the sides upright.
            across = min(x, S - x) < min(y, S - y)
            if across:
                g = boards[count](y % S, x)
            else:
                g = boards[count + 1](x % S, y)
            edge = min(x, y, S - x, S - y)
            k = (0.92 + 0.14 * g) * (0.85 + 0.15 * min(1.0, edge / 3.0))
            if abs(edge - frame) < 1.5:
                return scaled(GROOVE, 1.0)
            return scaled(frame_wood, k)
        # The brace, on top of the boards, along the diagonal.
        along = (x + y) / math.sqrt(2)
        off = (x - y) / math.sqrt(2)
        if abs(off) < brace_half:
            if abs(off) > brace_half - 1.5:
                return scaled(GROOVE, 1.0)
            g = boards[count + 2](off + brace_half, along)
            return scaled(frame_wood, 0.95 + 0.12 * g)
        local = x - frame
        i = min(count - 1, int(local // w))
        local -= i * w
        if local < 1.5:
            return scaled(GROOVE, 1.0)
        k = (0.88 + 0.22 * boards[i](local, y)) * (0.8 + 0.2 * min(1.0, (local - 1.5) / 3.0))
        return scaled(WOOD, k)

    return shade


def banner():
    """A hanging red banner: a gold hem at the top and sides, a gold oval with a cross inside,
    soft folds in the cloth, and a swallowtail cut out of its foot (clear, not painted)."""
    W, H = 128, 256
    gold = (0.83, 0.655, 0.27)
    red = (0.57, 0.10, 0.11)
    cx, cy = 64.0, 113.0
    notch_top, notch_slope = 214.5, 0.64

    def shade(x, y):
        notch = y - (notch_top + notch_slope * abs(x - cx))
        if notch > 0:
            return (0, 0, 0, 0)
        fold = 0.9 + 0.1 * math.cos((x - 4) / W * 2 * math.pi * 3)
        light = 1.03 - 0.06 * y / H
        if x < 9 or x >= W - 9 or y < 14:
            return scaled(gold, (0.96 + 0.06 * math.cos(x / W * 6.28 * 3)) * light)
        if notch > -2.2:
            return scaled(gold, 0.95)
        outer = ((x - cx) / 29.5) ** 2 + ((y - cy) / 101.0) ** 2
        inner = ((x - cx) / 22.0) ** 2 + ((y - cy) / 93.0) ** 2
        ring = outer <= 1.0 and inner >= 1.0
        upright = abs(x - cx + 0.5) < 4.0 and 26 <= y <= 200
        bar = 98 <= y < 106 and 45 <= x < 83
        if ring or (inner < 1.0 and (upright or bar)):
            return scaled(gold, (0.92 + 0.08 * fold) * light)
        return scaled(red, fold * light)

    return W, H, shade


def grass():
    """Meadow: two greens mottled at two scales, with short darker blade strokes scattered over
    them, so a wide field tiled many times does not show its repeat at a walking distance."""
    rng = random.Random(4601)
    broad = TiledNoise(rng, S, 3)
    fine = TiledNoise(rng, S, 16, octaves=2)
    blades = [(rng.random() * S, rng.random() * S, rng.random() * math.pi, 0.5 + rng.random() * 0.5)
              for _ in range(420)]
    light, dark = (0.36, 0.5, 0.2), (0.2, 0.33, 0.12)

    def shade(x, y):
        t = broad(x, y)
        base = tuple(d + (l - d) * t for l, d in zip(light, dark))
        k = 0.85 + 0.3 * fine(x, y)
        for bx, by, angle, tone in blades:
            dx = (x - bx + S / 2) % S - S / 2
            dy = (y - by + S / 2) % S - S / 2
            along = dx * math.cos(angle) + dy * math.sin(angle)
            across = -dx * math.sin(angle) + dy * math.cos(angle)
            if abs(along) < 4.5 and abs(across) < 0.7:
                k *= 0.72 + 0.1 * tone
        return scaled(base, k)

    return shade


def earth_road():
    """Packed earth of a cart road: brown with pale dust, darker ruts along its length (the
    texture's vertical) and a scatter of small stones."""
    rng = random.Random(4602)
    noise = TiledNoise(rng, S, 4)
    grit = TiledNoise(rng, S, 24, octaves=2)
    stones = [(rng.random() * S, rng.random() * S, 1.2 + rng.random() * 2.4) for _ in range(90)]
    earth = (0.45, 0.36, 0.25)

    def shade(x, y):
        rut = min(abs(x - S * 0.3), abs(x - S * 0.7))
        k = 0.8 + 0.3 * noise(x, y) + 0.12 * grit(x, y)
        if rut < 10:
            k *= 0.82 + 0.018 * rut
        for sx, sy, r in stones:
            dx = (x - sx + S / 2) % S - S / 2
            dy = (y - sy + S / 2) % S - S / 2
            if dx * dx + dy * dy < r * r:
                return scaled((0.55, 0.53, 0.5), 0.9 + 0.2 * grit(y, x))
        return scaled(earth, k)

    return shade


def bark():
    """Bark: deep vertical furrows that wander, ridges lit between them."""
    rng = random.Random(4603)
    noise = TiledNoise(rng, S, 4)
    waver = TiledNoise(rng, S, 3, octaves=2)
    base = (0.33, 0.24, 0.17)

    def shade(x, y):
        u = (x + 22 * waver(x * 0.25, y)) / S * 9 * 2 * math.pi
        ridge = 0.5 + 0.5 * math.sin(u)
        return scaled(base, (0.5 + 0.6 * ridge ** 0.6) * (0.85 + 0.3 * noise(x, y)))

    return shade


def leaves():
    """A crown's leaves: overlapping small ovals in several greens over a dark shade."""
    rng = random.Random(4604)
    blobs = [(rng.random() * S, rng.random() * S, 5 + rng.random() * 7, rng.random() * math.pi,
              0.7 + rng.random() * 0.6) for _ in range(700)]
    green = (0.24, 0.42, 0.16)

    def shade(x, y):
        k = 0.38
        for bx, by, r, angle, tone in blobs:
            dx = (x - bx + S / 2) % S - S / 2
            dy = (y - by + S / 2) % S - S / 2
            a = dx * math.cos(angle) + dy * math.sin(angle)
            b = -dx * math.sin(angle) + dy * math.cos(angle)
            if (a / r) ** 2 + (b / (r * 0.55)) ** 2 < 1:
                k = tone
        return scaled(green, k)

    return shade


def main():
    os.makedirs(OUT, exist_ok=True)
    art.OUT = OUT
    for name, make in (("stone_floor", stone_floor), ("stone_wall", stone_wall),
                       ("wood_planks", wood_planks), ("crate", crate), ("grass", grass),
                       ("earth_road", earth_road), ("bark", bark), ("leaves", leaves)):
        art.write_png(name + ".png", S, S, art.render(S, S, make(), samples=2))
    w, h, shade = banner()
    art.write_png("banner.png", w, h, art.render(w, h, shade, samples=3))


if __name__ == "__main__":
    main()
