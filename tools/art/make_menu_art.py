#!/usr/bin/env python3
"""Draws the main menu's pictures under content/sprites/menu/: the live preview of character
creation as four sheets (body, outfit, hair, facial hair), the option buttons in their normal
and highlighted looks, and the game's emblem over the title.

Run from the repository's root: python3 tools/art/make_menu_art.py [--out FOLDER]
Only the standard library is needed. The preview's figures are the world's people, drawn by
make_npc_sprites from the same skeleton in its idle pose, so that the four layers stay together
as they breathe. A preview sheet holds one row of FRAMES cells per look, counted from the
sheet's bottom, with an empty row 0: an animator shows look v by playing the cells v * FRAMES
to v * FRAMES + FRAMES - 1 (the sprite renderer's tiling is 1 / FRAMES by 1 / rows), and the
empty row while a change restarts the preview. Nothing is left to chance: a run writes the same
bytes on every machine.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hud_art as art  # noqa: E402
import make_npc_sprites as npc  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites", "menu")

# The looks of each sheet, in row order from row 1 (row 0 stays empty). The names are the
# preview animators' states; the order is the one content/animations/preview_*.json plays.
BODIES = [(p + g, p + ("F" if g == "Female" else "")) for p in
          ("elinian", "arian", "sintarian", "elevirian", "koronian") for g in ("Male", "Female")]
OUTFITS = ["gambesonRed", "gambesonGreen", "armorIron", "coatDark", "robePriest", "robeLungum"]
HAIR = ["baldHair", "shortHair", "longHair", "cleantop", "topfuzz", "twistedHair", "bunHair",
        "stylizedHair", "ponytailHair"]
FACIAL_HAIR = ["goatee", "beard", "longBeard", "smallMoustache", "bigMoustache",
               "moustacheNSideburns", "sideburns", "lowerGoatee"]


def idle_cells(draw, build):
    """The idle strip of one look: FRAMES cells, each rows of pixels from the top."""
    cells = []
    for f in range(npc.FRAMES):
        j, angle = npc.pose("idle", f, build)
        cell = npc.Cell()
        draw(cell, j, angle)
        cells.append(cell.pixels())
    return cells


def blank_cells():
    return [[[(0, 0, 0, 0)] * npc.CELL_W for _ in range(npc.CELL_H)] for _ in range(npc.FRAMES)]


def preview_sheet(name, looks):
    """Row 0 (the bottom) empty, then each look's idle strip upwards."""
    strips = [blank_cells()] + looks
    rows = []
    for cells in reversed(strips):
        for y in range(npc.CELL_H):
            line = []
            for cell in cells:
                line.extend(cell[y])
            rows.append(line)
    art.write_png(name, npc.CELL_W * npc.FRAMES, npc.CELL_H * len(strips), rows)
    print("wrote", name)


def worn(entry):
    return lambda c, j, a: entry(c, j, a, npc.MALE)


def button(name, inside, rim_light, rim_dark):
    w, h = 96, 48

    def shade(x, y):
        d = art.rounded_box(x, y, w, h, 10)
        if d > 0:
            return (0, 0, 0, 0)
        if d > -4:
            rim = art.mix(rim_light, rim_dark, y / h)
            return rim + (1,)
        t = y / h
        return art.mix(inside, art.mix(inside, (0, 0, 0), 0.5), t) + (0.92,)

    art.write_png(name, w, h, art.render(w, h, shade))
    print("wrote", name)


def emblem():
    """A shield with nine studs round a gate: the game's nine chapters."""
    w, h = 256, 256
    cx, cy = 128.0, 124.0

    def shield_distance(x, y):
        # A heater shield: a rounded top and sides that meet in a point.
        u, v = (x - cx) / 96.0, (y - cy) / 108.0
        top = max(abs(u) - 1.0, -v - 0.85)
        point = math.hypot(u, max(v, 0.0) * 1.05) - 1.0 + 0.25 * max(v, 0.0)
        return max(top, point) * 96.0

    def shade(x, y):
        d = shield_distance(x, y)
        if d > 0:
            return (0, 0, 0, 0)
        if d > -9:
            return art.mix(art.BRONZE_LIGHT, art.BRONZE_DARK, y / h) + (1,)
        colour = art.mix((0.42, 0.08, 0.07), (0.2, 0.03, 0.03), y / h)
        # The gate: an arch of dark stone in the middle.
        gx, gy = abs(x - cx), y - (cy + 6)
        arch = (gy > 0 and gx < 30) or math.hypot(gx, gy) < 30
        if arch and gy < 56:
            colour = art.mix((0.12, 0.1, 0.09), (0.05, 0.04, 0.04), max(0.0, gy) / 56)
        # Nine studs on a ring round it.
        for k in range(9):
            a = math.pi * (0.1 + 0.8 * k / 8)
            sx, sy = cx - 64 * math.cos(a), cy - 16 - 54 * math.sin(a) + 40
            if math.hypot(x - sx, y - sy) < 7:
                colour = art.mix(art.BRONZE_LIGHT, art.BRONZE, math.hypot(x - sx + 2, y - sy + 2) / 9)
        return colour + (1,)

    art.write_png("menu_emblem.png", w, h, art.render(w, h, shade, samples=2))
    print("wrote menu_emblem.png")


def main(out):
    os.makedirs(out, exist_ok=True)
    art.OUT = out
    preview_sheet("preview_body.png",
                  [idle_cells(*reversed(npc.BODIES[look])) for _, look in BODIES])
    preview_sheet("preview_outfit.png", [idle_cells(worn(npc.OUTFITS[o]), npc.MALE) for o in OUTFITS])
    preview_sheet("preview_hair.png", [idle_cells(worn(npc.HAIR[h]), npc.MALE) for h in HAIR])
    preview_sheet("preview_facialHair.png",
                  [idle_cells(worn(npc.FACIAL_HAIR[f]), npc.MALE) for f in FACIAL_HAIR])
    button("option_normal.png", (0.12, 0.1, 0.09), (0.55, 0.45, 0.3), (0.25, 0.2, 0.12))
    button("option_selected.png", (0.42, 0.3, 0.12), art.BRONZE_LIGHT, art.BRONZE)
    emblem()


if __name__ == "__main__":
    args = sys.argv[1:]
    main(args[1] if args[:1] == ["--out"] else OUT)
