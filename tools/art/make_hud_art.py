#!/usr/bin/env python3
"""Draws the HUD's sprites: bar frames and fills, panels, slots, round buttons and icons.

Run from the repository's root: python3 tools/art/make_hud_art.py [--out DIR]
It writes the PNGs under content/sprites/ (only the standard library is needed): the bars, the
panels and icons, and the crosshair's pictures of what the player aims at.
"""

import argparse
import math
import os
import random
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites")

BRONZE = (0.72, 0.56, 0.28)
BRONZE_LIGHT = (0.95, 0.82, 0.5)
BRONZE_DARK = (0.32, 0.23, 0.1)


def write_png(name, width, height, pixels):
    """pixels: rows from the top, each a list of (r, g, b, a) floats in 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw.extend(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png)


def render(width, height, shade, samples=3):
    """Supersampled picture: shade(x, y) gives (r, g, b, a) at a point in pixels from the top
    left, and edges come out smooth."""
    rows = []
    step = 1.0 / samples
    for j in range(height):
        row = []
        for i in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(samples):
                for si in range(samples):
                    r, g, b, a = shade(i + (si + 0.5) * step, j + (sj + 0.5) * step)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = samples * samples
            a = acc[3] / n
            if a > 0:
                row.append((acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def rounded_box(x, y, w, h, r):
    """Signed distance to a rounded rectangle spanning 0..w, 0..h (negative inside)."""
    qx = abs(x - w / 2) - (w / 2 - r)
    qy = abs(y - h / 2) - (h / 2 - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def mix(a, b, t):
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(len(a)))


def framed(w, h, radius, border, inside):
    """A bronze rim of `border` pixels with a highlight on its upper edge around `inside`."""

    def shade(x, y):
        d = rounded_box(x, y, w, h, radius)
        if d > 0:
            return (0, 0, 0, 0)
        if d > -border:
            t = y / h
            rim = mix(BRONZE_LIGHT, BRONZE_DARK, t)
            # A dark line between the rim and the inside.
            if d < -border + 1:
                rim = mix(rim, BRONZE_DARK, 0.6)
            return rim + (1,)
        return inside(x, y, d)

    return shade


def bar_frame():
    w, h = 256, 32
    shade = framed(w, h, 7, 3, lambda x, y, d: (0.05, 0.04, 0.04, 0.7))
    write_png("bar_frame.png", w, h, render(w, h, shade))


def bar_fill(name, base):
    w, h = 256, 24
    light = mix(base, (1, 1, 1), 0.45)
    dark = mix(base, (0, 0, 0), 0.45)

    def shade(x, y):
        t = y / h
        if t < 0.35:
            c = mix(light, base, t / 0.35)
        else:
            c = mix(base, dark, (t - 0.35) / 0.65)
        # Faint segments every 32 pixels read as a measure.
        if int(x) % 32 == 0 and x > 1:
            c = mix(c, dark, 0.35)
        return c + (1,)

    write_png(name, w, h, render(w, h, shade, samples=1))


def panel():
    w, h = 512, 384
    rng = random.Random(7)
    cell = 6
    grain = [[rng.random() for _ in range(w // cell + 2)] for _ in range(h // cell + 2)]

    def smooth(x, y):
        # Value noise: the grain's cells blended into each other, like worn leather.
        gx, gy = x / cell, y / cell
        i, j = int(gx), int(gy)
        fx, fy = gx - i, gy - j
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        top = grain[j][i] + (grain[j][i + 1] - grain[j][i]) * fx
        bottom = grain[j + 1][i] + (grain[j + 1][i + 1] - grain[j + 1][i]) * fx
        return top + (bottom - top) * fy

    def inside(x, y, d):
        g = smooth(x, y) * 0.7 + rng.random() * 0.3
        c = mix((0.11, 0.09, 0.08), (0.16, 0.13, 0.1), g)
        # Darker towards the rim, and a thin inner gold line.
        c = mix(c, (0.04, 0.03, 0.03), max(0.0, 1 - (-d) / 40) * 0.6)
        if -11 < d < -9:
            c = mix(c, BRONZE, 0.7)
        return c + (0.94,)

    write_png("panel.png", w, h, render(w, h, framed(w, h, 12, 5, inside), samples=2))


def slot(name, glow):
    """An inventory slot; the worn item's slot glows gold inside its rim."""
    w, h = 128, 128

    def inside(x, y, d):
        c = mix((0.16, 0.14, 0.13), (0.07, 0.06, 0.06), y / h)
        if glow:
            c = mix(c, (0.9, 0.7, 0.3), max(0.0, 1 - (-d - 4) / 14) * 0.8)
        return c + (0.9,)

    write_png(name, w, h, render(w, h, framed(w, h, 10, 4, inside), samples=2))


def button_round():
    s = 128
    c = s / 2

    def shade(x, y):
        d = math.hypot(x - c, y - c)
        if d > c - 1:
            return (0, 0, 0, 0)
        if d > c - 9:
            return (1, 1, 1, 0.95)
        t = (y / s) * 0.5
        return (1 - t * 0.4, 1 - t * 0.4, 1 - t * 0.4, 0.55)

    write_png("button_round.png", s, s, render(s, s, shade))


def crest():
    s = 64

    def shield(x, y):
        # A heater shield: flat top, sides curving to a point at the bottom.
        u = (x - s / 2) / (s / 2 - 6)
        v = (y - 5) / (s - 10)
        if v < 0 or v > 1:
            return 1.0
        half = 1.0 if v < 0.45 else math.cos((v - 0.45) / 0.55 * math.pi / 2) ** 0.8
        return abs(u) - half

    def shade(x, y):
        e = shield(x, y)
        if e > 0:
            return (0, 0, 0, 0)
        if e > -0.14:
            return mix(BRONZE_LIGHT, BRONZE_DARK, y / s) + (1,)
        u = x - s / 2
        if abs(u) < 3.5 and 12 < y < 50 or abs(y - 25) < 3.5 and abs(u) < 14:
            return mix((1, 0.9, 0.55), BRONZE, y / s) + (1,)
        return mix((0.78, 0.12, 0.1), (0.4, 0.05, 0.05), y / s) + (1,)

    write_png("crest.png", s, s, render(s, s, shade))


def key():
    s = 64

    def solid(x, y):
        ring = abs(math.hypot(x - 18, y - 32) - 9) < 4.5
        shaft = 24 <= x <= 58 and abs(y - 32) <= 3
        teeth = (46 <= x <= 51 or 54 <= x <= 58) and 32 <= y <= 42
        return ring or shaft or teeth

    def shade(x, y):
        if solid(x, y):
            t = y / s
            return (1 - t * 0.35, 1 - t * 0.35, 1 - t * 0.35, 1)
        # A dark outline so that any tint reads on any background.
        for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
            if solid(x + dx, y + dy):
                return (0.05, 0.04, 0.03, 0.85)
        return (0, 0, 0, 0)

    write_png("key.png", s, s, render(s, s, shade))


def coin():
    s = 48
    c = s / 2

    def shade(x, y):
        d = math.hypot(x - c, y - c)
        if d > c - 2:
            return (0, 0, 0, 0)
        if d > c - 5:
            return mix(BRONZE_LIGHT, BRONZE_DARK, y / s) + (1,)
        t = y / s
        g = mix((1, 0.88, 0.45), (0.75, 0.55, 0.15), t)
        if abs(d - (c - 10)) < 1:
            g = mix(g, BRONZE_DARK, 0.5)
        return g + (1,)

    write_png("coin.png", s, s, render(s, s, shade))


def weight():
    """A weight with a handle: the burden of a heavy load; tinted by the HUD."""
    s = 48

    def solid(x, y):
        handle = abs(math.hypot(x - 24, y - 15) - 8) < 3 and y < 19
        body = rounded_box(x - 8, y - 18, 32, 26, 7) < 0
        return handle or body

    def shade(x, y):
        if solid(x, y):
            t = y / s
            return (1 - t * 0.3, 1 - t * 0.3, 1 - t * 0.3, 1)
        for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
            if solid(x + dx, y + dy):
                return (0.05, 0.04, 0.03, 0.85)
        return (0, 0, 0, 0)

    write_png("weight.png", s, s, render(s, s, shade))


def outlined(name, s, solid):
    """A white shape with a dark outline: the crosshair tints it (red during a crime) and it reads
    on sky and stone alike."""

    def shade(x, y):
        if solid(x, y):
            t = y / s
            return (1 - t * 0.12, 1 - t * 0.12, 1 - t * 0.12, 1)
        for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2), (1.4, 1.4), (-1.4, 1.4), (1.4, -1.4),
                       (-1.4, -1.4)):
            if solid(x + dx, y + dy):
                return (0.04, 0.03, 0.03, 0.8)
        return (0, 0, 0, 0)

    write_png(name, s, s, render(s, s, shade))


def segment(x, y, ax, ay, bx, by):
    """Distance from a point to the segment a-b."""
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(x - ax - vx * t, y - ay - vy * t)


CROSSHAIR = 64
MID = CROSSHAIR / 2


def crosshair_normal():
    """A dot in the middle of four short arms: where a blow or an arrow goes."""

    def solid(x, y):
        dx, dy = abs(x - MID), abs(y - MID)
        dot = math.hypot(x - MID, y - MID) < 3.2
        arms = (dx < 1.6 and 9 < dy < 20) or (dy < 1.6 and 9 < dx < 20)
        return dot or arms

    outlined("crosshair_normal.png", CROSSHAIR, solid)


def crosshair_talk():
    """A speech bubble with its tail to the lower left, and three dots of talk in it."""

    def solid(x, y):
        bubble = ((x - MID) / 22) ** 2 + ((y - 27) / 16) ** 2 < 1
        tail = segment(x, y, 20, 38, 13, 52) < 3.5 - (y - 38) * 0.15
        dots = any(math.hypot(x - cx, y - 27) < 3.2 for cx in (22, 32, 42))
        return (bubble or tail) and not dots

    outlined("crosshair_talk.png", CROSSHAIR, solid)


def crosshair_open():
    """A door swung open towards the player: the arched frame with the way through it clear, and
    the leaf on its hinge, with its handle."""

    def solid(x, y):
        frame_d = rounded_box(x - 24, y - 8, 32, 50, 14)
        frame = -3.5 < frame_d < 0 and y < 57
        sill = abs(y - 57) < 2 and 20 < x < 60
        # The leaf seen from its edge-on side: taller at its free edge, nearer the eye.
        u = (25 - x) / 19
        leaf = 0 <= u <= 1 and 14 - u * 8 < y < 56 + u * 4
        handle = math.hypot(x - 11, y - 36) < 2.6
        return (frame or sill or leaf) and not handle

    outlined("crosshair_open.png", CROSSHAIR, solid)


def crosshair_loot():
    """A tied sack: something to take."""

    def solid(x, y):
        body = ((x - MID) / 19) ** 2 + ((y - 41) / 16) ** 2 < 1
        neck = abs(x - MID) < 5 and 20 < y < 28
        # The gathered top fans out above the tie, its rim wavy.
        rim = 9 + 1.5 * math.sin(x * 0.9)
        top = rim < y <= 20 and abs(x - MID) < 5 + (20 - y) * 0.8
        tie = abs(y - 22) < 2 and abs(x - MID) < 9
        return body or neck or top or tie

    outlined("crosshair_loot.png", CROSSHAIR, solid)


def crosshair_mount():
    """A saddle: the seat dipping between its pommel and cantle, the flap and a stirrup."""

    def solid(x, y):
        u = (x - MID) / 22
        seat = abs(u) <= 1 and 24 - 10 * u**4 < y < 32 + 3 * u * u
        pommel = math.hypot(x - 11, y - 17) < 4.5
        cantle = math.hypot(x - 53, y - 13) < 5
        flap = rounded_box(x - 24, y - 30, 16, 16, 4) < 0
        strap = abs(x - MID) < 1.6 and 44 < y < 50
        stirrup = abs(math.hypot((x - MID) / 1.25, y - 54) - 4.5) < 1.8 and y > 50
        return seat or pommel or cantle or flap or strap or stirrup

    outlined("crosshair_mount.png", CROSSHAIR, solid)


def crosshair_read():
    """An open book: two pages bowed from the spine."""

    def solid(x, y):
        u = abs(x - MID)
        page_top = 18 - 4 * math.sin(min(u, 24) / 24 * math.pi)
        pages = u < 25 and page_top < y < page_top + 28
        spine = u < 1.2
        lines = 4 < u < 21 and any(abs(y - (page_top + k)) < 0.9 for k in (8, 13, 18))
        return pages and not spine and not lines

    outlined("crosshair_read.png", CROSSHAIR, solid)


def crosshair_info():
    """A ring around the letter i: something to learn about."""

    def solid(x, y):
        ring = abs(math.hypot(x - MID, y - MID) - 22) < 3
        dot = math.hypot(x - MID, y - 20) < 3.4
        stem = abs(x - MID) < 2.8 and 26 < y < 44
        foot = abs(y - 43) < 1.8 and abs(x - MID) < 6
        return ring or dot or stem or foot

    outlined("crosshair_info.png", CROSSHAIR, solid)


def main():
    global OUT
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=OUT, help="the folder to write into")
    OUT = parser.parse_args().out
    os.makedirs(OUT, exist_ok=True)
    bar_frame()
    bar_fill("bar_health.png", (0.78, 0.12, 0.1))
    bar_fill("bar_stamina.png", (0.3, 0.66, 0.22))
    bar_fill("bar_mana.png", (0.2, 0.36, 0.86))
    bar_fill("bar_gold.png", (0.95, 0.74, 0.25))
    # Neutral, for bars whose colour is the image's own.
    bar_fill("bar_plain.png", (0.8, 0.8, 0.8))
    panel()
    slot("slot.png", False)
    slot("slot_equipped.png", True)
    button_round()
    crest()
    key()
    coin()
    weight()
    crosshair_normal()
    crosshair_talk()
    crosshair_open()
    crosshair_loot()
    crosshair_mount()
    crosshair_read()
    crosshair_info()


if __name__ == "__main__":
    main()
