"""The house seen from outside at night, shared by the opening and the exit scene.

The shell stands where the house scene's walls stand (x -10..10, z -8..8, eaves at y 6.1), so the exit
door at x -4 of the north wall is the door the player opens inside. North of it lies the front garden:
a path to the gate in the fence at z 26, the trees, and the road beyond.
"""
import math

from bloques import adorno, caja, comp, malla, obj  # noqa: F401

PUERTA = (-4.0, 0.0, 8.1)  # the exit door, on the north wall
PORTON = (-4.0, 0.0, 26.0)  # the gate in the front fence
CENTRO = (0.0, 3.0, 0.0)


def mirar(desde, hacia):
    """Euler degrees [pitch, yaw, 0] that turn a camera at `desde` toward `hacia` (+z forward, +y up)."""
    dx, dy, dz = (hacia[i] - desde[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


def continuo(angulos):
    """Unwraps a list of Euler triples so each yaw is within 180 degrees of the one before (the curves
    interpolate per angle, and a jump from 179 to -179 would spin the camera the long way round)."""
    out = []
    for a in angulos:
        a = list(a)
        if out:
            while a[1] - out[-1][1] > 180:
                a[1] -= 360
            while a[1] - out[-1][1] < -180:
                a[1] += 360
        out.append(a)
    return out


def ventana(name, pos, size):
    return adorno(name, pos, size, "ventana")


def casa():
    """The two-storey house with a gabled roof, its lit windows and the exit door."""
    partes = [
        caja("Fachada", [0, 3.05, 0], [20.4, 6.1, 16.4], "fachada"),
        # The roof: two slopes meeting over the ridge along x; each gable is a diamond squashed to the
        # roof's pitch, its lower half hidden in the wall.
        adorno("Techo Norte", [0, 8.0, 4.1], [21.4, 0.25, 9.2], "teja", rot=[25, 0, 0]),
        adorno("Techo Sur", [0, 8.0, -4.1], [21.4, 0.25, 9.2], "teja", rot=[-25, 0, 0]),
        obj("Hastial Oeste", pos=[-10.0, 6.1, 0], scale=[1, 0.4663, 1],
            children=[malla("fachada", [0.2, 11.6, 11.6], rot=[45, 0, 0])]),
        obj("Hastial Este", pos=[10.0, 6.1, 0], scale=[1, 0.4663, 1],
            children=[malla("fachada", [0.2, 11.6, 11.6], rot=[45, 0, 0])]),
        adorno("Chimenea", [6, 9.0, -3], [1.0, 2.6, 1.0], "pared"),
        # The exit door, a step and its lamp.
        adorno("Puerta Salida", [PUERTA[0], 1.1, 8.22], [1.5, 2.2, 0.06], "metal"),
        adorno("Picaporte", [PUERTA[0] + 0.55, 1.0, 8.27], [0.12, 0.04, 0.04], "amarillo"),
        adorno("Escalon", [PUERTA[0], 0.08, 8.7], [2.4, 0.16, 1.0], "pared"),
        adorno("Farol", [PUERTA[0] + 1.2, 2.5, 8.3], [0.2, 0.3, 0.2], "lampara"),
        # Lit windows: the kitchen, the living room, the dining room; upstairs the locked room glows faintly.
        ventana("Ventana Sala", [-7.5, 1.6, 8.21], [1.4, 1.2, 0.04]),
        ventana("Ventana Comedor 1", [2, 1.6, 8.21], [1.4, 1.2, 0.04]),
        ventana("Ventana Comedor 2", [6.5, 1.6, 8.21], [1.4, 1.2, 0.04]),
        ventana("Ventana Alta 1", [-6, 4.5, 8.21], [1.2, 1.1, 0.04]),
        adorno("Ventana Alta 2", [1, 4.5, 8.21], [1.2, 1.1, 0.04], "negro"),
        adorno("Ventana Alta 3", [6, 4.5, 8.21], [1.2, 1.1, 0.04], "negro"),
        ventana("Ventana Oeste", [-10.21, 1.6, -4], [0.04, 1.2, 1.4]),
        adorno("Ventana Este", [10.21, 4.5, -5], [0.04, 1.1, 1.2], "negro"),
        ventana("Ventana Sur", [4, 4.5, -8.21], [1.2, 1.1, 0.04]),
        adorno("Ventana Sur 2", [-5, 1.6, -8.21], [1.4, 1.2, 0.04], "negro"),
    ]
    return obj("Casa Exterior", children=partes)


def arbol(name, pos, alto=5.0, copa=3.2):
    x, _, z = pos
    return obj(name, pos=[x, 0, z], children=[
        malla("madera", [0.45, alto, 0.45], pos=[0, alto / 2, 0], mesh="Cylinder", name="Tronco"),
        malla("follaje", [copa, copa * 0.9, copa], pos=[0, alto + copa * 0.25, 0], mesh="Sphere", name="Copa"),
        malla("follaje", [copa * 0.7, copa * 0.7, copa * 0.7], pos=[0.6, alto + copa * 0.7, 0.3], mesh="Sphere",
              name="Copa Alta"),
    ])


def cerca():
    """A wooden fence round the plot (x -24..24, z -22..26) with the gate in front of the door."""
    tablas = []
    x0, x1, z0, z1 = -24, 24, -22, 26
    hueco = (PORTON[0] - 1.2, PORTON[0] + 1.2)

    def tramo(name, a, b, fijo, eje):
        largo = b - a
        centro = (a + b) / 2
        if eje == "x":
            pos, size = [centro, 0.9, fijo], [largo, 0.12, 0.06]
            bajo, size_p = [centro, 0.4, fijo], [largo, 0.12, 0.06]
        else:
            pos, size = [fijo, 0.9, centro], [0.06, 0.12, largo]
            bajo, size_p = [fijo, 0.4, centro], [0.06, 0.12, largo]
        tablas.append(adorno(name + " Alta", pos, size, "madera"))
        tablas.append(adorno(name + " Baja", bajo, size_p, "madera"))

    tramo("Cerca Frente Oeste", x0, hueco[0], z1, "x")
    tramo("Cerca Frente Este", hueco[1], x1, z1, "x")
    tramo("Cerca Fondo", x0, x1, z0, "x")
    tramo("Cerca Oeste", z0, z1, x0, "z")
    tramo("Cerca Este", z0, z1, x1, "z")
    postes = [(x, z1) for x in range(x0, x1 + 1, 4)] + [(x, z0) for x in range(x0, x1 + 1, 4)] + \
             [(x0, z) for z in range(z0 + 4, z1, 4)] + [(x1, z) for z in range(z0 + 4, z1, 4)]
    for i, (x, z) in enumerate(postes):
        if hueco[0] < x < hueco[1]:
            continue
        tablas.append(adorno(f"Poste {i + 1}", [x, 0.6, z], [0.14, 1.2, 0.14], "madera"))
    # The gate stands ajar.
    tablas.append(obj("Porton", pos=[hueco[0], 0, z1], rot=[0, -35, 0], children=[
        malla("madera", [2.3, 0.12, 0.06], pos=[1.15, 0.9, 0]), malla("madera", [2.3, 0.12, 0.06], pos=[1.15, 0.4, 0],
                                                                       name="Vista 2")]))
    return obj("Cerca", children=tablas)


def jardin():
    arboles = [arbol("Arbol 1", (-16, 0, 14), 6.0, 4.0), arbol("Arbol 2", (14, 0, 18), 5.0, 3.4),
               arbol("Arbol 3", (-19, 0, -8), 7.0, 4.5), arbol("Arbol 4", (18, 0, -14), 6.0, 3.8),
               arbol("Arbol 5", (9, 0, 21), 4.0, 2.6), arbol("Arbol 6", (-12, 0, 22), 4.5, 3.0),
               arbol("Arbol 7", (-30, 0, 34), 8.0, 5.0), arbol("Arbol 8", (26, 0, 36), 7.0, 4.6),
               arbol("Arbol 9", (4, 0, -28), 8.0, 5.0)]
    return obj("Jardin", children=[
        adorno("Suelo Jardin", [0, -0.5, 10], [140, 1, 140], "cesped"),
        adorno("Sendero", [PUERTA[0], 0.01, 17.4], [1.6, 0.02, 17.4], "sendero"),
        adorno("Calle", [0, 0.01, 33], [140, 0.02, 7], "negro"),
        adorno("Arbustos 1", [-8, 0.4, 9.2], [3.0, 0.8, 1.0], "follaje", mesh="Sphere"),
        adorno("Arbustos 2", [3, 0.4, 9.2], [4.0, 0.9, 1.0], "follaje", mesh="Sphere"),
        adorno("Buzon", [PORTON[0] + 2.2, 0.7, PORTON[2] + 0.4], [0.3, 1.4, 0.3], "metal"),
        cerca(),
    ] + arboles)


def cielo():
    """Moonlight from the north-west, the moon itself far off, a cold night haze."""
    return obj("Cielo", children=[
        obj("Luz de Luna", rot=[35, 150, 0], comps=[comp("Light", {"type": 1, "color": [0.55, 0.65, 0.95, 1],
                                                                   "intensity": 0.55})]),
        adorno("Luna", [-60, 55, 110], [8, 8, 8], "luna", mesh="Sphere"),
        obj("Luz Farol", pos=[PUERTA[0] + 1.2, 2.4, 9.0], comps=[comp("Light", {"type": 2, "color": [1, 0.7, 0.4, 1],
                                                                               "intensity": 1.2, "range": 7})]),
        obj("Luz Ventanas", pos=[0, 1.8, 10.0], comps=[comp("Light", {"type": 2, "color": [1, 0.65, 0.35, 1],
                                                                     "intensity": 0.6, "range": 9})]),
        obj("Ambiente", comps=[comp("AjustesRender", {"fog": True, "fogColor": [0.04, 0.05, 0.09, 1],
                                                      "fogDensity": 0.025, "ambientLight": [0.1, 0.11, 0.16, 1]})]),
    ])


def mundo():
    return [cielo(), casa(), jardin()]


def camara(name, pos, rot, controller, id=None, extra=(), children=()):
    """A camera rig: its animation moves the camera child; the rig carries the controller."""
    return obj(name, id=id, comps=[comp("Animator", {"runtimeAnimatorController": controller})] + list(extra),
               children=[obj("Camara", pos=pos, rot=rot, tag="MainCamera", comps=[
                   comp("Camera", {"fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 200,
                                   "backgroundColor": [0.02, 0.025, 0.05, 1]}),
                   comp("AudioListener")], children=list(children))])


def curva(path, prop, claves, interp="cubic"):
    return {"path": path, "property": prop, "interpolation": interp,
            "keys": [{"time": t, "value": v} for t, v in claves]}
