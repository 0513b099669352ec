#!/usr/bin/env python3
"""Draws the people and beasts of the world as layered sprite sheets under content/sprites/npc/:
bodies (each people's skin, both genders, the skeleton and the werewolf), outfits, hair,
facial hair, headwear, weapons and shields, each a sheet of the same grid, and figures.json,
the manifest the game and its content read.

Run from the repository's root: python3 tools/art/make_npc_sprites.py
(--out FOLDER writes elsewhere; names of sheets after it draw only those.)
Only the standard library is needed (the PNG writer is make_hud_art's). Every sheet is drawn
from the same skeleton of joints, frame by frame, so that stacked layers stay together; nothing
is left to chance, so a run writes the same bytes on every machine.

A sheet has one strip of frames per pose, from the top: idle, walk, attack, gethit, dead. The
figure faces the camera; its right hand is on the picture's left. To add a look, add a row to
one of the tables at the end (BODIES, OUTFITS, HAIR, FACIAL_HAIR, HEADWEAR, WEAPONS,
SHIELDS). The game's NPC outfiter finds every sheet by the name it is written under
(sprites/npc/<layer>_<look>.png), so a look the NPC record can name needs only its value in the
record's enumeration and its row in the outfiter's table (game/npc/NPCOutfiter.cpp); no NPC
prefab lists the sheets.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hud_art as art  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites", "npc")
CELL_W, CELL_H = 64, 128
FRAMES = 6
STRIPS = ["idle", "walk", "attack", "gethit", "dead"]
FPS = 10
PIXELS_PER_UNIT = 64
FOOT = 121.0  # the soles' line in a cell, from its top
SS = 2  # supersampling: cells are drawn at twice the size and averaged down
OUTLINE = (0.07, 0.055, 0.045)


# --- Drawing --------------------------------------------------------------------------------


class Cell:
    """One frame being drawn, SS times the cell's size; premultiplied colour and coverage."""

    def __init__(self):
        self.w, self.h = CELL_W * SS, CELL_H * SS
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.w * self.h)]

    def paint(self, bounds, distance, colour):
        """Covers the points whose signed distance (in cell pixels) is below 0, smoothly at the
        edge; colour(x, y) gives the colour at a point."""
        x0, y0, x1, y1 = bounds
        i0, j0 = max(0, int(x0 * SS) - 1), max(0, int(y0 * SS) - 1)
        i1, j1 = min(self.w, int(x1 * SS) + 2), min(self.h, int(y1 * SS) + 2)
        for j in range(j0, j1):
            y = (j + 0.5) / SS
            row = j * self.w
            for i in range(i0, i1):
                x = (i + 0.5) / SS
                d = distance(x, y) * SS
                if d >= 0.5:
                    continue
                a = 1.0 if d <= -0.5 else 0.5 - d
                r, g, b = colour(x, y)
                p = self.px[row + i]
                k = 1 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    def pixels(self):
        """The cell at its own size, straight alpha, with a dark line around what was drawn."""
        out = []
        for j in range(CELL_H):
            row = []
            for i in range(CELL_W):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sj in range(SS):
                    for si in range(SS):
                        p = self.px[(j * SS + sj) * self.w + i * SS + si]
                        for c in range(4):
                            acc[c] += p[c]
                n = SS * SS
                row.append([c / n for c in acc])
            out.append(row)
        lined = []
        for j in range(CELL_H):
            row = []
            for i in range(CELL_W):
                r, g, b, a = out[j][i]
                if a < 0.5 and 0 < i < CELL_W - 1 and 0 < j < CELL_H - 1:
                    near = max(out[j][i - 1][3], out[j][i + 1][3], out[j - 1][i][3], out[j + 1][i][3])
                    if near >= 0.5:
                        k = 1 - a
                        r, g, b = r + OUTLINE[0] * k, g + OUTLINE[1] * k, b + OUTLINE[2] * k
                        a = a + 0.9 * k
                # The outermost pixels stay clear, so that a cell never bleeds into the next.
                if i == 0 or j == 0 or i == CELL_W - 1 or j == CELL_H - 1:
                    r = g = b = a = 0.0
                row.append((r / a, g / a, b / a, a) if a > 1e-6 else (0, 0, 0, 0))
            lined.append(row)
        return lined


def lit(colour, bounds, strength=0.22):
    """Light from the upper left: lighter on the left and top of a shape, darker on its right."""
    x0, y0, x1, y1 = bounds
    w, h = max(1e-3, x1 - x0), max(1e-3, y1 - y0)

    def at(x, y):
        k = 1 + strength * (0.5 - (x - x0) / w) + 0.08 * (0.5 - (y - y0) / h)
        return tuple(min(1.0, c * k) for c in colour)

    return at


def capsule(cell, a, b, ra, rb, colour, strength=0.22):
    """A tapered limb from a (radius ra) to b (radius rb)."""
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9
    r = max(ra, rb)
    bounds = (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)

    def dist(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        return math.hypot(x - ax - dx * t, y - ay - dy * t) - (ra + (rb - ra) * t)

    cell.paint(bounds, dist, lit(colour, bounds, strength))


def ellipse(cell, c, rx, ry, colour, angle=0.0, strength=0.22):
    cx, cy = c
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    r = max(rx, ry)
    bounds = (cx - r, cy - r, cx + r, cy + r)

    def dist(x, y):
        u = (x - cx) * ca + (y - cy) * sa
        v = -(x - cx) * sa + (y - cy) * ca
        k = math.hypot(u / rx, v / ry)
        return (k - 1) * min(rx, ry)

    cell.paint(bounds, dist, lit(colour, bounds, strength))


def polygon(cell, points, colour, strength=0.22):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    bounds = (min(xs), min(ys), max(xs), max(ys))
    edges = list(zip(points, points[1:] + points[:1]))

    def dist(x, y):
        inside = False
        best = 1e9
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
            dx, dy = bx - ax, by - ay
            ll = dx * dx + dy * dy or 1e-9
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
            best = min(best, math.hypot(x - ax - dx * t, y - ay - dy * t))
        return -best if inside else best

    cell.paint(bounds, dist, lit(colour, bounds, strength))


def shade(colour, k):
    return tuple(max(0.0, min(1.0, c * k)) for c in colour)


def add(p, q, k=1.0):
    return (p[0] + q[0] * k, p[1] + q[1] * k)


def lerp(p, q, t):
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


# --- The skeleton every layer follows -------------------------------------------------------


class Build:
    """How a body is proportioned: half the shoulders' and the hips' width, limb thickness."""

    def __init__(self, shoulders=11.0, hips=6.0, limbs=1.0, female=False, beast=False):
        self.shoulders, self.hips, self.limbs = shoulders, hips, limbs
        self.female, self.beast = female, beast


MALE = Build()
FEMALE = Build(shoulders=9.5, hips=7.0, limbs=0.88, female=True)
BONES = Build(shoulders=10.5, hips=5.5, limbs=0.55)
BEAST = Build(shoulders=13.5, hips=7.0, limbs=1.3, beast=True)
QUADRUPED = Build(shoulders=8.0, hips=6.0, limbs=0.9, beast=True)


def pose(strip, frame, build):
    """The joints of one frame, in cell pixels from the cell's top left, and the weapon's angle
    (degrees from straight up, clockwise)."""
    sw, hw = build.shoulders, build.hips
    t = frame / FRAMES
    j = {
        "head": (32.0, 19.0), "neck": (32.0, 30.0), "chest": (32.0, 42.0), "pelvis": (32.0, 68.0),
        "rs": (32 - sw, 36.0), "ls": (32 + sw, 36.0),
        "re": (32 - sw - 3, 52.0), "le": (32 + sw + 3, 52.0),
        "rh": (32 - sw - 3, 66.0), "lh": (32 + sw + 3, 66.0),
        "rhip": (32 - hw, 70.0), "lhip": (32 + hw, 70.0),
        "rk": (32 - hw - 1, 96.0), "lk": (32 + hw + 1, 96.0),
        "rf": (32 - hw - 1, FOOT - 2), "lf": (32 + hw + 1, FOOT - 2),
        # Where a four-legged beast carries its head, low before its chest.
        "muzzle": (32.0, 60.0),
    }
    upper = ["head", "neck", "chest", "rs", "ls", "re", "le", "rh", "lh", "muzzle"]
    angle = -25.0
    if strip == "idle":
        breath = math.sin(2 * math.pi * t)
        for k in upper:
            j[k] = add(j[k], (0, 0.6 * breath))
        j["rh"] = add(j["rh"], (0, 0.6 * breath))
    elif strip == "walk":
        ph = 2 * math.pi * t
        s = math.sin(ph)
        lift_r, lift_l = max(0.0, s) * 7, max(0.0, -s) * 7
        j["rk"] = add(j["rk"], (-0.3 * lift_r, -0.6 * lift_r))
        j["rf"] = add(j["rf"], (0, -lift_r))
        j["lk"] = add(j["lk"], (0.3 * lift_l, -0.6 * lift_l))
        j["lf"] = add(j["lf"], (0, -lift_l))
        bob = -1.5 * abs(s)
        for k in upper + ["pelvis", "rhip", "lhip"]:
            j[k] = add(j[k], (0, bob))
        j["rh"] = add(j["rh"], (2 * s, -3 * s))
        j["re"] = add(j["re"], (1 * s, -1.5 * s))
        j["lh"] = add(j["lh"], (2 * s, 3 * s))
        j["le"] = add(j["le"], (1 * s, 1.5 * s))
        angle = -25 + 8 * s
    elif strip == "attack":
        hands = [(22, 44), (20, 30), (24, 28), (34, 44), (40, 62), (28, 60)]
        angles = [-70, -15, 5, 70, 125, 40]
        lean = [0, -1, -1, 2, 3, 1]
        for k in upper:
            j[k] = add(j[k], (lean[frame], 0))
        j["rh"] = hands[frame]
        mid = lerp(j["rs"], j["rh"], 0.5)
        j["re"] = add(mid, (-5, 0 if frame < 3 else 2))
        angle = angles[frame]
        # A beast's bite: the head drawn back, then thrown down at the foe.
        j["muzzle"] = add(j["muzzle"], [(0, -2), (0, -4), (0, -3), (0, 5), (0, 8), (0, 3)][frame])
    elif strip == "gethit":
        k = [0.5, 1.0, 1.0, 0.8, 0.5, 0.2][frame]
        j["head"] = add(j["head"], (3.5 * k, 1.5 * k))
        for n in ["neck", "chest", "rs", "ls", "re", "le"]:
            j[n] = add(j[n], (2 * k, 1 * k))
        j["rh"] = add(j["rh"], (-3 * k, -10 * k))
        j["re"] = add(j["re"], (-2 * k, -4 * k))
        j["lh"] = add(j["lh"], (4 * k, -12 * k))
        j["le"] = add(j["le"], (2 * k, -5 * k))
        angle = -25 - 30 * k
        j["muzzle"] = add(j["muzzle"], (3 * k, -4 * k))
    elif strip == "dead":
        squash = [0.92, 0.8, 0.64, 0.48, 0.36, 0.3][frame]
        tilt = math.radians([2, 6, 10, 14, 17, 18][frame])
        spread = 1 + (1 - squash) * 0.7
        j["rh"] = add(j["rh"], (-6 * (1 - squash), 8 * (1 - squash)))
        j["lh"] = add(j["lh"], (6 * (1 - squash), 8 * (1 - squash)))
        ct, st = math.cos(tilt), math.sin(tilt)
        for n, (x, y) in list(j.items()):
            x, y = 32 + (x - 32) * spread, FOOT - (FOOT - y) * squash
            dx, dy = x - 32, y - FOOT
            j[n] = (32 + dx * ct - dy * st, FOOT + dx * st + dy * ct)
        angle = -25 + 100 * (1 - squash)
    return j, angle


def weapon_grip(j, angle, length):
    """The point at `length` pixels from the right hand along the weapon."""
    a = math.radians(angle)
    return add(j["rh"], (math.sin(a) * length, -math.cos(a) * length))


# --- Layers ---------------------------------------------------------------------------------


def limbs(cell, j, build, colour, lower=None):
    lower = lower or colour
    k = build.limbs
    for hip, knee, foot in (("rhip", "rk", "rf"), ("lhip", "lk", "lf")):
        capsule(cell, j[hip], j[knee], 5.2 * k, 4.4 * k, lower)
        capsule(cell, j[knee], j[foot], 4.4 * k, 3.4 * k, lower)
    for sh, el, ha in (("rs", "re", "rh"), ("ls", "le", "lh")):
        capsule(cell, j[sh], j[el], 4.2 * k, 3.6 * k, colour)
        capsule(cell, j[el], j[ha], 3.6 * k, 3.0 * k, colour)


def torso_outline(j, build, widen=0.0):
    hw = build.hips
    waist = lerp(j["chest"], j["pelvis"], 0.55)
    w = 2.0 if build.female else 0.0
    return [add(j["rs"], (-2 - widen, -3)), add(j["ls"], (2 + widen, -3)),
            add(waist, (build.shoulders - 3 - w + widen, 0)), add(j["lhip"], (3 + widen, 3)),
            add(j["rhip"], (-3 - widen, 3)), add(waist, (-build.shoulders + 3 + w - widen, 0))]


def draw_person(skin, build, eyes=(0.12, 0.1, 0.1)):
    def draw(cell, j, angle):
        limbs(cell, j, build, skin)
        for foot in ("rf", "lf"):
            ellipse(cell, add(j[foot], (0, 1.5)), 4.0, 2.5, shade(skin, 0.9))
        for hand in ("rh", "lh"):
            ellipse(cell, j[hand], 3.3, 3.3, skin)
        polygon(cell, torso_outline(j, build), skin)
        # Plain underclothes, so that a figure with no outfit is still decent.
        under = (0.78, 0.72, 0.6)
        polygon(cell, [add(j["rhip"], (-3.5, -4)), add(j["lhip"], (3.5, -4)),
                       add(j["lhip"], (3, 6)), add(j["pelvis"], (0, 9)), add(j["rhip"], (-3, 6))], under)
        if build.female:
            polygon(cell, [add(j["rs"], (-1, 5)), add(j["ls"], (1, 5)), add(j["ls"], (0, 13)),
                           add(j["rs"], (0, 13))], under)
        capsule(cell, j["neck"], lerp(j["neck"], j["chest"], 0.3), 3.2, 3.6, skin)
        head(cell, j, skin, eyes, build)

    return draw


def head(cell, j, skin, eyes, build):
    hx, hy = j["head"]
    ellipse(cell, (hx, hy), 8.2 if not build.female else 7.6, 9.2, skin)
    ellipse(cell, (hx - 8, hy + 1), 1.6, 2.6, shade(skin, 0.92))
    ellipse(cell, (hx + 8, hy + 1), 1.6, 2.6, shade(skin, 0.85))
    for dx in (-3.2, 3.2):
        ellipse(cell, (hx + dx, hy + 0.5), 1.3, 1.1, eyes, strength=0)
    capsule(cell, (hx - 2.2, hy + 5.6), (hx + 2.2, hy + 5.6), 0.6, 0.6, shade(skin, 0.6), strength=0)
    capsule(cell, (hx, hy + 1.5), (hx + 0.6, hy + 3.4), 0.8, 0.9, shade(skin, 0.85), strength=0)


def draw_skeleton(cell, j, angle):
    bone = (0.86, 0.83, 0.72)
    dark = (0.2, 0.17, 0.14)
    limbs(cell, j, BONES, bone)
    for n in ("re", "le", "rk", "lk"):
        ellipse(cell, j[n], 2.6, 2.6, bone)
    for hand in ("rh", "lh"):
        ellipse(cell, j[hand], 2.6, 3.0, bone)
    for foot in ("rf", "lf"):
        ellipse(cell, add(j[foot], (0, 1.5)), 3.6, 2.0, bone)
    capsule(cell, j["neck"], j["pelvis"], 2.2, 2.2, bone)
    # The ribs: curved pairs down the chest, a pelvis bowl under them.
    top, bottom = add(j["rs"], (1, 2))[1], lerp(j["chest"], j["pelvis"], 0.45)[1]
    for k in range(5):
        y = top + (bottom - top) * k / 4
        cx = lerp(j["neck"], j["pelvis"], (y - j["neck"][1]) / max(1e-3, j["pelvis"][1] - j["neck"][1]))[0]
        wide = 8.5 - k * 0.8
        capsule(cell, (cx - wide, y + 2), (cx, y), 1.2, 1.2, bone)
        capsule(cell, (cx, y), (cx + wide, y + 2), 1.2, 1.2, bone)
    capsule(cell, j["rs"], j["ls"], 1.6, 1.6, bone)
    polygon(cell, [add(j["rhip"], (-3, -3)), add(j["lhip"], (3, -3)), add(j["pelvis"], (0, 7))], bone)
    hx, hy = j["head"]
    ellipse(cell, (hx, hy - 1), 7.8, 8.2, bone)
    ellipse(cell, (hx, hy + 6), 4.6, 3.4, bone)
    for dx in (-3.2, 3.2):
        ellipse(cell, (hx + dx, hy), 2.3, 2.5, dark, strength=0)
    polygon(cell, [(hx - 1, hy + 4), (hx + 1, hy + 4), (hx, hy + 2)], dark, strength=0)
    for dx in (-2.4, -0.8, 0.8, 2.4):
        capsule(cell, (hx + dx, hy + 6.4), (hx + dx, hy + 8), 0.35, 0.35, dark, strength=0)


def draw_beast(fur, belly, eyes, horns=False):
    """An upright beast: heavy limbs, claws, a snout, and ears or horns."""
    claw = (0.92, 0.88, 0.8)

    def draw(cell, j, angle):
        limbs(cell, j, BEAST, fur)
        for hand in ("rh", "lh"):
            ellipse(cell, j[hand], 4.6, 4.2, fur)
            for dx in (-2.5, 0, 2.5):
                capsule(cell, add(j[hand], (dx, 2)), add(j[hand], (dx * 1.2, 6)), 0.9, 0.4, claw)
        for foot in ("rf", "lf"):
            ellipse(cell, add(j[foot], (0, 1)), 5.2, 3.0, fur)
        polygon(cell, torso_outline(j, BEAST, widen=1.5), fur)
        polygon(cell, [add(j["chest"], (-6, -2)), add(j["chest"], (6, -2)), add(j["pelvis"], (4, -4)),
                       add(j["pelvis"], (-4, -4))], belly)
        capsule(cell, j["neck"], j["chest"], 6.5, 7.5, fur)
        hx, hy = j["head"]
        for dx in (-6, 6):
            if horns:
                capsule(cell, (hx + dx * 0.9, hy - 5), (hx + dx * 1.7, hy - 14), 2.0, 0.8, claw)
            else:
                polygon(cell, [(hx + dx - 3, hy - 4), (hx + dx + 3, hy - 4), (hx + dx * 1.3, hy - 15)], fur)
        ellipse(cell, (hx, hy), 8.5, 8.0, fur)
        ellipse(cell, (hx, hy + 6), 4.5, 4.0, belly)
        ellipse(cell, (hx, hy + 4), 1.8, 1.3, (0.08, 0.06, 0.05), strength=0)
        for dx in (-3.5, 3.5):
            ellipse(cell, (hx + dx, hy - 1.5), 1.5, 1.0, eyes, strength=0)
        for dx in (-2, 2):
            polygon(cell, [(hx + dx - 0.9, hy + 8), (hx + dx + 0.9, hy + 8), (hx + dx, hy + 10.5)], claw,
                    strength=0)

    return draw


def draw_quadruped(coat, belly, neck=0.0, antlers=False, ears=(4.0, 7.0)):
    """A beast on four legs seen from the front: its head before its chest, its front legs under
    the chest's sides and the hind legs behind, a little darker. `neck` raises the head."""

    def draw(cell, j, angle):
        k = QUADRUPED.limbs
        chest = add(j["pelvis"], (0, 9))
        hind = shade(coat, 0.7)
        for side, foot in ((-1, "rf"), (1, "lf")):
            capsule(cell, add(chest, (side * 3.5, 2)), add(lerp(j[foot], chest, 0.1), (-side * 3, -3)),
                    3.4 * k, 2.4 * k, hind)
        ellipse(cell, chest, 12.0, 11.0, coat)
        ellipse(cell, add(chest, (0, 3)), 6.0, 7.0, belly)
        for side, knee, foot in ((-1, "rk", "rf"), (1, "lk", "lf")):
            capsule(cell, add(chest, (side * 7, 4)), j[knee], 4.2 * k, 3.2 * k, coat)
            capsule(cell, j[knee], j[foot], 3.2 * k, 2.5 * k, coat)
            ellipse(cell, add(j[foot], (0, 1.5)), 3.2, 2.0, shade(coat, 0.45))
        mx, my = add(j["muzzle"], (0, -neck))
        if neck:
            capsule(cell, chest, (mx, my + 4), 5.5, 4.0, coat)
        ew, eh = ears
        for side in (-1, 1):
            if antlers:
                base = (mx + side * 4, my - 6)
                tip = (mx + side * 12, my - 20)
                capsule(cell, base, tip, 1.1, 0.7, (0.85, 0.78, 0.62))
                capsule(cell, lerp(base, tip, 0.5), (mx + side * 6, my - 20), 0.9, 0.5, (0.85, 0.78, 0.62))
            polygon(cell, [(mx + side * 4, my - 4), (mx + side * (4 + ew), my - 4 - eh * 0.3),
                           (mx + side * (3 + ew * 0.8), my - 4 - eh)], coat)
        ellipse(cell, (mx, my), 6.5, 6.0, coat)
        ellipse(cell, (mx, my + 4.5), 3.6, 3.4, belly)
        ellipse(cell, (mx, my + 4), 1.5, 1.1, (0.08, 0.06, 0.05), strength=0)
        for dx in (-3, 3):
            ellipse(cell, (mx + dx, my - 1), 1.2, 1.0, (0.1, 0.08, 0.05), strength=0)

    return draw


# Outfits: the cloth of the body, sleeves and legs; armour adds plates.


def outfit(cloth, trim, legs=(0.3, 0.25, 0.2), boots=(0.24, 0.16, 0.1), hem=84.0, sleeves=True,
           metal=False, belt=(0.28, 0.18, 0.1), fur=False):
    def draw(cell, j, angle, build):
        k = build.limbs
        for hip, knee, foot in (("rhip", "rk", "rf"), ("lhip", "lk", "lf")):
            capsule(cell, j[hip], j[knee], 5.9 * k, 5.0 * k, legs)
            capsule(cell, j[knee], lerp(j[knee], j[foot], 0.8), 5.0 * k, 4.2 * k, legs)
            if metal:
                capsule(cell, lerp(j[knee], j[foot], 0.1), lerp(j[knee], j[foot], 0.7), 4.8 * k, 4.2 * k,
                        shade(cloth, 0.95))
            capsule(cell, lerp(j[knee], j[foot], 0.75), j[foot], 4.6 * k, 4.2 * k, boots)
            ellipse(cell, add(j[foot], (0, 1.5)), 4.8, 2.9, boots)
        # The skirt of the garment hangs from the hips to its hem, squashed with the body.
        drop = (hem - 70) / (FOOT - 70)
        rhem = lerp(j["rhip"], j["rf"], drop)
        lhem = lerp(j["lhip"], j["lf"], drop)
        flare = 3 + 7 * drop
        polygon(cell, [add(j["rhip"], (-3.5, -2)), add(j["lhip"], (3.5, -2)), add(lhem, (flare, 0)),
                       add(lerp(rhem, lhem, 0.5), (0, 1)), add(rhem, (-flare, 0))], cloth)
        polygon(cell, torso_outline(j, build, widen=1.2), cloth)
        if metal:
            for t in (0.35, 0.55, 0.75):
                a = lerp(j["rs"], j["rhip"], t)
                b = lerp(j["ls"], j["lhip"], t)
                capsule(cell, add(a, (-1, 0)), add(b, (1, 0)), 0.5, 0.5, shade(cloth, 0.65), strength=0)
        else:
            capsule(cell, add(j["neck"], (-4, 5)), lerp(j["chest"], j["pelvis"], 0.4), 0.7, 0.7, trim, strength=0)
            capsule(cell, add(j["neck"], (4, 5)), lerp(j["chest"], j["pelvis"], 0.4), 0.7, 0.7, trim, strength=0)
        capsule(cell, add(j["rhip"], (-4, -3)), add(j["lhip"], (4, -3)), 1.6, 1.6, belt)
        ellipse(cell, lerp(add(j["rhip"], (0, -3)), add(j["lhip"], (0, -3)), 0.5), 1.8, 1.6, (0.8, 0.66, 0.3))
        if sleeves:
            for sh, el, ha in (("rs", "re", "rh"), ("ls", "le", "lh")):
                capsule(cell, j[sh], j[el], 5.2 * k, 4.5 * k, cloth)
                capsule(cell, j[el], lerp(j[el], j[ha], 0.75), 4.5 * k, 4.0 * k, cloth if not metal else trim)
                if metal:
                    ellipse(cell, add(j[sh], (0, -1)), 5.8, 4.6, shade(cloth, 1.08))
        capsule(cell, add(j["rs"], (2, -3)), add(j["ls"], (-2, -3)), 2.0, 2.0, trim)
        if fur:
            capsule(cell, add(j["rs"], (-1, -2)), add(j["ls"], (1, -2)), 4.0, 4.0, (0.62, 0.52, 0.4))

    return draw


def hair(style):
    light = (0.92, 0.92, 0.92)

    def draw(cell, j, angle, build):
        hx, hy = j["head"]
        if style == "bald":
            # A shaven head: the sheet is left clear, so the body's scalp shows.
            return
        if style in ("long", "ponytail", "twisted"):
            # Locks down both sides of the face to the shoulders, the face left clear.
            for side in (-1, 1):
                polygon(cell, [(hx + side * 6.5, hy - 3), (hx + side * 10, hy - 2),
                               (hx + side * 10.5, hy + 17), (hx + side * 6.5, hy + 15),
                               (hx + side * 8, hy + 4)], light)
                if style == "twisted":
                    for k in range(4):
                        ellipse(cell, (hx + side * 8.8, hy + 1 + k * 4.5), 2.0, 2.2, shade(light, 0.9))
        if style == "cleantop":
            # The crown shaved, the sides kept.
            for side in (-1, 1):
                polygon(cell, [(hx + side * 9, hy + 2), (hx + side * 8.5, hy - 6), (hx + side * 6, hy - 7),
                               (hx + side * 6.5, hy + 1)], light)
            return
        cap = [(hx - 9, hy + 1), (hx - 8.5, hy - 6), (hx - 4, hy - 10.5), (hx + 4, hy - 10.5),
               (hx + 8.5, hy - 6), (hx + 9, hy + 1), (hx + 6, hy - 4), (hx - 6, hy - 4)]
        if style == "topfuzz":
            for k in range(7):
                ellipse(cell, (hx - 7 + k * 2.3, hy - 8 + abs(k - 3) * 0.8), 2.4, 2.4, light)
            return
        polygon(cell, cap, light)
        if style == "short":
            for dx in (-5, -1, 3):
                polygon(cell, [(hx + dx, hy - 5), (hx + dx + 3, hy - 5), (hx + dx + 1.5, hy - 2)], light)
        elif style == "bun":
            ellipse(cell, (hx, hy - 12), 4.2, 3.6, light)
        elif style == "ponytail":
            capsule(cell, (hx + 7, hy - 6), (hx + 12, hy + 14), 2.6, 1.6, light)
        elif style == "stylized":
            polygon(cell, [(hx - 8, hy - 7), (hx + 2, hy - 16), (hx + 9, hy - 6)], light)

    return draw


def facial_hair(style):
    light = (0.92, 0.92, 0.92)

    def draw(cell, j, angle, build):
        hx, hy = j["head"]
        if style in ("moustache", "bigMoustache", "moustacheSideburns", "beard", "longBeard", "goatee"):
            wide, thick = (4.5, 1.2) if style != "bigMoustache" else (6.5, 1.8)
            capsule(cell, (hx - wide, hy + 5.2), (hx, hy + 4.2), thick * 0.7, thick, light)
            capsule(cell, (hx, hy + 4.2), (hx + wide, hy + 5.2), thick, thick * 0.7, light)
        if style in ("sideburns", "moustacheSideburns", "beard", "longBeard"):
            for side in (-1, 1):
                polygon(cell, [(hx + side * 7.8, hy - 2), (hx + side * 8.6, hy - 1), (hx + side * 8.2, hy + 6),
                               (hx + side * 6.4, hy + 5)], light)
        if style in ("beard", "longBeard"):
            length = 12 if style == "beard" else 20
            polygon(cell, [(hx - 8, hy + 3), (hx - 4, hy + 7), (hx + 4, hy + 7), (hx + 8, hy + 3),
                           (hx + 6, hy + length - 4), (hx, hy + length), (hx - 6, hy + length - 4)], light)
        if style in ("goatee", "lowerGoatee"):
            top = 6.6 if style == "goatee" else 7.4
            polygon(cell, [(hx - 2.6, hy + top), (hx + 2.6, hy + top), (hx + 1.6, hy + 12), (hx - 1.6, hy + 12)],
                    light)

    return draw


def headwear(kind, colour, trim=(0.75, 0.62, 0.3)):
    def draw(cell, j, angle, build):
        hx, hy = j["head"]
        if kind == "helm":
            polygon(cell, [(hx - 9.5, hy + 3), (hx - 9.5, hy - 5), (hx - 5, hy - 10.5), (hx + 5, hy - 10.5),
                           (hx + 9.5, hy - 5), (hx + 9.5, hy + 3), (hx + 6.5, hy + 3), (hx + 6.5, hy - 2),
                           (hx - 6.5, hy - 2), (hx - 6.5, hy + 3)], colour)
            capsule(cell, (hx - 9.5, hy - 2.5), (hx + 9.5, hy - 2.5), 1.2, 1.2, shade(colour, 0.75))
            polygon(cell, [(hx - 1.4, hy - 2), (hx + 1.4, hy - 2), (hx + 1, hy + 5), (hx - 1, hy + 5)],
                    shade(colour, 0.9))
        elif kind == "hat":
            ellipse(cell, (hx, hy - 5.5), 12.5, 2.6, colour)
            polygon(cell, [(hx - 7, hy - 6), (hx - 5, hy - 14), (hx + 5, hy - 14), (hx + 7, hy - 6)], colour)
            capsule(cell, (hx - 6.8, hy - 7.5), (hx + 6.8, hy - 7.5), 1.1, 1.1, trim)
        elif kind == "cap":
            ellipse(cell, (hx, hy - 6), 9.8, 6.5, colour)
            capsule(cell, (hx - 10, hy - 3), (hx + 10, hy - 3), 2.6, 2.6, shade(colour, 1.2))
        elif kind == "eyepatch":
            capsule(cell, (hx - 8.5, hy - 3.5), (hx + 8.5, hy + 0.5), 0.6, 0.6, colour, strength=0)
            ellipse(cell, (hx + 3.2, hy + 0.5), 2.4, 2.1, colour, strength=0.1)
        elif kind == "feathered":
            ellipse(cell, (hx, hy - 6), 10.5, 2.4, colour)
            ellipse(cell, (hx, hy - 8.5), 7.2, 4.4, colour)
            capsule(cell, (hx + 4, hy - 8), (hx + 13, hy - 20), 1.6, 0.6, trim)
        elif kind == "mitre":
            polygon(cell, [(hx - 8, hy - 4), (hx - 7, hy - 13), (hx, hy - 19), (hx + 7, hy - 13), (hx + 8, hy - 4)],
                    colour)
            capsule(cell, (hx, hy - 17), (hx, hy - 5), 0.9, 0.9, trim)
            capsule(cell, (hx - 7.5, hy - 5), (hx + 7.5, hy - 5), 1.3, 1.3, trim)
        elif kind == "hood":
            polygon(cell, [(hx - 11, hy + 12), (hx - 11, hy - 3), (hx - 6, hy - 12), (hx + 6, hy - 12),
                           (hx + 11, hy - 3), (hx + 11, hy + 12), (hx + 7.5, hy + 8), (hx + 7.5, hy - 4),
                           (hx - 7.5, hy - 4), (hx - 7.5, hy + 8)], colour)

    return draw


def weapon(kind, metal=(0.74, 0.76, 0.8), grip=(0.35, 0.22, 0.12)):
    def draw(cell, j, angle, build):
        hand = j["rh"]
        if kind == "bow":
            # Held upright in the right hand; the string is drawn back on the attack.
            top, bottom = add(hand, (-3, -17)), add(hand, (-3, 17))
            steps = 8
            pts = [(hand[0] - 3 - 7 * math.sin(math.pi * k / steps), top[1] + (bottom[1] - top[1]) * k / steps)
                   for k in range(steps + 1)]
            for a, b in zip(pts, pts[1:]):
                capsule(cell, a, b, 1.3, 1.3, metal)
            pull = 5.0 if angle > 30 else 0.0
            mid = (hand[0] - 3 + pull, hand[1])
            capsule(cell, pts[0], mid, 0.35, 0.35, (0.9, 0.88, 0.8), strength=0)
            capsule(cell, mid, pts[-1], 0.35, 0.35, (0.9, 0.88, 0.8), strength=0)
            ellipse(cell, hand, 2.2, 2.6, grip)
            return
        base = weapon_grip(j, angle, -5)
        guard = weapon_grip(j, angle, 2.5)
        capsule(cell, base, guard, 1.5, 1.5, grip)
        a = math.radians(angle)
        across = (math.cos(a), math.sin(a))
        if kind == "sword":
            capsule(cell, add(guard, across, -5), add(guard, across, 5), 1.2, 1.2, (0.6, 0.5, 0.3))
            root, tip = weapon_grip(j, angle, 3.5), weapon_grip(j, angle, 31)
            near = weapon_grip(j, angle, 27)
            polygon(cell, [add(root, across, -2), add(root, across, 2), add(near, across, 1.8), tip,
                           add(near, across, -1.8)], metal, strength=0.35)
            capsule(cell, root, near, 0.35, 0.35, shade(metal, 0.8), strength=0)
        elif kind == "mace":
            top = weapon_grip(j, angle, 22)
            capsule(cell, guard, top, 1.3, 1.3, shade(grip, 1.2))
            for k in range(6):
                ang = k * math.pi / 3
                capsule(cell, top, add(top, (math.cos(ang) * 6.5, math.sin(ang) * 6.5)), 1.6, 0.7,
                        shade(metal, 0.85))
            ellipse(cell, top, 4.4, 4.4, metal, strength=0.35)
        elif kind == "axe":
            top = weapon_grip(j, angle, 26)
            capsule(cell, guard, top, 1.4, 1.2, shade(grip, 1.2))
            blade0, blade1 = weapon_grip(j, angle, 16), weapon_grip(j, angle, 25)
            polygon(cell, [blade0, blade1, add(weapon_grip(j, angle, 29), across, -9),
                           add(weapon_grip(j, angle, 12), across, -9)], metal, strength=0.35)

    return draw


def shield(kind, face, rim=(0.55, 0.56, 0.6), boss=(0.7, 0.7, 0.72)):
    def draw(cell, j, angle, build):
        c = lerp(j["le"], j["lh"], 0.5)
        c = add(c, (1.5, 0))
        if kind == "torch":
            # Held up in the left hand; the flame leans and flickers with the hand's swing.
            hand = j["lh"]
            top = add(hand, (1.5, -15))
            capsule(cell, add(hand, (-0.5, 4)), top, 1.3, 1.7, face)
            sway = math.sin(hand[0] * 1.7 + hand[1] * 0.9)
            ellipse(cell, add(top, (0.6 * sway, -3.5)), 3.4, 5.2, (0.95, 0.45, 0.1), strength=0)
            ellipse(cell, add(top, (0.3 * sway, -2.5)), 1.9, 3.2, (1.0, 0.85, 0.35), strength=0)
            return
        if kind == "round":
            ellipse(cell, c, 11.5, 11.5, rim)
            ellipse(cell, c, 10.0, 10.0, face)
            for dx in (-5, 0, 5):
                capsule(cell, (c[0] + dx, c[1] - 9), (c[0] + dx, c[1] + 9), 0.35, 0.35,
                        shade(face, 0.7), strength=0)
            ellipse(cell, c, 3.2, 3.2, boss, strength=0.4)
        else:
            pts = [(c[0] - 10, c[1] - 13), (c[0] + 10, c[1] - 13), (c[0] + 10, c[1] + 1),
                   (c[0], c[1] + 15), (c[0] - 10, c[1] + 1)]
            polygon(cell, [(x + (x - c[0]) * 0.12, y + (y - c[1]) * 0.1) for x, y in pts], rim)
            polygon(cell, pts, face, strength=0.3)
            capsule(cell, (c[0], c[1] - 11), (c[0], c[1] + 11), 1.2, 1.2, shade(face, 1.25))
            capsule(cell, (c[0] - 8, c[1] - 4), (c[0] + 8, c[1] - 4), 1.2, 1.2, shade(face, 1.25))

    return draw


# --- The tables: one row per look -----------------------------------------------------------

SKIN = {
    "elinian": (0.93, 0.76, 0.63),
    "arian": (0.82, 0.64, 0.46),
    "sintarian": (0.72, 0.52, 0.36),
    "elevirian": (0.9, 0.82, 0.78),
    "koronian": (0.46, 0.32, 0.22),
}

# name: (build the clothes follow, how to draw it)
BODIES = {}
for people, skin in SKIN.items():
    BODIES[people] = (MALE, draw_person(skin, MALE))
    BODIES[people + "F"] = (FEMALE, draw_person(skin, FEMALE, eyes=(0.15, 0.25, 0.35)))
BODIES["skeleton"] = (BONES, draw_skeleton)
BODIES["werewolf"] = (BEAST, draw_beast((0.33, 0.29, 0.26), (0.5, 0.44, 0.38), (0.95, 0.75, 0.2)))
BODIES["bauk"] = (BEAST, draw_beast((0.2, 0.16, 0.13), (0.36, 0.3, 0.24), (0.85, 0.2, 0.1), horns=True))
BODIES["wolf"] = (QUADRUPED, draw_quadruped((0.45, 0.43, 0.42), (0.78, 0.75, 0.7)))
BODIES["deer"] = (QUADRUPED, draw_quadruped((0.6, 0.4, 0.22), (0.88, 0.8, 0.68), neck=22, antlers=True,
                                            ears=(5.0, 4.0)))

OUTFITS = {
    "gambesonGreen": outfit((0.3, 0.42, 0.22), (0.2, 0.28, 0.14)),
    "gambesonRed": outfit((0.58, 0.16, 0.12), (0.36, 0.1, 0.08)),
    "furClothes": outfit((0.45, 0.33, 0.22), (0.3, 0.22, 0.14), fur=True),
    "coatDark": outfit((0.2, 0.19, 0.2), (0.45, 0.1, 0.1), legs=(0.16, 0.15, 0.15), hem=92),
    "robeBlue": outfit((0.2, 0.3, 0.6), (0.8, 0.68, 0.3), hem=118),
    "inkeeperGarment": outfit((0.55, 0.45, 0.32), (0.85, 0.82, 0.74), legs=(0.34, 0.28, 0.2), hem=88),
    "armorIron": outfit((0.5, 0.52, 0.55), (0.36, 0.37, 0.4), legs=(0.3, 0.3, 0.32), metal=True),
    "armorSteel": outfit((0.68, 0.7, 0.74), (0.45, 0.47, 0.5), legs=(0.32, 0.32, 0.35), metal=True),
    "dressBrown": outfit((0.45, 0.3, 0.18), (0.75, 0.65, 0.45), hem=118, belt=(0.6, 0.5, 0.3)),
    "dressBlue": outfit((0.25, 0.35, 0.62), (0.85, 0.82, 0.7), hem=118, belt=(0.6, 0.5, 0.3)),
    "dressGreen": outfit((0.27, 0.45, 0.27), (0.85, 0.8, 0.6), hem=118, belt=(0.6, 0.5, 0.3)),
    "robePriest": outfit((0.85, 0.83, 0.76), (0.75, 0.6, 0.25), hem=118, belt=(0.75, 0.6, 0.25)),
    "armorSilver": outfit((0.8, 0.82, 0.86), (0.6, 0.62, 0.66), legs=(0.4, 0.4, 0.44), metal=True),
    "robeLungum": outfit((0.5, 0.16, 0.12), (0.85, 0.7, 0.35), hem=118),
    "robeSinta": outfit((0.62, 0.52, 0.22), (0.35, 0.2, 0.1), hem=118),
    "armorImperial": outfit((0.78, 0.64, 0.32), (0.55, 0.15, 0.12), legs=(0.4, 0.32, 0.2), metal=True),
    "armorElven": outfit((0.68, 0.82, 0.72), (0.45, 0.6, 0.5), legs=(0.35, 0.42, 0.36), metal=True),
    "armorArden": outfit((0.72, 0.45, 0.3), (0.5, 0.3, 0.2), legs=(0.36, 0.26, 0.2), metal=True),
    "armorNorgarian": outfit((0.52, 0.62, 0.76), (0.35, 0.42, 0.55), legs=(0.3, 0.34, 0.4), metal=True),
    "armorDarkSteel": outfit((0.3, 0.3, 0.36), (0.55, 0.12, 0.12), legs=(0.18, 0.18, 0.22), metal=True),
    "armorChronicler": outfit((0.36, 0.3, 0.42), (0.8, 0.68, 0.35), legs=(0.22, 0.2, 0.26), metal=True),
}

HAIR = {
    "baldHair": hair("bald"),
    "shortHair": hair("short"),
    "longHair": hair("long"),
    "cleantop": hair("cleantop"),
    "topfuzz": hair("topfuzz"),
    "twistedHair": hair("twisted"),
    "bunHair": hair("bun"),
    "stylizedHair": hair("stylized"),
    "ponytailHair": hair("ponytail"),
}

# Drawn white like the hair, for the hair colour to tint.
FACIAL_HAIR = {
    "goatee": facial_hair("goatee"),
    "beard": facial_hair("beard"),
    "longBeard": facial_hair("longBeard"),
    "smallMoustache": facial_hair("moustache"),
    "bigMoustache": facial_hair("bigMoustache"),
    "moustacheNSideburns": facial_hair("moustacheSideburns"),
    "sideburns": facial_hair("sideburns"),
    "lowerGoatee": facial_hair("lowerGoatee"),
}

# The metals of the gear, by the names the weapons', shields' and helmets' records use.
METALS = {
    "Iron": (0.56, 0.58, 0.62),
    "Silver": (0.86, 0.87, 0.9),
    "Steel": (0.74, 0.76, 0.8),
    "Imperial": (0.8, 0.66, 0.34),
    "Elven": (0.7, 0.84, 0.74),
    "Arden": (0.74, 0.46, 0.3),
    "Darksteel": (0.3, 0.3, 0.36),
    "Norgarnian": (0.52, 0.62, 0.76),
}

HEADWEAR = {
    "hatGreen": headwear("hat", (0.28, 0.4, 0.2)),
    "furCap": headwear("cap", (0.42, 0.3, 0.2)),
    "featheraGreen": headwear("feathered", (0.25, 0.42, 0.22), trim=(0.85, 0.2, 0.15)),
    "featheraBlue": headwear("feathered", (0.2, 0.3, 0.58), trim=(0.95, 0.9, 0.8)),
    "eyepatch": headwear("eyepatch", (0.1, 0.08, 0.07)),
    "hoodLungum": headwear("hood", (0.45, 0.15, 0.12)),
    "hatPriest": headwear("mitre", (0.9, 0.88, 0.8)),
    "hoodPriest": headwear("hood", (0.14, 0.13, 0.15)),
    "helmIron": headwear("helm", METALS["Iron"]),
    "helmSteel": headwear("helm", METALS["Steel"]),
    "helmSilver": headwear("helm", METALS["Silver"]),
    "helmImperial": headwear("helm", METALS["Imperial"]),
    "helmElven": headwear("helm", METALS["Elven"]),
    "helmArden": headwear("helm", METALS["Arden"]),
    "helmDarkSteel": headwear("helm", METALS["Darksteel"]),
    "helmNorgarnian": headwear("helm", METALS["Norgarnian"]),
    "helmChronicler": headwear("helm", (0.36, 0.3, 0.42)),
}

# Keyed by the weapon's and shield's names as the game's records give them.
WEAPONS = {}
for _kind in ("Sword", "Mace", "Axe"):
    for _metal, _colour in METALS.items():
        WEAPONS[_kind + _metal] = weapon(_kind.lower(), metal=_colour)
WEAPONS["BowWooden"] = weapon("bow", metal=(0.5, 0.33, 0.16))
for _metal in ("Silver", "Steel", "Imperial", "Elven", "Arden"):
    WEAPONS["Bow" + _metal] = weapon("bow", metal=METALS[_metal])

SHIELDS = {"ShieldWooden": shield("round", (0.5, 0.33, 0.17))}
for _metal in ("Silver", "Steel", "Imperial", "Elven", "Arden", "Darksteel"):
    _colour = METALS[_metal]
    SHIELDS["Shield" + _metal] = shield("heater", _colour, rim=shade(_colour, 0.7))
SHIELDS["MiscTorch"] = shield("torch", (0.4, 0.26, 0.13))

LAYERS = [("body", BODIES), ("outfit", OUTFITS), ("hair", HAIR), ("facialHair", FACIAL_HAIR),
          ("headwear", HEADWEAR),
          ("weapon", WEAPONS), ("shield", SHIELDS)]


def sheet(draw_frame, build):
    """Every cell of a sheet, in rows of pixels from the top."""
    rows = [[] for _ in range(CELL_H * len(STRIPS))]
    for s, strip in enumerate(STRIPS):
        for f in range(FRAMES):
            j, angle = pose(strip, f, build)
            cell = Cell()
            draw_frame(cell, j, angle)
            for y, line in enumerate(cell.pixels()):
                rows[s * CELL_H + y].extend(line)
    return rows


def main(out, only=None):
    os.makedirs(out, exist_ok=True)
    manifest = {
        "cellSize": [CELL_W, CELL_H],
        "framesPerStrip": FRAMES,
        "framesPerSecond": FPS,
        "strips": STRIPS,
        "pixelsPerUnit": PIXELS_PER_UNIT,
        "pivot": [0.5, round((CELL_H - FOOT) / CELL_H, 4)],
        "layers": {},
    }
    for kind, table in LAYERS:
        manifest["layers"][kind] = {}
        for name, entry in table.items():
            file = f"{kind}_{name}.png"
            manifest["layers"][kind][name] = "sprites/npc/" + file
            if only and file not in only:
                continue
            if kind == "body":
                build, draw = entry
                rows = sheet(lambda c, j, a, draw=draw: draw(c, j, a), build)
            else:
                # Clothes and gear are drawn on the common man's frame; bodies of other builds
                # wear them a touch loose or tight.
                rows = sheet(lambda c, j, a, entry=entry: entry(c, j, a, MALE), MALE)
            art.OUT = out
            art.write_png(file, CELL_W * FRAMES, CELL_H * len(STRIPS), rows)
            print("wrote", file)
    with open(os.path.join(out, "figures.json"), "w") as f:
        json.dump(manifest, f, indent=2, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    # make_npc_sprites.py [--out FOLDER] [SHEET.png ...]: only the sheets named, when any are.
    args = sys.argv[1:]
    out = OUT
    if args[:1] == ["--out"]:
        out, args = args[1], args[2:]
    main(out, set(args) or None)
