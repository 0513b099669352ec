#!/usr/bin/env python3
"""Draws the pictures of the player's portrait in the inventory screen.

Run from the repository's root: python3 tools/art/make_portrait.py [--out FOLDER]
It writes the PNGs under content/sprites/portrait/ (only the standard library is needed).

The portrait is the figure the NPCs are drawn as, standing still: every layer is the first
cell of the standing strip of its NPC sheet (content/sprites/npc, made by make_npc_sprites.py),
doubled in size, so that the layers of the portrait stack exactly as a figure's do. Weapons are
cut to their own outline, since the portrait places and tilts them itself. A livery the NPCs
never wear is recoloured from one they do. The backdrop is a parchment drawn from the seed.
"""

import math
import os
import random
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_hud_art as art  # noqa: E402

SEED = 2404
NPC = os.path.join(HERE, "..", "..", "content", "sprites", "npc")
OUT = os.path.join(HERE, "..", "..", "content", "sprites", "portrait")
CELL_W, CELL_H = 64, 128
ZOOM = 2


def read_png(path, height_wanted=None, width_wanted=None):
    """The picture as rows from the top of (r, g, b, a) bytes, its top left corner only when
    asked for; 8-bit RGBA files only."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 6:
                raise ValueError(path + ": only 8-bit RGBA sheets are read")
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(min(height, height_wanted or height)):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                best = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + best) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(min(width, width_wanted or width))])
        previous = line
    return rows


def standing(sheet):
    """The first cell of the standing strip, as float rows, doubled."""
    rows = read_png(os.path.join(NPC, sheet), CELL_H, CELL_W)
    out = []
    for y in range(CELL_H):
        line = []
        for x in range(CELL_W):
            line.extend([tuple(c / 255 for c in rows[y][x])] * ZOOM)
        out.extend([line] * ZOOM)
    return out


def cut(rows, margin=2):
    """The rows cut to what is not clear, with a clear margin."""
    filled = [(x, y) for y, line in enumerate(rows) for x, p in enumerate(line) if p[3] > 0]
    x0 = max(0, min(x for x, _ in filled) - margin)
    x1 = min(len(rows[0]), max(x for x, _ in filled) + margin + 1)
    y0 = max(0, min(y for _, y in filled) - margin)
    y1 = min(len(rows), max(y for _, y in filled) + margin + 1)
    return [line[x0:x1] for line in rows[y0:y1]]


def blackened(rows):
    """A blue cloth dyed black; its gold trim stays."""
    out = []
    for line in rows:
        new = []
        for r, g, b, a in line:
            if b > r + 0.12:
                v = 0.3 * r + 0.5 * g + 0.2 * b
                new.append((v * 0.45, v * 0.45, v * 0.5, a))
            else:
                new.append((r, g, b, a))
        out.append(new)
    return out


def parchment(width, height):
    rng = random.Random(SEED)
    blots = [(rng.uniform(0, width), rng.uniform(0, height), rng.uniform(20, 70), rng.uniform(0.03, 0.08))
             for _ in range(24)]

    def shade(x, y):
        u, v = x / width, y / height
        vignette = 1 - 0.35 * ((u - 0.5) ** 2 + (v - 0.45) ** 2) * 4
        k = 0.0
        for bx, by, radius, depth in blots:
            d = math.hypot(x - bx, y - by) / radius
            if d < 1:
                k += depth * (1 - d * d)
        light = max(0.0, vignette - k)
        return (0.42 * light + 0.08, 0.33 * light + 0.06, 0.22 * light + 0.04, 0.92)

    return art.render(width, height, shade, samples=1)


# picture: NPC sheet (or a drawing of one)
BODIES = {f"body_{people}{f}": f"body_{people}{f}.png"
          for people in ("elinian", "arian", "sintarian", "koronian", "elevirian") for f in ("", "F")}
HAIR = {f"hair_{style}": f"hair_{style}.png"
        for style in ("baldHair", "shortHair", "longHair", "cleantop", "topfuzz", "twistedHair", "bunHair",
                      "stylizedHair", "ponytailHair")}
BEARDS = {f"beard_{style}": f"facialHair_{style}.png"
          for style in ("goatee", "beard", "longBeard", "smallMoustache", "bigMoustache", "moustacheNSideburns",
                        "sideburns", "lowerGoatee")}
CLOTHES = {
    "outfit_greenOutfit": "outfit_gambesonGreen.png",
    "outfit_redOutfit": "outfit_gambesonRed.png",
    "outfit_coatDark": "outfit_coatDark.png",
    "outfit_robeBlue": "outfit_robeBlue.png",
    "outfit_lungumRobe": "outfit_robeLungum.png",
}
for _metal, _sheet in (("iron", "Iron"), ("steel", "Steel"), ("silver", "Silver"), ("imperial", "Imperial"),
                       ("elven", "Elven"), ("arden", "Arden"), ("darksteel", "DarkSteel")):
    CLOTHES[f"outfit_{_metal}Armor"] = f"outfit_armor{_sheet}.png"
HEAD_GEAR = {
    "head_greenHat": "headwear_hatGreen.png",
    "head_greenFeathera": "headwear_featheraGreen.png",
    "head_blueFeathera": "headwear_featheraBlue.png",
}
for _metal, _sheet in (("iron", "Iron"), ("steel", "Steel"), ("silver", "Silver"), ("imperial", "Imperial"),
                       ("elven", "Elven"), ("arden", "Arden"), ("darksteel", "DarkSteel")):
    HEAD_GEAR[f"head_{_metal}Helm"] = f"headwear_helm{_sheet}.png"
# In the order of the game's weapon and shield numbers.
WEAPONS = ["SwordIron", "SwordSilver", "SwordSteel", "SwordImperial", "SwordElven", "SwordArden",
           "MaceIron", "MaceSilver", "MaceSteel", "MaceImperial", "MaceElven", "MaceArden",
           "AxeIron", "AxeSilver", "AxeSteel", "AxeImperial", "AxeElven", "AxeArden",
           "BowWooden", "BowSilver", "BowSteel", "BowImperial", "BowElven", "BowArden",
           "SwordDarksteel", "MaceDarksteel", "AxeDarksteel", "SwordNorgarnian", "MaceNorgarnian",
           "AxeNorgarnian"]
SHIELDS = ["ShieldWooden", "ShieldSilver", "ShieldSteel", "ShieldImperial", "ShieldElven", "ShieldArden",
           "ShieldDarksteel", "MiscTorch"]


def main(out):
    os.makedirs(out, exist_ok=True)
    art.OUT = out
    pictures = {}
    for table in (BODIES, HAIR, BEARDS, CLOTHES, HEAD_GEAR):
        for name, sheet in table.items():
            pictures[name] = standing(sheet)
    pictures["outfit_robeBlack"] = blackened(standing("outfit_robeBlue.png"))
    for name in WEAPONS:
        pictures["weapon_" + name] = cut(standing(f"weapon_{name}.png"))
    for name in SHIELDS:
        pictures["shield_" + name] = standing(f"shield_{name}.png")
    pictures["empty"] = [[(0, 0, 0, 0)] * 4 for _ in range(4)]
    pictures["backdrop"] = parchment(160, 280)
    for name, rows in sorted(pictures.items()):
        art.write_png(name + ".png", len(rows[0]), len(rows), rows)
    print("wrote", len(pictures), "pictures to", os.path.relpath(out))


if __name__ == "__main__":
    args = sys.argv[1:]
    main(args[1] if args[:1] == ["--out"] else OUT)
