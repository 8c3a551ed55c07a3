#!/usr/bin/env python3
"""Writes the game's low-poly models as glTF 2.0 binaries (assets/models/<name>.glb), the pursuer's skinned
figure (assets/models/psicopata.glb, see psicopata.py) and the small skinned model the loader's tests read
(tests/data/gltf/brazo.glb). Run from the repository root; commit what it
writes. Standard library only.

Models are built in glTF's own space (metres, +Y up, right-handed, front faces counter-clockwise); each
material is one primitive of the model's one mesh, and scenes name the materials as
"modelos/<model>/<material>"."""

import json
import math
import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import familia  # noqa: E402
import psicopata  # noqa: E402

FLOAT, UBYTE, USHORT, UINT = 5126, 5121, 5123, 5125


# ---- geometry --------------------------------------------------------------------------------------

def rot_matrix(deg):
    """Rotation by Euler degrees, X then Y then Z."""
    rx, ry, rz = (math.radians(a) for a in deg)
    cx, sx, cy, sy, cz, sz = math.cos(rx), math.sin(rx), math.cos(ry), math.sin(ry), math.cos(rz), math.sin(rz)
    mx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    my = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    mz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]

    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    return mul(mz, mul(my, mx))


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


class Part:
    """The triangles of one material."""

    def __init__(self):
        self.pos, self.nrm, self.uv, self.idx = [], [], [], []

    def tri_fan(self, verts, normals, uvs):
        base = len(self.pos)
        self.pos += verts
        self.nrm += normals
        self.uv += uvs
        for i in range(1, len(verts) - 1):
            self.idx += [base, base + i, base + i + 1]


class Model:
    def __init__(self, name):
        self.name = name
        self.parts = {}  # material name -> Part
        self.colours = {}

    def material(self, name, colour, metal=0.0, rough=0.8):
        self.colours[name] = (colour, metal, rough)
        self.parts.setdefault(name, Part())
        return name

    def _place(self, verts, normals, at, rot):
        m = rot if isinstance(rot, list) else rot_matrix(rot or (0, 0, 0))
        return ([[a + b for a, b in zip(apply(m, v), at)] for v in verts], [apply(m, n) for n in normals])

    def box(self, mat, at, size, rot=None):
        hx, hy, hz = (s / 2 for s in size)
        faces = [  # normal, four corners counter-clockwise seen from outside
            ((0, 0, 1), [(-hx, -hy, hz), (hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz)]),
            ((0, 0, -1), [(hx, -hy, -hz), (-hx, -hy, -hz), (-hx, hy, -hz), (hx, hy, -hz)]),
            ((1, 0, 0), [(hx, -hy, hz), (hx, -hy, -hz), (hx, hy, -hz), (hx, hy, hz)]),
            ((-1, 0, 0), [(-hx, -hy, -hz), (-hx, -hy, hz), (-hx, hy, hz), (-hx, hy, -hz)]),
            ((0, 1, 0), [(-hx, hy, hz), (hx, hy, hz), (hx, hy, -hz), (-hx, hy, -hz)]),
            ((0, -1, 0), [(-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz), (-hx, -hy, hz)]),
        ]
        for n, corners in faces:
            v, ns = self._place([list(c) for c in corners], [list(n)] * 4, at, rot)
            self.parts[mat].tri_fan(v, ns, [[0, 1], [1, 1], [1, 0], [0, 0]])

    def cylinder(self, mat, at, radius, height, sides=10, rot=None, top=None, caps=True):
        """Along +Y, centred on `at`; `top` narrows (or widens) the upper end."""
        r2 = radius if top is None else top
        h = height / 2
        slope = (radius - r2) / height
        for i in range(sides):
            a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
            c0, s0, c1, s1 = math.cos(a0), math.sin(a0), math.cos(a1), math.sin(a1)
            quad = [[radius * s0, -h, radius * c0], [radius * s1, -h, radius * c1],
                    [r2 * s1, h, r2 * c1], [r2 * s0, h, r2 * c0]]

            def nrm(s, c):
                ln = math.sqrt(1 + slope * slope)
                return [s / ln, slope / ln, c / ln]
            v, ns = self._place(quad, [nrm(s0, c0), nrm(s1, c1), nrm(s1, c1), nrm(s0, c0)], at, rot)
            self.parts[mat].tri_fan(v, ns, [[i / sides, 1], [(i + 1) / sides, 1], [(i + 1) / sides, 0], [i / sides, 0]])
        if caps:
            ring = [2 * math.pi * i / sides for i in range(sides)]
            top_v = [[r2 * math.sin(a), h, r2 * math.cos(a)] for a in ring]
            bottom = [[radius * math.sin(a), -h, radius * math.cos(a)] for a in reversed(ring)]
            for verts, n in ((top_v, [0, 1, 0]), (bottom, [0, -1, 0])):
                v, ns = self._place(verts, [n] * sides, at, rot)
                self.parts[mat].tri_fan(v, ns, [[0.5 + p[0], 0.5 + p[2]] for p in verts])

    def ring(self, mat, at, radius, thickness, sides=10, rot=None):
        """A flat ring in the XY plane made of short boxes, like a key's bow."""
        for i in range(sides):
            a = 2 * math.pi * (i + 0.5) / sides
            length = 2 * radius * math.sin(math.pi / sides) + thickness * 0.6
            local = [radius * math.cos(a), radius * math.sin(a), 0]
            m = rot_matrix(rot or (0, 0, 0))
            p = [x + y for x, y in zip(apply(m, local), at)]
            spin = rot_matrix((0, 0, math.degrees(a)))
            self.box(mat, p, [thickness, length, thickness], rot=[[sum(m[i][k] * spin[k][j] for k in range(3))
                                                                   for j in range(3)] for i in range(3)])

    def triangles(self):
        return sum(len(p.idx) // 3 for p in self.parts.values())


# ---- the glb ---------------------------------------------------------------------------------------

class Writer:
    def __init__(self):
        self.bin = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "noche tools/modelos"}, "scene": 0,
                    "scenes": [{"nodes": [0]}], "nodes": [], "meshes": [], "materials": [],
                    "accessors": [], "bufferViews": [], "buffers": []}

    def view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        v = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            v["target"] = target
        self.bin += data
        self.doc["bufferViews"].append(v)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind, comp=FLOAT, target=34962, minmax=False):
        n = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[kind]
        flat = [x for v in values for x in (v if isinstance(v, (list, tuple)) else [v])]
        fmt = {FLOAT: "f", UBYTE: "B", USHORT: "H", UINT: "I"}[comp]
        a = {"bufferView": self.view(struct.pack("<%d%s" % (len(flat), fmt), *flat), target),
             "componentType": comp, "count": len(values), "type": kind}
        if minmax:
            a["min"] = [min(v[i] for v in values) for i in range(n)]
            a["max"] = [max(v[i] for v in values) for i in range(n)]
        self.doc["accessors"].append(a)
        return len(self.doc["accessors"]) - 1

    def glb(self):
        self.doc["buffers"] = [{"byteLength": len(self.bin)}]
        js = json.dumps(self.doc, separators=(",", ":")).encode()
        js += b" " * (-len(js) % 4)
        bn = bytes(self.bin) + b"\0" * (-len(self.bin) % 4)
        total = 12 + 8 + len(js) + 8 + len(bn)
        return (struct.pack("<4sII", b"glTF", 2, total) + struct.pack("<I4s", len(js), b"JSON") + js +
                struct.pack("<I4s", len(bn), b"BIN\0") + bn)


def write_model(model, path):
    w = Writer()
    prims = []
    for i, (name, part) in enumerate(model.parts.items()):
        colour, metal, rough = model.colours[name]
        w.doc["materials"].append({"name": name, "pbrMetallicRoughness": {
            "baseColorFactor": list(colour), "metallicFactor": metal, "roughnessFactor": rough}})
        prims.append({"attributes": {"POSITION": w.accessor(part.pos, "VEC3", minmax=True),
                                     "NORMAL": w.accessor(part.nrm, "VEC3"),
                                     "TEXCOORD_0": w.accessor(part.uv, "VEC2")},
                      "indices": w.accessor(part.idx, "SCALAR", USHORT, 34963), "material": i})
    w.doc["meshes"].append({"name": model.name, "primitives": prims})
    w.doc["nodes"].append({"name": model.name, "mesh": 0})
    path.write_bytes(w.glb())


# ---- the models ------------------------------------------------------------------------------------

METAL = ((0.36, 0.38, 0.44, 1), 0.9, 0.35)
OSCURO = ((0.12, 0.12, 0.13, 1), 0.8, 0.5)
MADERA = ((0.45, 0.28, 0.13, 1), 0.0, 0.8)


def alicate(name, grip, jaw_len, jaw_tip):
    """Pincers and cutters: two jaws over a pivot, two handles below, length along Y."""
    m = Model(name)
    metal, mango = m.material("Metal", *METAL), m.material("Mango", *grip)
    for side in (-1, 1):
        # Handles fan out below the pivot.
        m.box(metal, [side * 0.012, -0.03, 0], [0.012, 0.05, 0.01], rot=(0, 0, side * 6))
        m.box(mango, [side * 0.024, -0.11, 0], [0.018, 0.13, 0.016], rot=(0, 0, side * 7))
        # Jaws narrow to the tip above it.
        m.box(metal, [side * 0.007, 0.02 + jaw_len / 2, 0], [0.012, jaw_len, 0.012], rot=(0, 0, -side * jaw_tip))
    m.cylinder(metal, [0, 0.01, 0], 0.012, 0.018, sides=10, rot=(90, 0, 0))
    return m


def martillo():
    m = Model("Martillo")
    madera, metal = m.material("Madera", *MADERA), m.material("Metal", *METAL)
    m.cylinder(madera, [0, -0.02, 0], 0.014, 0.26, sides=8)
    m.box(metal, [0, 0.125, 0.01], [0.032, 0.035, 0.06])          # the head
    m.cylinder(metal, [0, 0.125, 0.05], 0.018, 0.03, sides=8, rot=(90, 0, 0))  # its striking face
    m.box(metal, [0, 0.118, -0.045], [0.026, 0.022, 0.06], rot=(-18, 0, 0))    # the claw
    return m


def soplete():
    m = Model("Soplete")
    lata = m.material("Lata", (0.85, 0.65, 0.1, 1), 0.4, 0.5)
    bronce = m.material("Bronce", (0.7, 0.5, 0.25, 1), 0.9, 0.4)
    negro = m.material("Boquilla", *OSCURO)
    m.cylinder(lata, [0, -0.03, 0], 0.045, 0.15, sides=14)
    m.cylinder(lata, [0, 0.055, 0], 0.045, 0.02, sides=14, top=0.02)
    m.cylinder(bronce, [0, 0.075, 0], 0.016, 0.025, sides=10)
    m.box(bronce, [0.026, 0.08, 0], [0.025, 0.01, 0.012])          # the valve's knob
    m.cylinder(negro, [0, 0.09, 0.035], 0.008, 0.09, sides=8, rot=(60, 0, 0))
    m.cylinder(negro, [0, 0.11, 0.075], 0.012, 0.03, sides=8, rot=(60, 0, 0))
    return m


def llave(name, colour):
    m = Model(name)
    mat = m.material("Llave", *colour)
    m.ring(mat, [0, 0.045, 0], 0.018, 0.007, sides=10)
    m.box(mat, [0, -0.015, 0], [0.008, 0.085, 0.005])
    for y, w in ((-0.05, 0.018), (-0.035, 0.012), (-0.022, 0.016)):
        m.box(mat, [w / 2, y, 0], [w, 0.008, 0.005])
    return m


def codigo():
    m = Model("Codigo")
    papel = m.material("Papel", (0.92, 0.9, 0.8, 1), 0.0, 0.9)
    pliegue = m.material("Pliegue", (0.85, 0.82, 0.7, 1), 0.0, 0.9)
    # Each face of the sheet carries the whole picture, turned so that it reads the right way round
    # from the side the hand holds up to the eye.
    m.box(papel, [0, 0, 0], [0.18, 0.12, 0.004])
    m.parts[papel].uv = [[1 - u, v] for u, v in m.parts[papel].uv]
    m.box(pliegue, [0.08, 0.05, -0.004], [0.03, 0.03, 0.002], rot=(0, 0, 45))  # a dog-eared corner behind
    return m


def escopeta():
    m = Model("Escopeta")
    metal, madera = m.material("Metal", *OSCURO), m.material("Madera", *MADERA)
    for side in (-1, 1):
        m.cylinder(metal, [side * 0.012, 0.02, 0.15], 0.012, 0.6, sides=8, rot=(90, 0, 0))
    m.box(metal, [0, 0.01, -0.18], [0.04, 0.05, 0.1])                 # the breech
    m.box(madera, [0, -0.005, 0.1], [0.035, 0.025, 0.28])             # the fore-end under the barrels
    m.box(madera, [0, -0.03, -0.33], [0.035, 0.06, 0.22], rot=(-12, 0, 0))  # the stock
    m.box(madera, [0, -0.055, -0.42], [0.038, 0.09, 0.04], rot=(-12, 0, 0))  # its butt
    m.ring(metal, [0, -0.03, -0.2], 0.014, 0.004, sides=8, rot=(0, 90, 0))   # the trigger guard
    m.box(metal, [0, -0.025, -0.2], [0.004, 0.02, 0.004])
    return m


def bambu():
    m = Model("Bambu")
    verde = m.material("Bambu", (0.62, 0.66, 0.3, 1), 0.0, 0.6)
    nudo = m.material("Nudo", (0.42, 0.4, 0.18, 1), 0.0, 0.7)
    m.cylinder(verde, [0, 0, 0], 0.017, 0.6, sides=10, rot=(90, 0, 0))
    for z in (-0.22, -0.08, 0.06, 0.2):
        m.cylinder(nudo, [0, 0, z], 0.02, 0.012, sides=10, rot=(90, 0, 0))
    return m


def caja():
    m = Model("Caja")
    tabla, marco = m.material("Tabla", (0.55, 0.38, 0.2, 1), 0.0, 0.85), m.material("Marco", *MADERA)
    m.box(tabla, [0, 0, 0], [0.36, 0.36, 0.36])
    s, t = 0.38, 0.03
    for a in (-1, 1):
        for b in (-1, 1):
            m.box(marco, [a * (s - t) / 2, 0, b * (s - t) / 2], [t, s, t])      # the upright corners
            m.box(marco, [0, a * (s - t) / 2, b * (s - t) / 2], [s, t, t])      # the rims
            m.box(marco, [a * (s - t) / 2, b * (s - t) / 2, 0], [t, t, s])
    for face in (-1, 1):
        m.box(marco, [0, 0, face * 0.182], [0.05, 0.42, 0.012], rot=(0, 0, 45))  # a brace across each face
    return m


def botella():
    m = Model("Botella")
    vidrio = m.material("Vidrio", (0.2, 0.45, 0.25, 1), 0.1, 0.2)
    etiqueta = m.material("Etiqueta", (0.85, 0.8, 0.65, 1), 0.0, 0.9)
    tapa = m.material("Tapa", *OSCURO)
    m.cylinder(vidrio, [0, -0.04, 0], 0.038, 0.22, sides=12)
    m.cylinder(vidrio, [0, 0.09, 0], 0.038, 0.04, sides=12, top=0.013)
    m.cylinder(vidrio, [0, 0.125, 0], 0.013, 0.03, sides=10)
    m.cylinder(etiqueta, [0, -0.04, 0], 0.0395, 0.08, sides=12, caps=False)
    m.cylinder(tapa, [0, 0.145, 0], 0.015, 0.012, sides=10)
    return m


def hueso():
    m = Model("Hueso")
    mat = m.material("Hueso", (0.88, 0.84, 0.72, 1), 0.0, 0.7)
    m.cylinder(mat, [0, 0, 0], 0.012, 0.22, sides=8, rot=(0, 0, 90))
    for x in (-0.115, 0.115):
        for z in (-0.012, 0.012):
            m.cylinder(mat, [x, 0, z], 0.016, 0.03, sides=8, rot=(0, 0, 90), top=0.012)
    return m


def cuchillo():
    """A kitchen knife held point down: the grip about the origin, the blade below it, its edge to +Z."""
    m = Model("Cuchillo")
    hoja = m.material("Hoja", (0.72, 0.74, 0.78, 1), 0.95, 0.2)
    mango = m.material("Mango", (0.16, 0.1, 0.06, 1), 0.0, 0.7)
    remache = m.material("Remache", (0.8, 0.75, 0.6, 1), 0.9, 0.3)
    m.box(mango, [0, 0.005, 0], [0.022, 0.115, 0.03])
    m.box(remache, [0, -0.055, 0.004], [0.024, 0.012, 0.036])  # the bolster
    for y in (0.035, -0.02):
        m.cylinder(remache, [0, y, 0], 0.005, 0.024, sides=6, rot=(0, 0, 90))
    perfil = [(-0.06, -0.008), (-0.06, 0.024), (-0.15, 0.025), (-0.205, 0.017), (-0.24, 0.006), (-0.262, -0.007),
              (-0.235, -0.008)]
    for lado in (1, -1):
        verts = [[lado * 0.0015, y, z] for y, z in (perfil if lado > 0 else reversed(perfil))]
        m.parts[hoja].tri_fan(verts, [[lado, 0, 0]] * len(verts), [[0.5 + z * 10, -y * 4] for _, y, z in verts])
    m.box(hoja, [0, -0.145, -0.008], [0.003, 0.17, 0.002])  # the spine's thickness
    return m


def gancho():
    """A meat hook on a cross grip: the bar in the fist, the shaft down and the hook curling forward."""
    m = Model("Gancho")
    metal = m.material("Metal", (0.32, 0.3, 0.28, 1), 0.85, 0.55)
    madera = m.material("Mango", (0.3, 0.2, 0.12, 1), 0.0, 0.8)
    m.cylinder(madera, [0, 0, 0], 0.016, 0.1, sides=8, rot=(0, 0, 90))
    m.cylinder(metal, [0, -0.07, 0], 0.007, 0.13, sides=6)
    # Five eighths of a turn below the shaft (y, z), curling forward and up to the point.
    cy, cz, radio, pasos = -0.135, 0.045, 0.045, 9
    arco = [(cy - radio * math.sin(a), cz - radio * math.cos(a))
            for a in (1.25 * math.pi * i / pasos for i in range(pasos + 1))]
    for (y0, z0), (y1, z1) in zip(arco, arco[1:]):
        largo = math.dist((y0, z0), (y1, z1)) + 0.004
        m.box(metal, [0, (y0 + y1) / 2, (z0 + z1) / 2], [0.011, largo, 0.011],
              rot=(math.degrees(math.atan2(z1 - z0, y1 - y0)), 0, 0))
    return m


MODELOS = {
    "pinza": lambda: alicate("Pinza", ((0.2, 0.3, 0.75, 1), 0.0, 0.7), 0.06, 4),
    "tenaza": lambda: alicate("Tenaza", ((0.75, 0.12, 0.1, 1), 0.0, 0.7), 0.035, 12),
    "martillo": martillo,
    "soplete": soplete,
    "llave_oxidada": lambda: llave("Llave Oxidada", ((0.45, 0.25, 0.12, 1), 0.5, 0.9)),
    "llave_roja": lambda: llave("Llave Roja", ((0.8, 0.1, 0.08, 1), 0.6, 0.4)),
    "llave_azul": lambda: llave("Llave Azul", ((0.15, 0.25, 0.85, 1), 0.6, 0.4)),
    "codigo": codigo,
    "escopeta": escopeta,
    "bambu": bambu,
    "caja": caja,
    "botella": botella,
    "hueso": hueso,
    "cuchillo": cuchillo,
    "gancho": gancho,
}


# ---- skinned figures -------------------------------------------------------------------------------

def write_skinned(name, partes, materiales, huesos, path):
    """One skinned mesh (a primitive per material) on a skeleton of nodes named as the scene's bone
    objects, in `huesos` order (name, parent or None, position under it). Parts come in the engine's space
    and go out mirrored in X, as the loader mirrors them back."""
    w = Writer()
    espejo = lambda v: [-v[0], v[1], v[2]]  # noqa: E731
    prims = []
    for i, (mat, part) in enumerate((m, p) for m, p in partes.items() if p.pos):
        colour, metal, rough, glow = materiales[mat]
        material = {"name": mat, "pbrMetallicRoughness": {
            "baseColorFactor": list(colour), "metallicFactor": metal, "roughnessFactor": rough}}
        if glow:
            material["emissiveFactor"] = list(glow)
        w.doc["materials"].append(material)
        idx = []
        for t in range(0, len(part.idx), 3):  # the mirror turns triangles round
            idx += [part.idx[t], part.idx[t + 2], part.idx[t + 1]]
        prims.append({"attributes": {
            "POSITION": w.accessor([espejo(p) for p in part.pos], "VEC3", minmax=True),
            "NORMAL": w.accessor([espejo(n) for n in part.nrm], "VEC3"),
            "TEXCOORD_0": w.accessor(part.uv, "VEC2"),
            "JOINTS_0": w.accessor([j for j, _ in part.pesos], "VEC4", UBYTE),
            "WEIGHTS_0": w.accessor([p for _, p in part.pesos], "VEC4")},
            "indices": w.accessor(idx, "SCALAR", USHORT, 34963), "material": i})
    w.doc["meshes"].append({"name": name, "primitives": prims})
    # Node 0 the root, 1 the mesh, then one per bone.
    nombres = [h[0] for h in huesos]
    nodos = [{"name": name, "children": [1]}, {"name": "Cuerpo", "mesh": 0, "skin": 0}]
    globales = {}
    for n, padre, pos in huesos:
        globales[n] = [a + b for a, b in zip(globales[padre], pos)] if padre else list(pos)
        nodos.append({"name": n, "translation": espejo(pos)})
    for j, (n, padre, _) in enumerate(huesos):
        (nodos[2 + nombres.index(padre)].setdefault("children", []) if padre else nodos[0]["children"]).append(2 + j)
    # Bones stand unturned at rest: each inverse bind matrix only takes the bone's place away.
    ibm = []
    for n in nombres:
        g = espejo(globales[n])
        ibm.append([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -g[0], -g[1], -g[2], 1])
    w.doc["nodes"] = nodos
    w.doc["skins"] = [{"name": "Esqueleto", "skeleton": 0, "joints": list(range(2, 2 + len(huesos))),
                       "inverseBindMatrices": w.accessor(ibm, "MAT4", target=None)}]
    path.write_bytes(w.glb())
    return sum(len(p.idx) // 3 for p in partes.values())



# ---- the tests' skinned arm ------------------------------------------------------------------------

def brazo(path):
    """Two bones up a column of 3 x 2 vertices, a skin, and a clip "Doblar" that bends the elbow (LINEAR)
    and steps the shoulder (STEP)."""
    w = Writer()
    pos, joints, weights = [], [], []
    for y in (0.0, 1.0, 2.0):
        for x in (-0.1, 0.1):
            pos.append([x, y, 0.0])
            joints.append([0, 1, 0, 0])
            weights.append([1.0, 0.0, 0, 0] if y < 0.5 else [0.5, 0.5, 0, 0] if y < 1.5 else [0.0, 1.0, 0, 0])
    idx = [0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4]
    w.doc["materials"].append({"name": "Piel", "pbrMetallicRoughness": {"baseColorFactor": [0.8, 0.6, 0.5, 1]}})
    w.doc["meshes"].append({"name": "Brazo", "primitives": [{
        "attributes": {"POSITION": w.accessor(pos, "VEC3", minmax=True),
                       "JOINTS_0": w.accessor(joints, "VEC4", UBYTE),
                       "WEIGHTS_0": w.accessor(weights, "VEC4")},
        "indices": w.accessor(idx, "SCALAR", USHORT, 34963), "material": 0}]})
    ibm = [[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1], [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1]]
    w.doc["skins"] = [{"name": "Esqueleto", "joints": [1, 2], "inverseBindMatrices": w.accessor(ibm, "MAT4", target=None)}]
    w.doc["nodes"] = [{"name": "Raiz", "children": [1, 3]},
                      {"name": "Hombro", "children": [2]},
                      {"name": "Codo", "translation": [0, 1, 0]},
                      {"name": "Piel", "mesh": 0, "skin": 0}]
    s = math.sqrt(0.5)
    w.doc["animations"] = [{"name": "Doblar", "samplers": [
        {"input": w.accessor([0.0, 1.0], "SCALAR", target=None), "interpolation": "LINEAR",
         "output": w.accessor([[0, 0, 0, 1], [0, 0, s, s]], "VEC4", target=None)},
        {"input": w.accessor([0.0, 0.5], "SCALAR", target=None), "interpolation": "STEP",
         "output": w.accessor([[0, 0, 0], [1, 0, 0]], "VEC3", target=None)}],
        "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}},
                     {"sampler": 1, "target": {"node": 1, "path": "translation"}}]}]
    path.write_bytes(w.glb())


def main():
    out = Path("assets/models")
    out.mkdir(parents=True, exist_ok=True)
    for name, make in MODELOS.items():
        model = make()
        write_model(model, out / (name + ".glb"))
        print(f"{name}: {model.triangles()} triangles, materials {', '.join(model.parts)}")
    tris = write_skinned("Psicopata", psicopata.figura(), psicopata.MATERIALES, psicopata.HUESOS,
                         out / "psicopata.glb")
    print(f"psicopata: {tris} triangles on {len(psicopata.HUESOS)} bones, materials {', '.join(psicopata.MATERIALES)}")
    for name, rasgos in familia.FAMILIA.items():
        tris = write_skinned(name.capitalize(), familia.figura(rasgos), rasgos["mat"], familia.HUESOS, out / (name + ".glb"))
        print(f"{name}: {tris} triangles, materials {', '.join(rasgos['mat'])}")
    fixtures = Path("tests/data/gltf")
    fixtures.mkdir(parents=True, exist_ok=True)
    brazo(fixtures / "brazo.glb")


if __name__ == "__main__":
    main()
