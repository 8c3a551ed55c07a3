"""The house's rooms and the openings between them, for the renderer to leave out what walls hide.

Each room is a box reaching to the middle of its walls, floor and ceiling, so the wall between two rooms
lies in both; each portal is a box around an opening (a doorway with its door, a stairwell, the open side
of the gallery, the hole the attic stair climbs through). Windows only look out of the house, where
nothing is left out, so they need none: what reaches out of every room is always drawn. Levels meet at the middle of their slabs: the cellar below y -0.1 (from the bottom of
its floor), the ground floor to y 2.9, the upper floor to y 6.1, the attic above it.
"""
from bloques import comp, new_id, obj

ABAJO, BAJA, ALTA, TECHO, CUMBRE = -3.4, -0.1, 2.9, 6.1, 10.7

# name: (x0, x1, y0, y1, z0, z1)
HABITACIONES = {
    # The old house: the hall and the kitchen under the corridor west of the inner wall, the dining room
    # and workshop east of it, and over both the gallery that is one space with them above the inner wall.
    "Sala y Cocina": (-10.1, 0, BAJA, ALTA, -8.1, 8.1),
    "Comedor": (0, 10.1, BAJA, ALTA, -8.1, 8.1),
    "Galeria": (-10.1, 4, ALTA, TECHO, -8.1, 8.1),
    "Alto Comedor": (4, 10.1, ALTA, TECHO, -2.1, 8.1),
    "Cuarto Encerrado": (4, 10.1, ALTA, TECHO, -8.1, -2.1),
    "Sotano": (10.1, 16.1, BAJA, 3.1, -8.1, -1.9),
    # The hollow under the ground floor, open to the south wing's cellar along its north side and seen
    # into from there, and up into the cellar by the dining room through the gaps beside its floor.
    "Bajo la Casa": (-10.1, 10.1, ABAJO, BAJA, -8.1, 8.1),
    "Bajo el Sotano": (10.1, 16.1, ABAJO, BAJA, -8.1, -1.9),
    "Desvan": (-10.1, 3.0, TECHO, CUMBRE, -8.1, 8.1),
    # The south wing, on three levels.
    "Bodega": (-10.1, 0, ABAJO, BAJA, -16.1, -8.1),
    "Lavadero": (0, 10.1, ABAJO, BAJA, -16.1, -8.1),
    "Pasillo de Servicio": (-10.1, 2, BAJA, ALTA, -10.2, -8.1),
    "Baño": (-10.1, -5, BAJA, ALTA, -16.1, -10.2),
    "Estudio": (-5, 2, BAJA, ALTA, -16.1, -10.2),
    "Despensa": (2, 10.1, BAJA, ALTA, -16.1, -8.1),
    "Pasillo Alto Sur": (-10.1, 10.1, ALTA, TECHO, -10.2, -8.1),
    "Dormitorio Principal": (-10.1, -2, ALTA, TECHO, -16.1, -10.2),
    "Dormitorio Chico": (-2, 4, ALTA, TECHO, -16.1, -10.2),
    "Baño Alto": (4, 10.1, ALTA, TECHO, -16.1, -10.2),
}


def puerta_x(x, z0, z1, y0, y1):
    """An opening in a wall at x."""
    return (x - 0.1, x + 0.1, y0, y1, z0, z1)


def puerta_z(z, x0, x1, y0, y1):
    """An opening in a wall at z."""
    return (x0, x1, y0, y1, z - 0.1, z + 0.1)


def hueco(y, x0, x1, z0, z1):
    """An opening in a floor at y."""
    return (x0, x1, y - 0.1, y + 0.1, z0, z1)


# (room, room, box)
PORTALES = [
    ("Sala y Cocina", "Comedor", puerta_x(0, -1, 1, 0, 2.2)),
    ("Sala y Cocina", "Galeria", hueco(ALTA, -10.1, 0, -2.1, 8.1)),
    ("Sala y Cocina", "Galeria", hueco(ALTA, -2.25, -0.75, -7.75, -6.25)),  # the weak floor
    ("Comedor", "Galeria", hueco(ALTA, 0, 4, -2.1, 8.1)),
    ("Comedor", "Alto Comedor", hueco(ALTA, 4, 10.1, -2.1, 8.1)),
    ("Galeria", "Alto Comedor", (3.9, 4.1, ALTA, TECHO, -2.1, 8.1)),
    ("Galeria", "Cuarto Encerrado", puerta_x(4, -6, -4, 3, 5.2)),
    ("Comedor", "Sotano", puerta_x(10.1, -6, -4, 0, 2.0)),
    ("Galeria", "Desvan", hueco(TECHO, -2.2, 1.4, -3.5, -2.1)),
    ("Sala y Cocina", "Pasillo de Servicio", puerta_z(-8.1, -3.0, -1.8, 0, 2.2)),
    ("Galeria", "Pasillo Alto Sur", puerta_z(-8.1, -5.2, -4.0, 2.8, 5.0)),
    ("Pasillo de Servicio", "Baño", puerta_z(-10.2, -8.1, -6.9, 0, 2.2)),
    ("Pasillo de Servicio", "Estudio", puerta_z(-10.2, -2.1, -0.9, 0, 2.2)),
    ("Pasillo de Servicio", "Despensa", puerta_x(2, -9.8, -8.6, 0, 2.2)),
    ("Despensa", "Lavadero", hueco(BAJA, 3.5, 10.1, -16.1, -14.3)),  # the cellar stairs
    ("Bodega", "Lavadero", puerta_x(0, -12.8, -11.2, -3, -0.7)),
    ("Pasillo Alto Sur", "Dormitorio Principal", puerta_z(-10.2, -6.6, -5.4, 3, 5.2)),
    ("Pasillo Alto Sur", "Dormitorio Chico", puerta_z(-10.2, 0.4, 1.6, 3, 5.2)),
    ("Pasillo Alto Sur", "Baño Alto", puerta_z(-10.2, 6.4, 7.6, 3, 5.2)),
    # Upstairs in the wing the inner walls stop short of the ceiling.
    ("Pasillo Alto Sur", "Dormitorio Principal", puerta_z(-10.2, -10.1, -2, 5.8, TECHO)),
    ("Pasillo Alto Sur", "Dormitorio Chico", puerta_z(-10.2, -2, 4, 5.8, TECHO)),
    ("Pasillo Alto Sur", "Baño Alto", puerta_z(-10.2, 4, 10.1, 5.8, TECHO)),
    ("Dormitorio Principal", "Dormitorio Chico", puerta_x(-2, -16.1, -10.2, 5.8, TECHO)),
    ("Dormitorio Chico", "Baño Alto", puerta_x(4, -16.1, -10.2, 5.8, TECHO)),
    ("Bajo la Casa", "Bodega", puerta_z(-8.1, -10.1, 0, ABAJO, BAJA)),
    ("Bajo la Casa", "Lavadero", puerta_z(-8.1, 0, 10.1, ABAJO, BAJA)),
    ("Bajo la Casa", "Bajo el Sotano", (10.0, 10.2, ABAJO, BAJA, -8.1, -1.9)),
    ("Bajo el Sotano", "Sotano", hueco(BAJA, 10.1, 10.6, -8.1, -1.9)),
]


def caja(x0, x1, y0, y1, z0, z1):
    return [round((x0 + x1) / 2, 4), round((y0 + y1) / 2, 4), round((z0 + z1) / 2, 4)], \
        [round(x1 - x0, 4), round(y1 - y0, 4), round(z1 - z0, 4)]


def estancias():
    ids = {nombre: new_id() for nombre in HABITACIONES}
    hijos = []
    for nombre, medidas in HABITACIONES.items():
        centro, medida = caja(*medidas)
        hijos.append(obj(nombre, pos=centro, id=ids[nombre], comps=[comp("Room", {"size": medida})]))
    for i, (a, b, medidas) in enumerate(PORTALES):
        centro, medida = caja(*medidas)
        hijos.append(obj(f"Portal {i + 1} {a} - {b}", pos=centro,
                         comps=[comp("Portal", {"size": medida, "roomA": ids[a], "roomB": ids[b]})]))
    return obj("Estancias", children=hijos)
