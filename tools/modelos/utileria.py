#!/usr/bin/env python3
"""Writes the house's props as glTF 2.0 binaries (assets/models/<name>.glb): the loose things that lie about
(cartridges, darts, a can, a vase) and the clutter of the attic (a trunk, a rocking chair, a dress form, a
rolled rug, a broken mirror, furniture under sheets). Run from the repository root; commit what it writes.
Standard library only; built as tools/modelos/modelos.py builds the tools, with its own geometry and writer.

Each prop stands on y 0 in its own frame unless it lies loose (then it is centred, as its collider is), its
front towards +Z. One renderer draws a whole prop, where boxes would take one for each part."""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "escenas"))
import desvan  # noqa: E402
from modelos import MADERA, METAL, MODELOS, OSCURO, Model, write_model  # noqa: E402

LATON = ((0.72, 0.55, 0.22, 1), 0.9, 0.4)
# Sheets gone grey with the dust of years.
TELA_VIEJA = ((0.46, 0.44, 0.4, 1), 0.0, 0.95)
SABANA = ((0.58, 0.57, 0.53, 1), 0.0, 0.95)


# ---- loose things, centred on their collider -------------------------------------------------------

def cartucho():
    """A shotgun shell along Z, 7 cm."""
    m = Model("Cartucho")
    plastico, laton = m.material("Plastico", (0.7, 0.1, 0.08, 1), 0.0, 0.5), m.material("Laton", *LATON)
    m.cylinder(plastico, [0, 0, 0.008], 0.011, 0.052, sides=10, rot=(90, 0, 0))
    m.cylinder(laton, [0, 0, -0.026], 0.012, 0.016, sides=10, rot=(90, 0, 0))
    return m


def dardo():
    """A blowgun dart along Z, its point at +Z, 12 cm."""
    m = Model("Dardo")
    metal, pluma = m.material("Metal", *METAL), m.material("Pluma", (0.85, 0.8, 0.7, 1), 0.0, 0.9)
    m.cylinder(metal, [0, 0, 0.025], 0.0018, 0.07, sides=6, rot=(90, 0, 0), top=0.0004)
    m.cylinder(pluma, [0, 0, -0.035], 0.007, 0.05, sides=8, rot=(-90, 0, 0), top=0.0025)
    return m


def lata():
    m = Model("Lata")
    metal, etiqueta = m.material("Metal", *METAL), m.material("Etiqueta", (0.7, 0.15, 0.1, 1), 0.0, 0.7)
    m.cylinder(metal, [0, 0, 0], 0.044, 0.13, sides=14)
    m.cylinder(etiqueta, [0, -0.005, 0], 0.0445, 0.09, sides=14, caps=False)
    return m


def jarron():
    """A vase 26 cm high, centred."""
    m = Model("Jarron")
    loza = m.material("Loza", (0.25, 0.35, 0.6, 1), 0.0, 0.3)
    m.cylinder(loza, [0, -0.09, 0], 0.045, 0.08, sides=14, top=0.07)
    m.cylinder(loza, [0, 0.0, 0], 0.07, 0.1, sides=14, top=0.035)
    m.cylinder(loza, [0, 0.09, 0], 0.03, 0.08, sides=14, top=0.045)
    return m


# ---- the attic's clutter, standing on y 0 ----------------------------------------------------------

def baul():
    """A travelling trunk 0.9 x 0.5, its rounded lid up to 0.62."""
    m = Model("Baul")
    tabla, metal, cuero = m.material("Tabla", *MADERA), m.material("Metal", *METAL), \
        m.material("Cuero", (0.3, 0.17, 0.1, 1), 0.0, 0.8)
    m.box(cuero, [0, 0.24, 0], [0.9, 0.48, 0.5])
    m.cylinder(cuero, [0, 0.48, 0], 0.25, 0.9, sides=16, rot=(0, 0, 90))  # the lid's curve over the body
    for x in (-0.3, 0.3):
        m.box(tabla, [x, 0.24, 0], [0.06, 0.485, 0.505])
        m.cylinder(tabla, [x, 0.48, 0], 0.253, 0.06, sides=16, rot=(0, 0, 90))
    m.box(metal, [0, 0.46, 0.255], [0.08, 0.1, 0.01])                      # the lock
    for x in (-0.46, 0.46):
        m.box(metal, [x, 0.3, 0], [0.02, 0.04, 0.16])                      # the handles
    return m


def mecedora():
    """An old rocking chair, seat 0.45 wide at 0.42; it rocks on two curved runners."""
    m = Model("Mecedora")
    madera = m.material("Madera", *MADERA)
    asiento = m.material("Asiento", (0.4, 0.3, 0.18, 1), 0.0, 0.9)
    for x in (-0.22, 0.22):
        # The runner: a curve of four short boards, lowest in the middle.
        for i, (z, a) in enumerate([(-0.33, -14), (-0.11, -4), (0.11, 4), (0.33, 14)]):
            m.box(madera, [x, 0.035 + abs(z) * 0.2, z], [0.03, 0.03, 0.235], rot=(a, 0, 0))
        m.box(madera, [x, 0.23, 0.17], [0.035, 0.37, 0.035])                     # front leg
        m.box(madera, [x, 0.26, -0.17], [0.035, 0.43, 0.035], rot=(-4, 0, 0))    # back leg
        m.box(madera, [x, 0.62, 0.0], [0.04, 0.03, 0.42])                        # arm
        m.box(madera, [x, 0.52, 0.17], [0.03, 0.2, 0.03])                        # arm post
        m.box(madera, [x, 0.8, -0.24], [0.035, 0.78, 0.035], rot=(-12, 0, 0))    # back upright
    m.box(asiento, [0, 0.43, 0.0], [0.46, 0.04, 0.42])
    for i in range(5):
        x = -0.16 + i * 0.08
        m.box(madera, [x, 0.8, -0.245], [0.025, 0.62, 0.015], rot=(-12, 0, 0))  # spindles
    m.box(madera, [0, 1.17, -0.32], [0.5, 0.07, 0.04], rot=(-12, 0, 0))         # top rail
    return m


def maniqui():
    """A dressmaker's form on a pole and three feet, 1.55 high."""
    m = Model("Maniqui")
    tela, madera = m.material("Tela", (0.55, 0.48, 0.38, 1), 0.0, 0.9), m.material("Madera", *MADERA)
    negro = m.material("Perilla", *OSCURO)
    for a in (0, 120, 240):
        r = math.radians(a)
        m.box(madera, [0.17 * math.sin(r), 0.03, 0.17 * math.cos(r)], [0.04, 0.03, 0.36], rot=(0, a, 0))
    m.cylinder(madera, [0, 0.45, 0], 0.015, 0.86, sides=8)
    m.cylinder(tela, [0, 0.95, 0], 0.17, 0.18, sides=14, top=0.14)   # hips to waist
    m.cylinder(tela, [0, 1.12, 0], 0.14, 0.16, sides=14, top=0.18)   # waist to bust
    m.cylinder(tela, [0, 1.26, 0], 0.18, 0.12, sides=14, top=0.13)   # to the shoulders
    m.cylinder(tela, [0, 1.36, 0], 0.13, 0.08, sides=14, top=0.05)
    m.cylinder(tela, [0, 1.44, 0], 0.045, 0.08, sides=10)            # neck
    m.cylinder(negro, [0, 1.5, 0], 0.03, 0.04, sides=10, top=0.01)
    return m


def alfombra_enrollada():
    """A rug rolled up, lying along X, 1.6 long, 0.24 across."""
    m = Model("Alfombra Enrollada")
    tela = m.material("Tela", (0.45, 0.12, 0.1, 1), 0.0, 0.95)
    borde = m.material("Borde", (0.7, 0.6, 0.4, 1), 0.0, 0.95)
    m.cylinder(tela, [0, 0.12, 0], 0.12, 1.56, sides=14, rot=(0, 0, 90))
    for x in (-0.79, 0.79):
        m.cylinder(borde, [x, 0.12, 0], 0.118, 0.02, sides=14, rot=(0, 0, 90))
    return m


def espejo_roto():
    """A tall mirror in its frame, 0.7 x 1.6, leaning back on its stand: half its glass is gone."""
    m = Model("Espejo Roto")
    marco = m.material("Marco", (0.35, 0.22, 0.1, 1), 0.0, 0.6)
    vidrio = m.material("Vidrio", (0.7, 0.78, 0.85, 1), 0.9, 0.1)
    fondo, madera = m.material("Fondo", *OSCURO), m.material("Madera", *MADERA)
    t = (-8, 0, 0)  # leaning back

    def en(y, z=0.0):
        a = math.radians(-8)
        return [0, y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a)]
    for x in (-0.33, 0.33):
        p = en(0.85)
        m.box(marco, [x, p[1], p[2]], [0.05, 1.6, 0.05], rot=t)
    for y in (0.07, 1.63):
        p = en(y)
        m.box(marco, [0, p[1], p[2]], [0.7, 0.05, 0.05], rot=t)
    p = en(0.85, -0.02)
    m.box(fondo, [0, p[1], p[2]], [0.62, 1.52, 0.01], rot=t)
    # What is left of the glass: the lower half and two shards above it.
    for (x, y, w, h, a) in [(0, 0.45, 0.6, 0.72, 0), (-0.16, 1.0, 0.26, 0.38, 9), (0.18, 1.2, 0.22, 0.5, -6),
                            (0.05, 1.45, 0.16, 0.22, 20)]:
        p = en(y, 0.005)
        m.box(vidrio, [x, p[1], p[2]], [w, h, 0.006], rot=(-8, 0, a))
    m.box(madera, [0, 0.5, -0.25], [0.04, 1.0, 0.04], rot=(26, 0, 0))  # the stand behind
    for x, z, a in [(-0.18, 0.05, 30), (0.2, 0.12, -50), (0.02, 0.2, 75)]:
        m.box(vidrio, [x, 0.004, z], [0.1, 0.006, 0.06], rot=(0, a, 0))     # fallen glass on the floor
    return m


def sillon_tapado():
    """An armchair under a dust sheet, 0.95 wide, the sheet falling in folds to the floor."""
    m = Model("Sillon Tapado")
    s = m.material("Sabana", *SABANA)
    pliegue = m.material("Pliegue", *TELA_VIEJA)
    m.box(s, [0, 0.25, 0.05], [0.95, 0.5, 0.8])
    m.box(s, [0, 0.62, -0.3], [0.95, 0.62, 0.22], rot=(-6, 0, 0))
    for x in (-0.42, 0.42):
        m.box(s, [x, 0.62, 0.05], [0.16, 0.22, 0.78])
    m.box(s, [0, 0.55, 0.12], [0.62, 0.12, 0.55], rot=(0, 4, 0))
    for x, z, a, b in [(-0.5, 0.2, 0, 6), (0.5, -0.1, 0, -7), (0.1, 0.46, 8, 0), (-0.3, 0.46, 5, 3)]:
        m.box(pliegue, [x, 0.26, z], [0.012 if b else 0.3, 0.5, 0.3 if b else 0.012], rot=(a, 0, b))
    return m


def mueble_tapado():
    """A tall cupboard or a clock under a sheet, 0.8 x 0.45, 1.7 high."""
    m = Model("Mueble Tapado")
    s = m.material("Sabana", *SABANA)
    pliegue = m.material("Pliegue", *TELA_VIEJA)
    m.box(s, [0, 0.85, 0], [0.8, 1.7, 0.45])
    m.box(s, [0, 1.72, 0], [0.86, 0.06, 0.5], rot=(0, 0, 2))
    for x, z, a, b in [(-0.42, 0.05, 0, 3), (0.43, -0.08, 0, -2), (0.15, 0.24, 3, 0), (-0.2, 0.245, 2, 0)]:
        m.box(pliegue, [x, 0.8, z], [0.012 if b else 0.25, 1.6, 0.22 if b else 0.012], rot=(a, 0, b))
    return m


# ---- the attic's stair and its structure, laid out by tools/escenas/desvan.py ------------------------

def del_desvan(nombre):
    """The boxes and discs the attic's generator lays out in the house, as one model placed at the house's
    origin. Its materials are named after the house materials the scene draws them in. glTF's x runs the
    other way from the house's: positions and turns about y and z are mirrored."""
    m = Model(nombre)
    for mesh, material, pos, rot, escala in desvan.piezas(desvan.MODELOS[nombre]()):
        assert sum(1 for a in rot if a) <= 1, "one turn at most: the two engines' Euler orders differ"
        mat = m.material(material, (0.5, 0.5, 0.5, 1))
        donde, giro = [-pos[0], pos[1], pos[2]], (rot[0], -rot[1], -rot[2])
        if mesh == "Cube":
            m.box(mat, donde, escala, rot=giro)
        elif mesh == "Cylinder":
            m.cylinder(mat, donde, escala[0] / 2, 2 * escala[1], sides=20, rot=giro)
        else:
            raise ValueError(f"{nombre}: no {mesh} in a model")
    if nombre == "desvan_estructura":
        for _, pos, modelo, medida, giro, encima, centrado in desvan.TRASTOS:
            colocar(m, (UTILERIA.get(modelo) or MODELOS[modelo])(), *desvan.donde_trasto(pos, medida, giro, encima,
                                                                                       centrado))
    return m


def colocar(m, pieza, donde, giro):
    """Adds the model `pieza` to `m` as the house would place it: at `donde`, turned `giro` degrees about y
    (the house's turn, seen through the mirror between the two frames). Its materials keep their colours,
    named after the first piece of each colour (the house materials the attic is drawn in are lower case)."""
    c, s = math.cos(math.radians(giro)), math.sin(math.radians(giro))

    def en_casa(v, es_normal=False):
        x, y, z = -v[0], v[1], v[2]
        x, z = x * c + z * s, -x * s + z * c
        if not es_normal:
            x, y, z = x + donde[0], y + donde[1], z + donde[2]
        return [-x, y, z]

    for nombre, parte in pieza.parts.items():
        # Pieces of one colour share a material, and so a draw.
        color = pieza.colours[nombre]
        igual = [k for k, v in m.colours.items() if v == color and k != k.lower()]
        destino = m.parts[igual[0] if igual else m.material(f"{pieza.name}_{nombre}".replace(" ", "_"), *color)]
        base = len(destino.pos)
        destino.pos += [en_casa(v) for v in parte.pos]
        destino.nrm += [en_casa(n, True) for n in parte.nrm]
        destino.uv += parte.uv
        destino.idx += [base + i for i in parte.idx]


UTILERIA = {
    "cartucho": cartucho,
    "dardo": dardo,
    "lata": lata,
    "jarron": jarron,
    "baul": baul,
    "mecedora": mecedora,
    "maniqui": maniqui,
    "alfombra_enrollada": alfombra_enrollada,
    "espejo_roto": espejo_roto,
    "sillon_tapado": sillon_tapado,
    "mueble_tapado": mueble_tapado,
    **{nombre: (lambda n=nombre: del_desvan(n)) for nombre in desvan.MODELOS},
}


def main():
    out = Path("assets/models")
    out.mkdir(parents=True, exist_ok=True)
    for name, make in UTILERIA.items():
        model = make()
        write_model(model, out / (name + ".glb"))
        print(f"{name}: {model.triangles()} triangles, materials {', '.join(model.parts)}")


if __name__ == "__main__":
    main()
