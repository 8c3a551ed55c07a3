"""The attic under the roof of the old house, and the narrow back stair up to it from the upper corridor.

The attic (x -10.2..3, z -8.2..8.2) lies on the ceiling slab at y 6.2 under a roof pitched 25 degrees from
knee walls along the eaves (z +-8.2) to a ridge along x at z 0; a partition at x 3 closes it from the roof
space over the locked room. The stair climbs west along the gallery's railing, from a foot at x 2.4 on the
upper corridor (y 3) to the attic floor at x -2.2, through a hole in the slab railed round on three sides.
Its slope (about 35 degrees) and its clear width (1.2 m) are within what the navigation bake walks (45
degrees; a 0.4 m agent), so the pursuer follows up it. A round window in the west gable lets the moon in.
"""
import math

from bloques import adorno, caja, comp, obj, vista_modelo

PISO = 6.2                   # the attic floor: the top of the ceiling slab
X_OESTE, X_ESTE = -10.2, 3.0  # the west gable's outer face, the partition's middle
RODILLA = 0.6                # the knee walls under the eaves
PENDIENTE = 25.0
ALERO = 8.2                  # the eaves, at z +-8.2
CUMBRE = PISO + RODILLA + ALERO * math.tan(math.radians(PENDIENTE))

# The stair: its foot on the corridor, its top at the attic floor, between the gallery's railing and the
# corridor; the hole in the slab it climbs through.
PIE, CIMA = (2.4, 3.0), (-2.2, PISO)
Z_NORTE, Z_SUR = -2.2, -3.4
HUECO = (-2.2, 1.4, -3.5, -2.1)  # x0, x1, z0, z1


def r(v):
    return [round(a, 4) for a in v]


def techo_casa():
    """The ceiling slab of the old house, holed for the stair. Over the attic it is the attic's floor, walked
    on (and baked for the pursuer); over the locked room and the dining room it stays a ceiling."""
    x0, x1, z0, z1 = HUECO
    y, grueso = PISO - 0.1, 0.2

    def losa(nombre, xa, xb, za, zb, piso=True):
        centro, medida = [(xa + xb) / 2, y, (za + zb) / 2], [xb - xa, grueso, zb - za]
        if piso:
            return caja(nombre, r(centro), r(medida), "techo", layer="PisoAgente", tag="Piso")
        return caja(nombre, r(centro), r(medida), "techo", layer="Techo", tag="Techo")

    return [
        losa("Techo Casa", X_ESTE, 10.2, -8.2, 8.2, piso=False),
        losa("Suelo Desvan", X_OESTE, x0, -8.2, 8.2),
        losa("Suelo Desvan Norte", x0, x1, z1, 8.2),
        losa("Suelo Desvan Sur", x0, x1, -8.2, z0),
        losa("Suelo Desvan Este", x1, X_ESTE, -8.2, 8.2),
    ]


def tablas():
    """The attic's floorboards, drawn over the slab whose own face is the ceiling seen from below."""
    x0, x1, z0, z1 = HUECO
    y = PISO + 0.005
    return [adorno(f"Tablas {i + 1}", r([(xa + xb) / 2, y, (za + zb) / 2]), r([xb - xa, 0.01, zb - za]), "madera")
            for i, (xa, xb, za, zb) in enumerate([(X_OESTE, x0, -8.2, 8.2), (x0, x1, z1, 8.2), (x0, x1, -8.2, z0),
                                                  (x1, X_ESTE, -8.2, 8.2)])]


def escalera():
    """The ramp of boards with its treads drawn on, closed at both sides by panels a hand's height above it."""
    dx, dy = PIE[0] - CIMA[0], CIMA[1] - PIE[1]
    a = math.atan2(dy, dx)
    angulo = math.degrees(a)
    largo = math.hypot(dx, dy)
    normal = (math.sin(a), math.cos(a))        # the ramp's face, tipped towards its foot
    a_lo_largo = (math.cos(a), -math.sin(a))   # down the ramp, towards the foot
    extra = 0.3  # the foot runs on under the corridor's boards, so the first step is flush
    zc, ancho = (Z_NORTE + Z_SUR) / 2, Z_NORTE - Z_SUR

    def sobre(h, z, mas=0.0):
        """A point h above the middle of the ramp's face (run on `mas` past its foot), at z."""
        m = ((CIMA[0] + PIE[0] + mas * a_lo_largo[0]) / 2, (CIMA[1] + PIE[1] + mas * a_lo_largo[1]) / 2)
        return r([m[0] + h * normal[0], m[1] + h * normal[1], z])

    rot = [0, 0, round(-angulo, 3)]
    partes = [caja("Escalera Desvan", sobre(-0.1, zc, extra), r([largo + extra, 0.2, ancho]), "madera",
                   layer="PisoAgente", tag="Piso", rot=rot)]
    # A panel each side: the gallery's railing stops at 1 m, and the stair climbs far over the living room.
    # They stop where their upper edge stands over the foot: run on to the foot itself, the south panel's
    # top left a gap of 0.99 m to the locked room's wall, too narrow for the player, and the stair (and the
    # attic) could not be reached from the corridor.
    recorte = 0.9 * math.tan(a)
    for nombre, z in (("Lateral Norte", Z_NORTE + 0.025), ("Lateral Sur", Z_SUR - 0.025)):
        partes.append(caja(f"Escalera Desvan {nombre}", sobre(0.45, z, -recorte), r([largo - recorte, 0.9, 0.05]),
                           "madera", rot=rot))
    # Treads: a nosing every 22 cm of rise, drawn only, so the ramp reads as a stair and walks as a ramp.
    n = int(dy / 0.22)
    for i in range(1, n):
        t = i / n
        x, y = CIMA[0] + t * dx, CIMA[1] - t * dy
        partes.append(adorno(f"Escalon {i}", r([x, y + 0.02, zc]), r([0.05, 0.04, ancho - 0.02]), "viga"))
    return partes


def baranda_hueco():
    """The attic's railing round the stair hole, open on the west where the stair arrives."""
    x0, x1, z0, z1 = HUECO
    alto, y = 0.95, PISO + 0.475
    return [
        caja("Baranda Hueco Norte", r([(x0 + x1) / 2, y, z1 + 0.03]), r([x1 - x0, alto, 0.06]), "madera"),
        caja("Baranda Hueco Sur", r([(x0 + x1) / 2, y, z0 - 0.03]), r([x1 - x0, alto, 0.06]), "madera"),
        caja("Baranda Hueco Este", r([x1 + 0.03, y, (z0 + z1) / 2]), r([0.06, alto, z1 - z0 + 0.12]), "madera"),
        adorno("Pasamanos Hueco", r([(x0 + x1) / 2, PISO + 0.97, z0 - 0.03]), r([x1 - x0, 0.05, 0.1]), "viga"),
    ]


def techumbre():
    """Knee walls, the two pitches of the roof, the gables, and the rafters and collar ties under them."""
    largo_x = X_ESTE + 0.1 - X_OESTE
    xc = (X_OESTE + X_ESTE + 0.1) / 2
    a = math.radians(PENDIENTE)
    # Each pitch runs from a little below the eaves to a little past the ridge, where the two cross.
    desde, hasta = -0.3, ALERO / math.cos(a) + 0.3
    faldon, dc = hasta - desde, (desde + hasta) / 2
    alto_gablete = CUMBRE + 0.3 - PISO
    partes = []
    for lado, s in (("Sur", -1), ("Norte", 1)):
        # The knee wall rises into the pitch, so no slit is left between them.
        partes.append(caja(f"Pared Rodilla {lado}", r([xc, PISO + (RODILLA + 0.15) / 2, s * (ALERO - 0.1)]),
                           r([largo_x, RODILLA + 0.15, 0.2]), "madera"))
        # The inner face runs from the top of the knee wall (at the eaves' line) to the ridge; the box lies
        # outside it.
        grosor = 0.15
        centro_z = s * (ALERO - dc * math.cos(a)) + s * grosor / 2 * math.sin(a)
        centro_y = PISO + RODILLA + dc * math.sin(a) + grosor / 2 * math.cos(a)
        partes.append(caja(f"Faldon {lado}", r([xc, centro_y, centro_z]), r([largo_x, grosor, faldon]), "teja",
                           rot=[round(s * PENDIENTE, 3), 0, 0]))
    for nombre, x in (("Hastial Oeste", X_OESTE + 0.1), ("Tabique Desvan", X_ESTE)):
        partes.append(caja(nombre, r([x, PISO + alto_gablete / 2, 0]), r([0.2, alto_gablete, 2 * ALERO]), "madera"))
    # Rafters along each pitch, a ridge beam, and collar ties across at 2.8 m.
    for i in range(9):
        x = X_OESTE + 0.8 + i * (X_ESTE - X_OESTE - 1.2) / 8
        for lado, s in (("S", -1), ("N", 1)):
            d = ALERO / math.cos(a) / 2
            z = s * (ALERO - d * math.cos(a)) - s * 0.09 * math.sin(a)
            y = PISO + RODILLA + d * math.sin(a) - 0.09 * math.cos(a)
            partes.append(adorno(f"Cabio {i + 1}{lado}", r([x, y, z]), r([0.1, 0.16, 2 * d]), "viga",
                                 rot=[round(s * PENDIENTE, 3), 0, 0]))
        alto_tirante = 2.8
        media = (PISO + RODILLA + ALERO * math.tan(a) - (PISO + alto_tirante)) / math.tan(a)
        partes.append(adorno(f"Tirante {i + 1}", r([x, PISO + alto_tirante, 0]), r([0.08, 0.14, 2 * media]), "viga"))
    partes.append(adorno("Cumbrera", r([xc, CUMBRE - 0.15, 0]), r([largo_x, 0.2, 0.12]), "viga"))
    return partes


OJO_DE_BUEY = (X_OESTE + 0.2, PISO + 1.9)


def ventana_redonda():
    """A round window high in the west gable and its cross of bars."""
    x, y = OJO_DE_BUEY
    return [
        adorno("Marco Ojo de Buey", [x + 0.01, y, 0], [0.86, 0.01, 0.86], "viga", rot=[0, 0, 90], mesh="Cylinder"),
        adorno("Vidrio Ojo de Buey", [x + 0.025, y, 0], [0.7, 0.008, 0.7], "ventana_luna", rot=[0, 0, 90],
               mesh="Cylinder"),
        adorno("Barra Ojo de Buey 1", [x + 0.04, y, 0], [0.03, 0.7, 0.03], "viga"),
        adorno("Barra Ojo de Buey 2", [x + 0.04, y, 0], [0.03, 0.03, 0.7], "viga"),
    ]


def luna():
    """The moon through the round window: a spot light, its cookie the four panes, falling on the boards
    below. It stands just outside the gable (light goes through walls), so the attic's model, which takes
    the lights inside its box first, takes the bulb before it where only one light is drawn."""
    _, y = OJO_DE_BUEY
    return obj("Luz de Luna", pos=[X_OESTE - 0.1, y + 0.25, 0], rot=[50, 90, 0], comps=[
        comp("Light", {"type": 0, "color": [0.55, 0.65, 1, 1], "intensity": 1.8, "range": 7, "spotAngle": 60,
                       "windowCookie": True})])


# Dust sheets, trunks, crates and the rest, kept to the eaves and the gable so the middle stays clear for the
# pursuer's round and the way to the window: (name, (x, z), model, collider size, turn, height over the
# floor, whether the model is centred on its middle rather than standing on its own floor).
TRASTOS = [
    ("Mecedora", (-7.6, 1.0), "mecedora", [0.55, 1.2, 0.85], -70, 0.0, False),
    ("Maniqui", (-8.9, -2.6), "maniqui", [0.45, 1.55, 0.45], 30, 0.0, False),
    ("Espejo Roto", (-4.2, 4.6), "espejo_roto", [0.75, 1.7, 0.5], 180, 0.0, False),
    ("Sillon Tapado", (-1.2, 3.0), "sillon_tapado", [1.0, 0.95, 0.85], 200, 0.0, False),
    ("Mueble Tapado", (-9.65, 3.4), "mueble_tapado", [0.86, 1.75, 0.5], 90, 0.0, False),
    ("Mueble Tapado 2", (1.9, 4.0), "mueble_tapado", [0.86, 1.75, 0.5], 270, 0.0, False),
    ("Baul Desvan", (-7.2, -6.0), "baul", [0.92, 0.74, 0.52], 0, 0.0, False),
    ("Baul Desvan 2", (0.9, -5.4), "baul", [0.92, 0.74, 0.52], 90, 0.0, False),
    ("Cajon Desvan 1", (-5.6, -6.3), "caja", [0.38, 0.38, 0.38], 0, 0.0, True),
    ("Cajon Desvan 2", (-5.1, -6.2), "caja", [0.38, 0.38, 0.38], 20, 0.0, True),
    ("Cajon Desvan 3", (-5.4, -6.3), "caja", [0.38, 0.38, 0.38], 55, 0.38, True),
    ("Alfombra Enrollada", (-5.0, 6.8), "alfombra_enrollada", [1.6, 0.24, 0.24], 0, 0.0, False),
    ("Alfombra Enrollada 2", (-4.8, 6.75), "alfombra_enrollada", [1.6, 0.24, 0.24], 8, 0.22, False),
    ("Alfombra Enrollada 3", (-1.5, 6.6), "alfombra_enrollada", [1.6, 0.24, 0.24], -12, 0.0, False),
]


def donde_trasto(pos, medida, giro, encima, centrado):
    """Where a piece's model stands in the house, and its turn about y."""
    return [pos[0], PISO + encima + (medida[1] / 2 if centrado else 0.0), pos[1]], giro


def trastos():
    """One collider for each piece of clutter; the attic's model draws them."""
    return [obj(nombre, pos=[pos[0], PISO + encima, pos[1]], rot=[0, giro, 0] if giro else None, layer="Estatico",
                comps=[comp("BoxCollider", {"center": [0, round(medida[1] / 2, 4), 0], "size": medida})])
            for nombre, pos, _, medida, giro, encima, _ in TRASTOS]


def luces(lampara):
    # A bare bulb hanging from a collar tie, its wire gone brittle: it flickers.
    return [lampara("Lampara Desvan", [-4.9, PISO + 2.5, -0.5], [1, 0.62, 0.32, 1], 1.0, 9, parpadea=6)]


def marcas():
    """The boards that creak at the top of the stair."""
    return [obj("Piso Crujiente Desvan", pos=[-3.4, PISO + 0.15, -2.8], layer="Ignore Raycast",
                comps=[comp("BoxCollider", {"size": [1.2, 0.3, 1.4], "isTrigger": True}), comp("PisoCrujiente")])]


# ---- drawn as two models ------------------------------------------------------------------------------
# Every board, beam and panel above is a box of its own to physics, but the frame draws every renderer in view
# and weighs every light against each: so what the stair and the attic show is drawn as one model each,
# written from these same pieces (and, for the attic, its clutter in its places) by tools/modelos/utileria.py.
# Each object takes the lights that reach furthest into its box, and lights go through floors: the attic as
# one box above the slab takes its own bulb and moon before the lamps under it, where a small piece alone
# would be lit from the rooms below.

def partes_escalera():
    return escalera()


def partes_estructura():
    return tablas() + baranda_hueco() + techumbre() + ventana_redonda() + [
        adorno("Cable Lampara Desvan", [-4.9, PISO + 2.665, -0.5], [0.01, 0.13, 0.01], "negro")]


MODELOS = {"desvan_escalera": partes_escalera, "desvan_estructura": partes_estructura}


def piezas(partes):
    """What the parts draw, in the world: (mesh, material, position, rotation, scale) for each renderer."""
    out = []
    for p in partes:
        # An ornament draws itself; a box's look is a child in the box's own place.
        for o in [p] + p.get("children", []):
            assert o is p or ("position" not in o and "rotation" not in o)
            for c in o.get("components", []):
                if c["type"] == "MeshRenderer":
                    out.append((c["fields"]["mesh"], c["fields"]["materials"][0], p.get("position", [0, 0, 0]),
                                p.get("rotation") or [0, 0, 0], o["scale"]))
    return out


def sin_vista(partes):
    """The parts left with their colliders only; those that only drew are gone."""
    out = []
    for p in partes:
        if not any(c["type"] != "MeshRenderer" for c in p.get("components", [])):
            continue
        p = dict(p)
        p["children"] = [h for h in p.get("children", []) if h.get("name") != "Vista"]
        if not p["children"]:
            del p["children"]
        out.append(p)
    return out


def vista(modelo):
    """The model drawn in the house's own materials, which its materials are named after."""
    materiales = sorted({m for _, m, _, _, _ in piezas(MODELOS[modelo]())})
    v = vista_modelo(modelo, materiales={m: m for m in materiales})
    v["name"] = f"Vista {modelo}"
    return v


def desvan():
    return obj("Desvan", children=sin_vista(partes_escalera()) + sin_vista(partes_estructura()) +
               [vista(m) for m in MODELOS] + [luna()] + trastos())
