#!/usr/bin/env python3
"""Draws the inventory icons of the item catalogue: blades, axe, mace, shields, potions, food,
keys, arrows, a flower, a book, caps, helmets, clothes and armour, one 64 x 64 PNG per item
under content/sprites/items/.

Run from the repository's root: python3 tools/art/make_item_icons.py [--out FOLDER]
Only the standard library is needed; it shares the drawing helpers of make_hud_art.py.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hud_art as art  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites",
                   "items")
S = 64
OUTLINE = (0.05, 0.04, 0.03, 0.9)


def seg_dist(px, py, ax, ay, bx, by):
    """Distance from a point to a segment, and where along it (0..1) the nearest point lies."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)), t


def outlined(parts):
    """parts: a function (x, y) -> colour or None, front to back. An outline is added around
    whatever is drawn so that each icon reads on the dark slot."""

    def shade(x, y):
        c = parts(x, y)
        if c is not None:
            return c + (1,) if len(c) == 3 else c
        for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2), (1.5, 1.5), (-1.5, -1.5)):
            if parts(x + dx, y + dy) is not None:
                return OUTLINE
        return (0, 0, 0, 0)

    return shade


def lit(colour, t):
    """A colour lit from the upper left: t runs 0 (lit) to 1 (shaded)."""
    return art.mix(tuple(min(1.0, c * 1.25) for c in colour), tuple(c * 0.6 for c in colour), t)


def sword(blade, hilt):
    # Diagonal from the lower left (pommel) to the upper right (point).
    def parts(x, y):
        d, t = seg_dist(x, y, 14, 50, 52, 12)
        if t > 0.32 and d < 3.6 - 2.2 * max(0.0, (t - 0.9) / 0.1):
            side = (x - y) / 90 + 0.5
            return lit(blade, side)
        gd, _ = seg_dist(x, y, 14, 36, 28, 50)
        if gd < 2.6:
            return lit(hilt, 0.3)
        if d < 2.4 and t <= 0.32:
            return lit((0.35, 0.22, 0.12), t)
        if math.hypot(x - 12, y - 52) < 3.5:
            return lit(hilt, 0.2)
        return None

    return outlined(parts)


def axe():
    def parts(x, y):
        d, t = seg_dist(x, y, 16, 54, 44, 10)
        head = math.hypot(x - 44, y - 18) < 14 and (x - 38) > -(y - 18) * 0.3 and x > 36
        if head:
            return lit((0.75, 0.75, 0.8), (y - 4) / 30)
        if d < 2.8:
            return lit((0.45, 0.28, 0.14), t)
        return None

    return outlined(parts)


def mace():
    def parts(x, y):
        d, t = seg_dist(x, y, 16, 54, 40, 22)
        if math.hypot(x - 42, y - 19) < 10:
            return lit((0.6, 0.6, 0.65), (y - 9) / 20)
        for a in range(8):
            ang = a * math.pi / 4
            sx, sy = 42 + 12 * math.cos(ang), 19 + 12 * math.sin(ang)
            if math.hypot(x - sx, y - sy) < 2.6:
                return lit((0.7, 0.7, 0.75), 0.2)
        if d < 2.6:
            return lit((0.4, 0.26, 0.14), t)
        return None

    return outlined(parts)


def shield(face, rim, boss):
    def parts(x, y):
        r = math.hypot(x - 32, y - 32)
        if r < 6:
            return lit(boss, (y - 26) / 12)
        if r < 23:
            return lit(face, (y - 9) / 46)
        if r < 27:
            return lit(rim, (y - 5) / 54)
        return None

    return outlined(parts)


def potion(liquid, big):
    h = 40 if big else 34
    top = 58 - h

    def parts(x, y):
        body_r = 15 if big else 12
        cy = 58 - body_r
        if math.hypot(x - 32, y - cy) < body_r:
            if y > cy - body_r * 0.35:
                return lit(liquid, (y - cy + body_r) / (2 * body_r))
            return (0.75, 0.85, 0.9)
        if abs(x - 32) < 5 and top + 6 < y <= cy:
            return (0.7, 0.82, 0.88)
        if abs(x - 32) < 6 and top <= y <= top + 6:
            return lit((0.55, 0.35, 0.18), (y - top) / 6)
        return None

    return outlined(parts)


def apple():
    def parts(x, y):
        if math.hypot(x - 25, y - 38) < 15 or math.hypot(x - 39, y - 38) < 15:
            if math.hypot(x - 24, y - 31) < 4:
                return (1, 0.7, 0.6)
            return lit((0.8, 0.12, 0.1), (y - 23) / 30)
        if abs(x - 32) < 2 and 14 < y < 26:
            return (0.35, 0.22, 0.1)
        if math.hypot(x - 39, y - 18) < 6 and y < 21:
            return lit((0.3, 0.65, 0.2), 0.3)
        return None

    return outlined(parts)


def key(metal):
    def parts(x, y):
        ring = abs(math.hypot(x - 18, y - 32) - 9) < 4
        shaft = 24 <= x <= 56 and abs(y - 32) <= 3
        teeth = (44 <= x <= 49 or 52 <= x <= 56) and 32 <= y <= 43
        if ring or shaft or teeth:
            return lit(metal, y / S)
        return None

    return outlined(parts)


def arrows(head=(0.7, 0.7, 0.75)):
    def parts(x, y):
        for off in (-7, 0, 7):
            d, t = seg_dist(x, y, 12 + off, 54, 48 + off, 14)
            if t > 0.86 and d < 4.5 * (1 - (t - 0.86) / 0.14):
                return lit(head, 0.3)
            if t < 0.2 and d < 4:
                return (0.9, 0.9, 0.85)
            if d < 1.4:
                return lit((0.55, 0.38, 0.2), t)
        return None

    return outlined(parts)


def bow():
    def parts(x, y):
        # The stave bends away from the string, which runs straight from tip to tip.
        u = (y - 8) / 48
        if 0 <= u <= 1:
            bend = 14 * math.sin(math.pi * u)
            if abs(x - (22 + bend)) < 3 - abs(u - 0.5) * 2:
                return lit((0.5, 0.32, 0.15), u)
            if abs(x - 22) < 0.6:
                return (0.9, 0.88, 0.8)
        return None

    return outlined(parts)


def quiver(head):
    def parts(x, y):
        if 22 <= x <= 40 and 22 <= y <= 58:
            if abs(y - 30) < 1.5:
                return lit((0.8, 0.65, 0.3), 0.2)
            return lit((0.45, 0.28, 0.15), (y - 22) / 36)
        for off in (-5, 0, 5):
            d, t = seg_dist(x, y, 31 + off, 24, 31 + off * 1.6, 6)
            if t > 0.8 and d < 2.5:
                return lit(head, 0.3)
            if d < 1.2:
                return (0.9, 0.9, 0.85)
        return None

    return outlined(parts)


def flower(petal):
    def parts(x, y):
        for k in range(5):
            a = k * 2 * math.pi / 5 - math.pi / 2
            if math.hypot(x - (32 + 9 * math.cos(a)), y - (24 + 9 * math.sin(a))) < 7:
                return lit(petal, (y - 12) / 26)
        if math.hypot(x - 32, y - 24) < 5:
            return (0.95, 0.85, 0.3)
        d, t = seg_dist(x, y, 32, 30, 30, 58)
        if d < 2:
            return lit((0.3, 0.6, 0.25), t)
        if math.hypot((x - 40) / 8, (y - 46) / 3) < 1:
            return lit((0.3, 0.6, 0.25), 0.4)
        return None

    return outlined(parts)


def book(cover):
    def parts(x, y):
        if 14 <= x <= 50 and 10 <= y <= 54:
            if x >= 47 and 12 <= y <= 52:
                return (0.92, 0.88, 0.75)
            if 16 <= x <= 19:
                return lit(cover, 0.1)
            if abs(y - 20) < 1.5 and 24 <= x <= 42:
                return (0.9, 0.72, 0.25)
            return lit(cover, (y - 10) / 44)
        return None

    return outlined(parts)


def cap(cloth, band):
    # A soft cap: a dome slumped to one side over a turned-up band.
    def parts(x, y):
        if 12 <= x <= 52 and 38 <= y <= 46 and abs(x - 32) - 20 < -(y - 38) * 0.1:
            return lit(band, (y - 38) / 8)
        dome = math.hypot((x - 31) / 19, (y - 39) / 21) < 1 and y < 39
        tip = seg_dist(x, y, 30, 22, 46, 14)[0] < 5 - (x - 30) / 5
        if dome or (tip and y < 39):
            return lit(cloth, (y - 16) / 26 + (x - 20) / 80)
        return None

    return outlined(parts)


def helmet(metal, trim):
    # A round helm seen from the front: a dome with a riveted rim, cheek guards and a nose guard.
    def parts(x, y):
        r = math.hypot(x - 32, y - 31)
        if y <= 31 and r < 21:
            if abs(x - 32) < 1.6 and y < 28:
                return lit(trim, 0.1)
            return lit(metal, (y - 10) / 30 + (x - 12) / 120)
        if 31 < y <= 35 and abs(x - 32) < 22:
            if math.hypot(x - 32 - round((x - 32) / 8) * 8, y - 33) < 1.2:
                return lit(trim, 0.0)
            return lit(trim, 0.3)
        if 35 < y <= 53 and abs(x - 32) <= 21 - max(0.0, y - 44) * 0.7:
            if abs(x - 32) < 2.2 and y <= 47:
                return lit(metal, 0.35)
            # The opening for the eyes across and the mouth below them.
            if (y <= 40 and abs(x - 32) < 14) or (y > 40 and abs(x - 32) < 7):
                return None
            return lit(metal, (y - 35) / 20 + 0.2)
        return None

    return outlined(parts)


def clothes(cloth, trim):
    # A tunic laid flat: body, sleeves, a round neck and a belt.
    def parts(x, y):
        neck = math.hypot(x - 32, y - 12) < 7
        half = 13 + (y - 14) * 0.08
        if 14 <= y <= 56 and abs(x - 32) <= half and not neck:
            if 37 <= y <= 41:
                if abs(x - 32) < 3:
                    return (0.85, 0.72, 0.3, 1)
                return lit((0.35, 0.22, 0.12), 0.4)
            if abs(y - 55) < 1.2 or (y < 20 and math.hypot(x - 32, y - 12) < 8.5):
                return lit(trim, 0.2)
            return lit(cloth, (y - 14) / 42 + (x - 19) / 90)
        for side in (-1, 1):
            d, t = seg_dist(x, y, 32 + side * 13, 17, 32 + side * 25, 40)
            if d < 5.5:
                if t > 0.88:
                    return lit(trim, 0.3)
                return lit(cloth, 0.25 + t * 0.5)
        return None

    return outlined(parts)


def cuirass(metal, trim):
    # A breastplate with shoulder guards and the lames of the skirt below it.
    def parts(x, y):
        neck = math.hypot(x - 32, y - 11) < 8
        half = 16 - max(0.0, y - 20) * 0.12
        if 14 <= y <= 44 and abs(x - 32) <= half and not neck:
            if abs(x - 32) < 1.2:
                return lit(metal, 0.0)
            if abs(abs(x - 32) - half + 2.5) < 1 and y % 6 < 1.5:
                return lit(trim, 0.1)
            return lit(metal, (y - 14) / 34 + (x - 16) / 70)
        for k, top in enumerate((44, 49, 54)):
            if top < y <= top + 4 and abs(x - 32) <= 12.5 - k:
                return lit(metal, 0.35 + k * 0.15)
        for side in (-1, 1):
            if math.hypot((x - 32 - side * 17) / 10, (y - 19) / 8) < 1 and not neck:
                return lit(trim if y > 24 else metal, (y - 11) / 16)
        return None

    return outlined(parts)


ICONS = {
    "SwordIron": lambda: sword((0.62, 0.62, 0.66), (0.45, 0.4, 0.35)),
    "SwordSteel": lambda: sword((0.78, 0.8, 0.84), (0.4, 0.4, 0.45)),
    "SwordSilver": lambda: sword((0.92, 0.93, 0.96), (0.7, 0.7, 0.75)),
    "SwordElven": lambda: sword((0.7, 0.9, 0.8), (0.3, 0.55, 0.35)),
    "SwordNorgarnian": lambda: sword((0.45, 0.47, 0.55), (0.55, 0.2, 0.15)),
    "SwordArden": lambda: sword((0.85, 0.85, 0.9), (0.9, 0.72, 0.25)),
    "AxeImperial": axe,
    "MaceIron": mace,
    "ShieldWooden": lambda: shield((0.55, 0.36, 0.18), (0.4, 0.4, 0.42), (0.6, 0.6, 0.62)),
    "ShieldSteel": lambda: shield((0.6, 0.62, 0.66), (0.42, 0.43, 0.47), (0.8, 0.8, 0.82)),
    "ShieldSilver": lambda: shield((0.82, 0.84, 0.88), (0.6, 0.6, 0.65), (0.95, 0.95, 0.97)),
    "ShieldImperial": lambda: shield((0.7, 0.12, 0.1), (0.9, 0.72, 0.25), (0.9, 0.72, 0.25)),
    "ShieldElven": lambda: shield((0.25, 0.5, 0.3), (0.75, 0.8, 0.7), (0.8, 0.85, 0.7)),
    "ShieldDarksteel": lambda: shield((0.2, 0.2, 0.24), (0.4, 0.1, 0.1), (0.5, 0.5, 0.55)),
    "ShieldArden": lambda: shield((0.18, 0.3, 0.65), (0.9, 0.72, 0.25), (0.9, 0.72, 0.25)),
    "PotionRegenerateHealth50": lambda: potion((0.85, 0.1, 0.15), False),
    "PotionRegenerateHealth100": lambda: potion((0.95, 0.15, 0.4), True),
    "FoodApple": apple,
    "KeyRed": lambda: key((0.85, 0.2, 0.15)),
    "KeyYellow": lambda: key((0.95, 0.8, 0.25)),
    "KeyBlue": lambda: key((0.25, 0.45, 0.9)),
    "Arrows": arrows,
    "ArrowsSteel": lambda: arrows((0.8, 0.82, 0.86)),
    "ArrowsSilver": lambda: arrows((0.93, 0.94, 0.97)),
    "ArrowsImperial": lambda: arrows((0.9, 0.72, 0.25)),
    "ArrowsElven": lambda: arrows((0.45, 0.8, 0.55)),
    "ArrowsArden": lambda: arrows((0.3, 0.45, 0.9)),
    "BowWooden": bow,
    "QuiverSteel": lambda: quiver((0.8, 0.82, 0.86)),
    "IngredientBlueMountainFlower": lambda: flower((0.3, 0.45, 0.95)),
    "BookChronicleOfTheNorth": lambda: book((0.45, 0.12, 0.1)),
    "CapGreen": lambda: cap((0.3, 0.55, 0.25), (0.22, 0.4, 0.18)),
    "HelmetIron": lambda: helmet((0.55, 0.55, 0.58), (0.4, 0.38, 0.36)),
    "HelmetSteel": lambda: helmet((0.78, 0.8, 0.84), (0.5, 0.52, 0.56)),
    "HelmetSilver": lambda: helmet((0.92, 0.93, 0.96), (0.7, 0.7, 0.75)),
    "ClothesGreen": lambda: clothes((0.3, 0.55, 0.25), (0.75, 0.65, 0.35)),
    "ClothesRed": lambda: clothes((0.7, 0.15, 0.12), (0.85, 0.72, 0.3)),
    "ArmorIron": lambda: cuirass((0.55, 0.55, 0.58), (0.4, 0.38, 0.36)),
    "ArmorSteel": lambda: cuirass((0.78, 0.8, 0.84), (0.5, 0.52, 0.56)),
    "ArmorSilver": lambda: cuirass((0.92, 0.93, 0.96), (0.7, 0.7, 0.75)),
}


def main(out):
    os.makedirs(out, exist_ok=True)
    art.OUT = out
    for name, make in ICONS.items():
        art.write_png(name + ".png", S, S, art.render(S, S, make(), samples=2))


if __name__ == "__main__":
    args = sys.argv[1:]
    main(args[1] if args[:1] == ["--out"] else OUT)
