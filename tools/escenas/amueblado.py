"""The furniture of the house and the walls it stands against, built from boxes and the built-in meshes.

Every piece is described in its own frame: width along x, its back at z 0 and its front towards +z, the
floor at y 0. `giro` turns that frame onto the house by quarter turns so every collider stays square to
the walls: 0 the back against a south wall, 180 against a north wall, 90 against a west wall, 270 against
an east wall. A piece comes out as one group whose boxes carry world positions.
"""
import random

from bloques import adorno, caja, comp, malla, obj, vista_modelo

# The clutter differs from shelf to shelf but not from run to run: the house is rebuilt the same each time.
azar = random.Random(1913)

LOMOS = ["rojo", "azul", "verde", "negro", "papel", "madera", "amarillo", "tela", "oxido"]


def girar(p, giro):
    x, y, z = p
    return {0: (x, y, z), 90: (z, y, -x), 180: (-x, y, -z), 270: (-z, y, x)}[giro]


def medida(s, giro):
    return (s[2], s[1], s[0]) if giro in (90, 270) else tuple(s)


class Pieza:
    """A piece of furniture being put together: solid boxes, look-only boxes and meshes."""

    def __init__(self, nombre, origen, giro=0):
        self.nombre, self.origen, self.giro = nombre, origen, giro
        self.hijos = []

    def _donde(self, c):
        d = girar(c, self.giro)
        return [round(self.origen[i] + d[i], 4) for i in range(3)]

    def caja(self, nombre, c, s, material, layer="Estatico", tag=None):
        self.hijos.append(caja(nombre, self._donde(c), [round(v, 4) for v in medida(s, self.giro)], material,
                               layer=layer, tag=tag))
        return self

    def adorno(self, nombre, c, s, material, mesh="Cube"):
        self.hijos.append(adorno(nombre, self._donde(c), [round(v, 4) for v in medida(s, self.giro)], material,
                                 mesh=mesh))
        return self

    def objeto(self):
        return obj(self.nombre, children=self.hijos)


# ---- the pieces -------------------------------------------------------------------------------------


def mesa(nombre, origen, ancho, fondo, giro=0, alto=0.76, material="madera"):
    p = Pieza(nombre, origen, giro)
    p.caja("Tapa", (0, alto - 0.02, fondo / 2), (ancho, 0.04, fondo), material)
    for i, (x, z) in enumerate([(-1, 0), (1, 0), (-1, 1), (1, 1)]):
        p.caja(f"Pata {i + 1}", (x * (ancho / 2 - 0.05), (alto - 0.04) / 2, 0.05 + z * (fondo - 0.1)),
               (0.05, alto - 0.04, 0.05), material)
    return p


def silla(nombre, origen, giro=0, material="madera"):
    """A chair with its back at z 0: a person sits facing +z."""
    p = Pieza(nombre, origen, giro)
    p.caja("Asiento", (0, 0.45, 0.22), (0.42, 0.04, 0.42), material)
    p.caja("Respaldo", (0, 0.72, 0.03), (0.42, 0.5, 0.04), material)
    for i, (x, z) in enumerate([(-1, 0), (1, 0), (-1, 1), (1, 1)]):
        p.caja(f"Pata {i + 1}", (x * 0.18, 0.215, 0.04 + z * 0.36), (0.04, 0.43, 0.04), material)
    return p


def cama(nombre, origen, ancho=1.4, largo=2.0, giro=0, colcha="tela"):
    """Its headboard at z 0."""
    p = Pieza(nombre, origen, giro)
    p.caja("Armazon", (0, 0.17, largo / 2), (ancho, 0.26, largo), "madera")
    p.caja("Colchon", (0, 0.4, largo / 2 + 0.03), (ancho - 0.06, 0.2, largo - 0.1), colcha)
    p.caja("Cabecera", (0, 0.55, 0.03), (ancho, 1.1, 0.06), "madera")
    p.caja("Piecera", (0, 0.3, largo - 0.03), (ancho, 0.6, 0.06), "madera")
    for i in range(2 if ancho > 1.1 else 1):
        x = 0 if ancho <= 1.1 else (i - 0.5) * ancho / 2
        p.adorno(f"Almohada {i + 1}", (x, 0.55, 0.3), (0.55, 0.12, 0.35), "papel")
    return p


def ropero(nombre, origen, ancho=1.2, alto=2.0, fondo=0.6, giro=0):
    p = Pieza(nombre, origen, giro)
    p.caja("Cuerpo", (0, alto / 2, fondo / 2), (ancho, alto, fondo), "madera")
    p.caja("Cornisa", (0, alto + 0.03, fondo / 2 + 0.02), (ancho + 0.06, 0.06, fondo + 0.04), "madera")
    for i, x in enumerate((-ancho / 4, ancho / 4)):
        p.adorno(f"Puerta {i + 1}", (x, alto / 2, fondo + 0.005), (ancho / 2 - 0.03, alto - 0.1, 0.01), "cuadro")
        p.adorno(f"Tirador {i + 1}", (x + (0.06 if i == 0 else -0.06) * -1, alto / 2, fondo + 0.02),
                 (0.02, 0.12, 0.02), "amarillo")
    return p


def sofa(nombre, origen, ancho=2.0, giro=0, material="tela"):
    """Its back at z 0, the seat facing +z."""
    p = Pieza(nombre, origen, giro)
    p.caja("Asiento", (0, 0.22, 0.5), (ancho, 0.44, 0.8), material)
    p.caja("Respaldo", (0, 0.5, 0.1), (ancho, 0.6, 0.2), material)
    p.caja("Brazo Izquierdo", (-ancho / 2 + 0.1, 0.32, 0.5), (0.2, 0.64, 0.8), material)
    p.caja("Brazo Derecho", (ancho / 2 - 0.1, 0.32, 0.5), (0.2, 0.64, 0.8), material)
    for i, x in enumerate((-ancho / 4, ancho / 4)):
        p.adorno(f"Almohadon {i + 1}", (x, 0.5, 0.45), (ancho / 2 - 0.25, 0.1, 0.6), "tela")
    return p


def estanteria(nombre, origen, ancho=1.2, alto=1.9, fondo=0.35, estantes=4, giro=0, carga="libros"):
    """Sides, back and boards; every board filled to its width with what `carga` names (each thing a box of
    its own, so what stands on the shelves is solid to a thrown object and to the view)."""
    p = Pieza(nombre, origen, giro)
    p.caja("Fondo", (0, alto / 2, 0.01), (ancho, alto, 0.02), "madera")
    p.caja("Lado Izquierdo", (-ancho / 2 + 0.01, alto / 2, fondo / 2), (0.02, alto, fondo), "madera")
    p.caja("Lado Derecho", (ancho / 2 - 0.01, alto / 2, fondo / 2), (0.02, alto, fondo), "madera")
    paso = (alto - 0.05) / estantes
    for i in range(estantes + 1):
        p.caja(f"Tabla {i + 1}", (0, 0.05 + i * paso, fondo / 2), (ancho - 0.04, 0.025, fondo), "madera")
    for i in range(estantes):
        piso = 0.0625 + i * paso
        llenar(p, f"{i + 1}", -ancho / 2 + 0.03, ancho / 2 - 0.03, piso, min(paso - 0.06, 0.32), fondo, carga)
    return p


def llenar(p, estante, desde, hasta, piso, techo, fondo, carga):
    if carga == "libros":
        return llenar_de_libros(p, estante, desde, hasta, piso, techo, fondo)
    x, n = desde, 0
    while True:
        if carga == "libros":
            ancho, alto, prof = azar.uniform(0.025, 0.06), azar.uniform(0.6, 1.0) * techo, fondo * 0.8
            material, mesh = azar.choice(LOMOS), "Cube"
        elif carga == "latas":
            ancho = alto = 0.0
            ancho, alto, prof = 0.09, min(0.13, techo), 0.09
            material, mesh = azar.choice(["metal", "rojo", "amarillo", "verde"]), "Cylinder"
        elif carga == "frascos":
            ancho, alto, prof = 0.1, min(azar.uniform(0.12, 0.2), techo), 0.1
            material, mesh = azar.choice(["vidrio", "verde", "vidrio"]), "Cylinder"
        else:  # cajas
            ancho, alto, prof = azar.uniform(0.25, 0.4), min(azar.uniform(0.15, 0.28), techo), fondo * 0.85
            material, mesh = azar.choice(["madera", "papel", "oxido"]), "Cube"
        if x + ancho > hasta:
            break
        n += 1
        c = (x + ancho / 2, piso + alto / 2, fondo / 2 + (azar.uniform(-0.03, 0.03) if mesh == "Cylinder" else 0))
        nombre = f"{carga.capitalize()[:-1]} {estante}.{n}"
        if mesh == "Cube":
            p.caja(nombre, c, (ancho, alto, prof), material)
        else:
            # A round thing is a box to physics and a cylinder to the eye.
            p.hijos.append(caja(nombre, p._donde(c), [round(v, 4) for v in medida((ancho, alto, prof), p.giro)],
                                material, visible=False,
                                children=[malla(material, [ancho, alto, prof], mesh="Cylinder")]))
        x += ancho + (0.004 if carga == "libros" else azar.uniform(0.02, 0.06))
        # Now and then a gap, or a book fallen on its side.
        if carga == "libros" and azar.random() < 0.06:
            x += azar.uniform(0.05, 0.15)


def llenar_de_libros(p, estante, desde, hasta, piso, techo, fondo):
    """Books stand in runs of one set, alike in colour and height: each book is a collider of its own, and
    the run is one box to draw (the frame draws every renderer in view, so a shelf of single books cost
    as much as a room)."""
    x, n = desde, 0
    prof = fondo * 0.8
    while x < hasta - 0.1:
        alto = azar.uniform(0.6, 1.0) * techo
        material = azar.choice(LOMOS)
        anchos = []
        for _ in range(azar.randint(3, 8)):
            w = azar.uniform(0.025, 0.06)
            if x + sum(anchos) + w + 0.004 * len(anchos) > hasta:
                break
            anchos.append(w)
        if not anchos:
            break
        largo = sum(anchos) + 0.004 * (len(anchos) - 1)
        n += 1
        centro = (x + largo / 2, piso + alto / 2, fondo / 2)
        colliders, u = [], x
        for w in anchos:
            d = girar((u + w / 2 - centro[0], 0, 0), p.giro)
            colliders.append(comp("BoxCollider", {"center": [round(v, 4) for v in d],
                                                  "size": [round(v, 4) for v in medida((w, alto, prof), p.giro)]}))
            u += w + 0.004
        p.hijos.append(obj(f"Libros {estante}.{n}", pos=p._donde(centro), layer="Estatico", comps=colliders,
                           children=[malla(material, [round(v, 4) for v in medida((largo, alto, prof), p.giro)])]))
        x += largo + 0.004
        # Now and then a gap between the sets.
        if azar.random() < 0.3:
            x += azar.uniform(0.03, 0.12)


def cuadro(nombre, pos, ancho, alto, giro=0):
    """A painting hung on a wall, `pos` its middle on the wall's face."""
    p = Pieza(nombre, pos, giro)
    p.caja("Marco", (0, 0, 0.02), (ancho, alto, 0.04), "cuadro")
    p.adorno("Lienzo", (0, 0, 0.045), (ancho - 0.12, alto - 0.12, 0.01), azar.choice(["tela", "papel", "verde", "azul"]))
    return p


def reloj_de_pie(nombre, origen, giro=0):
    p = Pieza(nombre, origen, giro)
    p.caja("Caja", (0, 0.95, 0.2), (0.5, 1.9, 0.35), "madera")
    p.adorno("Esfera", (0, 1.6, 0.38), (0.32, 0.01, 0.32), "papel", mesh="Cylinder")
    p.adorno("Pendulo", (0, 0.9, 0.38), (0.12, 0.12, 0.01), "amarillo", mesh="Sphere")
    return p


def reloj_de_pared(nombre, pos, giro=0):
    p = Pieza(nombre, pos, giro)
    p.caja("Caja", (0, 0, 0.03), (0.35, 0.35, 0.06), "madera")
    p.adorno("Esfera", (0, 0, 0.065), (0.28, 0.28, 0.01), "papel")
    return p


def pila_de_cajas(nombre, origen, filas, columnas, altura, giro=0):
    """Cardboard and wooden boxes stacked in a corner."""
    p = Pieza(nombre, origen, giro)
    n = 0
    for c in range(columnas):
        for f in range(filas):
            y = 0.0
            for _ in range(azar.randint(1, altura)):
                s = (azar.uniform(0.4, 0.55), azar.uniform(0.3, 0.45), azar.uniform(0.4, 0.55))
                n += 1
                p.caja(f"Caja {n}", (c * 0.6 + azar.uniform(-0.03, 0.03), y + s[1] / 2, 0.3 + f * 0.6), s,
                       azar.choice(["papel", "madera", "oxido"]))
                y += s[1]
    return p


def inodoro(nombre, origen, giro=0):
    p = Pieza(nombre, origen, giro)
    p.caja("Deposito", (0, 0.6, 0.1), (0.4, 0.4, 0.18), "baldosa")
    p.caja("Taza", (0, 0.2, 0.45), (0.38, 0.4, 0.5), "baldosa")
    return p


def lavabo(nombre, origen, giro=0):
    p = Pieza(nombre, origen, giro)
    p.caja("Mueble", (0, 0.4, 0.25), (0.7, 0.8, 0.5), "madera")
    p.caja("Pileta", (0, 0.84, 0.25), (0.7, 0.08, 0.5), "baldosa")
    p.caja("Espejito", (0, 1.5, 0.02), (0.6, 0.7, 0.03), "vidrio")
    return p


def banera(nombre, origen, giro=0):
    p = Pieza(nombre, origen, giro)
    p.caja("Fondo", (0, 0.05, 0.4), (1.7, 0.1, 0.8), "baldosa")
    p.caja("Borde Fondo", (0, 0.3, 0.03), (1.7, 0.6, 0.06), "baldosa")
    p.caja("Borde Frente", (0, 0.3, 0.77), (1.7, 0.6, 0.06), "baldosa")
    p.caja("Borde Izquierdo", (-0.82, 0.3, 0.4), (0.06, 0.6, 0.8), "baldosa")
    p.caja("Borde Derecho", (0.82, 0.3, 0.4), (0.06, 0.6, 0.8), "baldosa")
    return p


def heladera(nombre, origen, giro=0):
    p = Pieza(nombre, origen, giro)
    p.caja("Cuerpo", (0, 0.9, 0.35), (0.7, 1.8, 0.7), "papel")
    p.adorno("Manija", (0.28, 1.1, 0.71), (0.03, 0.4, 0.03), "metal")
    return p


def caldera(nombre, origen, giro=0):
    p = Pieza(nombre, origen, giro)
    p.caja("Cuerpo", (0, 0.8, 0.35), (0.8, 1.6, 0.7), "metal")
    p.adorno("Caño", (0.2, 2.2, 0.2), (0.12, 1.2, 0.12), "oxido", mesh="Cylinder")
    return p


def alfombra(nombre, pos, ancho, largo, material="tela"):
    return adorno(nombre, [pos[0], pos[1] + 0.005, pos[2]], [ancho, 0.01, largo], material)


# ---- loose things -----------------------------------------------------------------------------------


def inestable(nombre, pos, size, material, mesh="Cylinder", alcance=1.0, modelo=None):
    """A thing balanced on an edge: held still until the player comes close, then it falls and its noise
    calls the pursuer. `modelo` draws it by assets/models/<modelo>.glb, centred on its collider, instead of
    a built-in mesh."""
    vista = vista_modelo(modelo) if modelo else malla(material, size, mesh=mesh)
    return obj(nombre, pos=pos, comps=[
        comp("BoxCollider", {"size": size}), comp("Rigidbody", {"mass": 0.3, "isKinematic": True}),
        comp("SphereCollider", {"isTrigger": True, "radius": alcance}), comp("Inestable")],
        children=[vista])


# ---- walls with their openings --------------------------------------------------------------------


def pared(nombre, eje, fijo, desde, hasta, y0, alto, huecos=(), grosor=0.2, material="pared"):
    """A wall along `eje` ("x": at z = fijo; "z": at x = fijo) from `desde` to `hasta`, standing from y0 up
    `alto`. Each opening is (middle, width, bottom, top) over y0: a door starts at 0, a window higher; the
    wall keeps a sill under it and a lintel over it."""
    partes = []

    def trozo(n, a, b, y_a, y_b):
        if b - a < 1e-3 or y_b - y_a < 1e-3:
            return
        m, largo = (a + b) / 2, b - a
        c = [m, y0 + (y_a + y_b) / 2, fijo] if eje == "x" else [fijo, y0 + (y_a + y_b) / 2, m]
        s = [largo, y_b - y_a, grosor] if eje == "x" else [grosor, y_b - y_a, largo]
        partes.append(caja(f"{nombre} {n}", [round(v, 4) for v in c], [round(v, 4) for v in s], material))

    cursor, i = desde, 0
    for medio, ancho, abajo, arriba in sorted(huecos):
        a, b = medio - ancho / 2, medio + ancho / 2
        i += 1
        trozo(f"{i}", cursor, a, 0, alto)
        trozo(f"Dintel {i}", a, b, arriba, alto)
        trozo(f"Antepecho {i}", a, b, 0, abajo)
        cursor = b
    trozo(f"{i + 1}", cursor, hasta, 0, alto)
    return partes


def ventana(nombre, eje, fijo, medio, ancho, abajo, arriba, luna=False):
    """A window in an outer wall: its frame and its pane, which keeps the player in and lets the moon in:
    with `luna`, a cold spot light just inside the glass, shaped as the panes and their bars, falls on the
    floor (a few windows only: every light is weighed against every drawn object each frame)."""
    alto, y = arriba - abajo, (abajo + arriba) / 2

    def en(u, yy, s):
        if eje == "x":
            return [round(medio + u, 4), round(yy, 4), fijo], [s[0], s[1], 0.12]
        return [fijo, round(yy, 4), round(medio + u, 4)], [0.12, s[1], s[0]]

    marco = []
    for n, u, yy, s in [("Marco Arriba", 0, arriba - 0.03, (ancho, 0.06)), ("Marco Abajo", 0, abajo + 0.03, (ancho, 0.06)),
                        ("Marco Izquierdo", -ancho / 2 + 0.03, y, (0.06, alto)),
                        ("Marco Derecho", ancho / 2 - 0.03, y, (0.06, alto)),
                        ("Travesaño", 0, y, (0.04, alto))]:
        p, s3 = en(u, yy, s)
        marco.append(adorno(n, p, s3, "madera"))
    p, s3 = en(0, y, (ancho - 0.06, alto - 0.06))
    s3 = [0.02 if v == 0.12 else v for v in s3]
    vidrio = caja("Vidrio", p, s3, "ventana_luna")
    hijos = marco + [vidrio]
    if luna:
        # Into the house (its middle is at x 0, z -4), tipped 50 degrees down toward the floor.
        if eje == "x":
            adentro, giro = (0.0, 1.0 if fijo < -4 else -1.0), (0 if fijo < -4 else 180)
        else:
            adentro, giro = (1.0 if fijo < 0 else -1.0, 0.0), (90 if fijo < 0 else -90)
        dentro = [p[0] + 0.3 * adentro[0], arriba - 0.1, p[2] + 0.3 * adentro[1]]
        hijos.append(obj("Luz de Luna", pos=[round(v, 4) for v in dentro], rot=[50, giro, 0], comps=[
            comp("Light", {"type": 0, "color": [0.55, 0.65, 1, 1], "intensity": 1.8, "range": 7, "spotAngle": 60,
                           "windowCookie": True})]))
    return obj(f"Ventana {nombre}", children=hijos)
