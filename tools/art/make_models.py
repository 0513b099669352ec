#!/usr/bin/env python3
"""Writes the game's models: the courtyard's stone urn, a profile curve revolved about the
upright axis, with smooth normals and texture coordinates, as content/models/urn.obj and urn.mtl.

Run from the repository's root: python3 tools/art/make_models.py
Only the standard library is needed.
"""

import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "models")

# The urn's outline from the middle of its foot, up its side, over the lip and down into the
# mouth: (radius, height) in metres. A ring of a zero radius closes the shape at either end.
URN_PROFILE = [
    (0.00, 0.00), (0.30, 0.00), (0.32, 0.05), (0.22, 0.12), (0.18, 0.20), (0.30, 0.40),
    (0.40, 0.60), (0.42, 0.75), (0.36, 0.92), (0.26, 1.00), (0.24, 1.05), (0.32, 1.10),
    (0.34, 1.16), (0.28, 1.18), (0.22, 1.12), (0.00, 1.10),
]
SEGMENTS = 28
# The texture runs twice around and one and a half times per metre of height, so the stone's
# blocks keep about their size on the wall beside it.
U_TURNS = 2
V_PER_METRE = 1.5


def profile_normals(profile):
    """Normals of the outline in the (radius, height) plane. At each point the outward normals
    of the two edges that meet there are summed unnormalised, so the longer edge leads: the
    wide foot stays flat while its short rim still rounds."""
    normals = []
    for i in range(len(profile)):
        nr, ny = 0.0, 0.0
        for a, b in ((i - 1, i), (i, i + 1)):
            if a < 0 or b >= len(profile):
                continue
            dr = profile[b][0] - profile[a][0]
            dy = profile[b][1] - profile[a][1]
            nr += dy
            ny -= dr
        length = math.hypot(nr, ny) or 1.0
        normals.append((nr / length, ny / length))
    return normals


def lathe(profile, segments):
    """Revolves the outline: one ring of segments + 1 vertices per outline point (the last
    repeats the first with the last u, so the texture has a seam rather than a smear) and a quad
    between each pair of rings."""
    normals = profile_normals(profile)
    positions, uvs, vertex_normals = [], [], []
    for (r, y), (nr, ny) in zip(profile, normals):
        for j in range(segments + 1):
            angle = 2 * math.pi * j / segments
            c, s = math.cos(angle), math.sin(angle)
            positions.append((r * c, y, r * s))
            vertex_normals.append((nr * c, ny, nr * s))
            uvs.append((U_TURNS * j / segments, y * V_PER_METRE))
    ring = segments + 1
    faces = []
    for i in range(len(profile) - 1):
        for j in range(segments):
            a = i * ring + j + 1
            b = (i + 1) * ring + j + 1
            faces.append((a, b, b + 1, a + 1))
    return positions, uvs, vertex_normals, faces


def write_obj(name, title, material, mesh):
    positions, uvs, normals, faces = mesh
    lines = ["# " + title, "mtllib " + name + ".mtl", "o " + name, "usemtl " + material]
    lines += ["v %.4f %.4f %.4f" % p for p in positions]
    lines += ["vn %.4f %.4f %.4f" % n for n in normals]
    lines += ["vt %.4f %.4f" % t for t in uvs]
    lines += ["f " + " ".join("%d/%d/%d" % (k, k, k) for k in face) for face in faces]
    with open(os.path.join(OUT, name + ".obj"), "w") as f:
        f.write("\n".join(lines) + "\n")


def write_mtl(name, comment, material):
    # White, unshaded by the file: the scene's mesh renderer gives the colour and the texture.
    lines = ["# " + comment, "newmtl " + material, "Ka 1 1 1", "Kd 1 1 1", "Ks 0 0 0"]
    with open(os.path.join(OUT, name + ".mtl"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write_obj("urn", "A stone urn for the courtyard", "stone", lathe(URN_PROFILE, SEGMENTS))
    write_mtl("urn", "The urn's stone: its colour comes from the mesh renderer", "stone")


if __name__ == "__main__":
    main()
