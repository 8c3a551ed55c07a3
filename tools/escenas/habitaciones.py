"""The south wing of the house and the furnishing of every room.

The wing (x -10..10, z -16..-8.2) stands against the old south wall on three levels:
  Sotano (y -3): Bodega (x -10..0: wine racks, a table, boxes) and Lavadero (x 0..10: the boiler, the
    ironing table), joined by an arch; the stairs come down from the pantry along the south wall.
  Planta baja (y 0), entered from the kitchen: Pasillo de Servicio (z -10.2..-8.2), Baño (x -10..-5),
    Estudio (x -5..2), Despensa (x 2..10, the stairs down).
  Planta alta (y 3), entered from the upper corridor: Pasillo Alto Sur (z -10.2..-8.2), Dormitorio
    Principal (x -10..-2), Dormitorio Chico (x -2..4), Baño Alto (x 4..10).
The locked room keeps its only door: the wing upstairs opens on the corridor, not on it.
"""
from amueblado import (alfombra, banera, caldera, cama, cuadro, estanteria, heladera, inestable, inodoro, lavabo,
                       mesa, pared, pila_de_cajas, reloj_de_pared, reloj_de_pie, ropero, silla, sofa, ventana)
from bloques import adorno, caja, obj

# Windows: (name, axis, wall, middle, width, bottom, top) in world heights.
VENTANAS = [
    ("Pasillo de Servicio", "z", -10.1, -9.2, 1.0, 0.9, 2.1),
    ("Baño", "z", -10.1, -13.1, 0.8, 1.3, 2.1),
    ("Baño Sur", "x", -16.1, -6.5, 0.8, 1.3, 2.1),
    ("Estudio", "x", -16.1, -1.5, 1.4, 0.9, 2.2),
    ("Despensa", "z", 10.1, -11.5, 1.0, 1.0, 2.1),
    ("Pasillo Alto Sur", "z", -10.1, -9.2, 1.0, 3.9, 5.1),
    ("Dormitorio Principal", "z", -10.1, -13.1, 1.2, 3.9, 5.2),
    ("Dormitorio Principal Sur", "x", -16.1, -3.5, 1.2, 3.9, 5.2),
    ("Dormitorio Chico", "x", -16.1, 0.5, 1.2, 3.9, 5.2),
    ("Baño Alto", "x", -16.1, 8.5, 0.8, 4.3, 5.1),
    ("Baño Alto Este", "z", 10.1, -12.5, 0.8, 4.3, 5.1),
    # The old house's outer walls, over the dining room and by the foot of the stairs.
    ("Comedor", "x", 8.1, 1.5, 1.4, 0.9, 2.4),
    ("Comedor Este", "x", 8.1, 5.0, 1.4, 0.9, 2.4),
    ("Sala", "z", -10.1, 7.0, 1.0, 0.9, 2.2),
]


def huecos(eje, fijo, y0, y1, desde, hasta):
    """The windows of one stretch of wall (heights y0..y1, along it desde..hasta), as its openings."""
    return [(m, w, a - y0, b - y0) for _, e, f, m, w, a, b in VENTANAS
            if e == eje and f == fijo and y0 <= a < y1 and desde < m < hasta]


def pared_exterior(nombre, eje, fijo, desde, hasta, y0=0, y1=6):
    """An outer wall of the old house with the windows it keeps."""
    return pared(nombre, eje, fijo, desde, hasta, y0, y1 - y0, huecos(eje, fijo, y0, y1, desde, hasta))


def piso(name, pos, size, material="madera", tag="Piso"):
    return caja(name, pos, size, material, layer="PisoAgente", tag=tag)


def estructura_ala():
    partes = [
        piso("Suelo Bodega", [0, -3.2, -12.1], [20.4, 0.4, 8.2]),
        # The ground floor leaves the stairwell open along the pantry's south wall.
        piso("Suelo Ala Sur", [-3.35, -0.1, -12.1], [13.7, 0.2, 8.2]),
        piso("Suelo Despensa", [6.85, -0.1, -11.15], [6.7, 0.2, 6.3]),
        piso("Baldosas Baño", [-7.5, 0.005, -13.1], [4.9, 0.01, 5.7], "baldosa", tag="Baldosa"),
        piso("Suelo Alto Ala Sur", [0, 2.9, -12.1], [20.4, 0.2, 8.2]),
        piso("Baldosas Baño Alto", [7, 3.005, -13.1], [5.9, 0.01, 5.7], "baldosa", tag="Baldosa"),
        caja("Techo Ala Sur", [0, 6.1, -12.2], [20.4, 0.2, 8.0], "techo", layer="Techo", tag="Techo"),
        adorno("Cielorraso Bodega", [0, -0.21, -12.1], [20, 0.02, 7.8], "techo"),
        adorno("Cielorraso Ala Sur", [0, 2.79, -12.1], [20, 0.02, 7.8], "techo"),
        # A ramp of boards down to the cellar, 26.6 degrees like a steep service stair.
        caja("Escalera Sotano", [6.455, -1.589, -15.15], [6.9, 0.2, 1.7], "madera", layer="PisoAgente", tag="Piso",
             rot=[0, 0, -26.565]),
        caja("Baranda Escalera Sotano", [6.75, 0.5, -14.25], [6.5, 1.0, 0.08], "madera"),
    ]
    # Outer walls, one stretch per level so each keeps its own windows.
    for nombre, y0, y1 in [("Sotano", -3, 0), ("Baja", 0, 3), ("Alta", 3, 6)]:
        partes += pared(f"Pared Ala Oeste {nombre}", "z", -10.1, -16.2, -8.2, y0, y1 - y0, huecos("z", -10.1, y0, y1, -16.2, -8.2))
        partes += pared(f"Pared Ala Este {nombre}", "z", 10.1, -16.2, -8.2, y0, y1 - y0, huecos("z", 10.1, y0, y1, -16.2, -8.2))
        partes += pared(f"Pared Ala Sur {nombre}", "x", -16.1, -10.2, 10.2, y0, y1 - y0, huecos("x", -16.1, y0, y1, -10.2, 10.2))
    # The cellar's north side, under the main house's floor: open, a crouched player walked out of the house.
    partes += pared("Pared Bodega Norte", "x", -8.1, -10.2, 10.2, -3, 3)
    # Inner walls; doors 1.2 m wide.
    partes += pared("Pared Bodega", "z", 0, -16.0, -8.2, -3, 2.8, [(-12.0, 1.6, 0, 2.3)], grosor=0.15)
    partes += pared("Pared Pasillo de Servicio", "x", -10.2, -10.0, 2.0, 0, 2.8,
                    [(-7.5, 1.2, 0, 2.2), (-1.5, 1.2, 0, 2.2)], grosor=0.15)
    partes += pared("Pared Baño Estudio", "z", -5.0, -16.0, -10.275, 0, 2.8, grosor=0.15)
    partes += pared("Pared Despensa", "z", 2.0, -16.0, -8.2, 0, 2.8, [(-9.2, 1.2, 0, 2.2)], grosor=0.15)
    partes += pared("Pared Pasillo Alto Sur", "x", -10.2, -10.0, 10.0, 3, 2.8,
                    [(-6.0, 1.2, 0, 2.2), (1.0, 1.2, 0, 2.2), (7.0, 1.2, 0, 2.2)], grosor=0.15)
    partes += pared("Pared Dormitorios", "z", -2.0, -16.0, -10.275, 3, 2.8, grosor=0.15)
    partes += pared("Pared Baño Alto", "z", 4.0, -16.0, -10.275, 3, 2.8, grosor=0.15)
    return obj("Ala Sur", children=partes)


# The windows the moon shines through, into rooms a player lingers in.
CON_LUNA = {"Estudio", "Dormitorio Principal Sur", "Dormitorio Chico", "Comedor", "Sala"}


def ventanas():
    return obj("Ventanas", children=[ventana(n, e, f, m, w, a, b, luna=n in CON_LUNA)
                                     for n, e, f, m, w, a, b in VENTANAS])


def puertas(puerta):
    """The wing's doors, made by the house's own door helper."""
    return [
        puerta("Puerta Pasillo de Servicio", [-3.0, 0, -8.1], 1.2, rot=90),
        puerta("Puerta Ala Alta", [-5.2, 3, -8.1], 1.2, rot=90),
        puerta("Puerta Baño", [-8.1, 0, -10.2], 1.2, rot=90),
        puerta("Puerta Estudio", [-2.1, 0, -10.2], 1.2, rot=90),
        puerta("Puerta Despensa", [2.0, 0, -9.8], 1.2),
        puerta("Puerta Dormitorio Principal", [-6.6, 3, -10.2], 1.2, rot=90),
        puerta("Puerta Dormitorio Chico", [0.4, 3, -10.2], 1.2, rot=90),
        puerta("Puerta Baño Alto", [6.4, 3, -10.2], 1.2, rot=90),
    ]


def luces(lampara):
    return [
        lampara("Lampara Pasillo de Servicio", [-4, 2.6, -9.2], [1, 0.7, 0.45, 1], 0.8, 6),
        lampara("Lampara Baño", [-7.5, 2.6, -13], [0.9, 0.9, 1, 1], 0.8, 6),
        lampara("Lampara Estudio", [-1.5, 2.6, -13], [1, 0.72, 0.42, 1], 1.0, 7),
        lampara("Lampara Despensa", [6, 2.6, -11.5], [1, 0.7, 0.45, 1], 0.8, 7),
        lampara("Lampara Bodega", [-5, -0.5, -12], [0.7, 0.8, 1, 1], 0.8, 8, parpadea=0),
        lampara("Lampara Lavadero", [5, -0.5, -11], [0.7, 0.8, 1, 1], 0.7, 8),
        lampara("Lampara Pasillo Alto Sur", [0, 5.6, -9.2], [1, 0.65, 0.38, 1], 0.8, 8),
        lampara("Lampara Dormitorio Principal", [-6, 5.6, -13], [1, 0.6, 0.35, 1], 0.9, 7),
        lampara("Lampara Dormitorio Chico", [1, 5.6, -13], [1, 0.6, 0.35, 1], 0.8, 7),
        lampara("Lampara Baño Alto", [7, 5.6, -13], [0.9, 0.9, 1, 1], 0.8, 6),
    ]


# ---- the rooms --------------------------------------------------------------------------------------


def bodega():
    kids = [
        mesa("Mesa Bodega", [-5, -3, -12.5], 1.6, 0.8).objeto(),
        silla("Silla Bodega", [-6.2, -3, -11.1], giro=180).objeto(),
        pila_de_cajas("Cajas Bodega", [-1.2, -3, -16.0], 2, 2, 3).objeto(),
        pila_de_cajas("Cajas Bodega Norte", [-3.5, -3, -8.2], 1, 3, 2, giro=180).objeto(),
        sofa("Sofa Viejo", [-7.5, -3, -8.2], 1.8, giro=180, material="papel").objeto(),
        inestable("Botella Suelta Bodega", [-9.8, -0.93, -10.1], [0.08, 0.3, 0.08], "verde", modelo="botella"),
    ]
    for i, z in enumerate([-15.9, -10.7]):
        kids.append(estanteria(f"Botellero {i + 1}", [-10.0, -3, z + 0.6], 1.2, 1.9, 0.35, 4, giro=90,
                               carga="frascos").objeto())
    return obj("Bodega", children=kids)


def lavadero():
    kids = [
        caldera("Caldera", [3, -3, -8.2], giro=180).objeto(),
        mesa("Mesa de Planchar", [6, -3, -10.6], 1.2, 0.6).objeto(),
        caja("Lavarropas", [1.9, -2.55, -8.55], [0.6, 0.9, 0.6], "papel"),
        estanteria("Estante Lavadero", [7.5, -3, -8.2], 1.6, 1.8, 0.4, 3, giro=180, carga="cajas").objeto(),
        estanteria("Estante Herramientas", [0.075, -3, -14.0], 1.6, 1.8, 0.4, 3, giro=90, carga="cajas").objeto(),
        adorno("Soga de Tender", [5, -0.9, -12.5], [6, 0.02, 0.02], "tela"),
        pila_de_cajas("Cajas Lavadero", [1.0, -3, -16.0], 1, 2, 2).objeto(),
    ]
    return obj("Lavadero", children=kids)


def pasillo_de_servicio():
    return obj("Pasillo de Servicio", children=[
        mesa("Consola", [-7.5, 0, -8.2], 1.0, 0.35, giro=180, alto=0.8).objeto(),
        inestable("Jarron Pasillo", [-7.3, 0.93, -8.4], [0.14, 0.26, 0.14], "azul", modelo="jarron"),
        cuadro("Cuadro Pasillo de Servicio", [-5.5, 1.6, -10.125], 0.8, 0.6).objeto(),
        cuadro("Cuadro Pasillo de Servicio 2", [0.5, 1.6, -8.2], 0.6, 0.8, giro=180).objeto(),
        alfombra("Alfombra Pasillo de Servicio", [-4, 0, -9.2], 7, 0.9, "rojo"),
    ])


def bano():
    return obj("Baño", children=[
        banera("Bañera", [-8.9, 0, -16.0]).objeto(),
        inodoro("Inodoro", [-5.6, 0, -16.0]).objeto(),
        lavabo("Lavabo", [-10.0, 0, -11.5], giro=90).objeto(),
        caja("Banqueta Baño", [-7.2, 0.225, -12.5], [0.4, 0.45, 0.4], "madera"),
        estanteria("Estante Baño", [-5.075, 0, -12.5], 0.8, 1.6, 0.3, 3, giro=270, carga="frascos").objeto(),
    ])


def estudio():
    kids = [
        mesa("Escritorio", [-1.5, 0, -16.0], 1.6, 0.7).objeto(),
        silla("Silla Escritorio", [-0.8, 0, -14.4], giro=180).objeto(),
        sofa("Sillon Estudio", [1.925, 0, -12.2], 1.0, giro=270).objeto(),
        reloj_de_pie("Reloj Estudio", [0.6, 0, -10.275], giro=180).objeto(),
        alfombra("Alfombra Estudio", [-1.5, 0, -13], 3, 2.2, "tela"),
        cuadro("Cuadro Estudio", [-3.5, 1.6, -10.275], 1.0, 0.7, giro=180).objeto(),
        adorno("Globo", [-0.95, 0.93, -15.6], [0.3, 0.3, 0.3], "azul", mesh="Sphere"),
    ]
    for i, z in enumerate([-15.9, -14.6, -13.3]):
        kids.append(estanteria(f"Biblioteca {i + 1}", [-4.925, 0, z + 0.6], 1.2, 2.2, 0.35, 5, giro=90).objeto())
    kids.append(estanteria("Biblioteca 4", [1.925, 0, -14.8], 1.2, 2.2, 0.35, 5, giro=270).objeto())
    return obj("Estudio", children=kids)


def despensa():
    kids = [caja("Cajon de Frutas", [5.5, 0.3, -12.0], [0.6, 0.6, 0.6], "madera"),
            caja("Bolsa de Papas", [8.8, 0.3, -13.3], [0.6, 0.6, 0.4], "tela"),
            caja("Bolsa de Harina", [8.1, 0.25, -13.3], [0.5, 0.5, 0.4], "papel"),
            inestable("Lata Suelta", [8.4, 2.08, -8.5], [0.09, 0.13, 0.09], "metal", alcance=1.2, modelo="lata")]
    for i, (x, carga) in enumerate([(3.2, "cajas"), (4.5, "latas"), (5.8, "cajas"), (7.1, "cajas"),
                                    (8.4, "cajas")]):
        kids.append(estanteria(f"Alacena Despensa {i + 1}", [x, 0, -8.2], 1.2, 2.0, 0.35, 5, giro=180,
                               carga=carga).objeto())
    kids.append(estanteria("Alacena Despensa Este", [10.0, 0, -10.0], 1.2, 2.0, 0.35, 5, giro=270,
                           carga="cajas").objeto())
    return obj("Despensa", children=kids)


def pasillo_alto_sur():
    return obj("Pasillo Alto Sur", children=[
        alfombra("Alfombra Pasillo Alto Sur", [0, 3, -9.2], 16, 0.9, "rojo"),
        mesa("Consola Alta", [-8.5, 3, -8.2], 1.0, 0.35, giro=180, alto=0.8).objeto(),
        inestable("Jarron Alto", [-8.3, 3.93, -8.4], [0.14, 0.26, 0.14], "verde", modelo="jarron"),
        cuadro("Cuadro Pasillo Alto 1", [-2.0, 4.6, -8.2], 0.8, 0.6, giro=180).objeto(),
        cuadro("Cuadro Pasillo Alto 2", [3.0, 4.6, -8.2], 0.8, 0.6, giro=180).objeto(),
        reloj_de_pared("Reloj Pasillo Alto", [8.0, 4.8, -8.2], giro=180).objeto(),
    ])


def dormitorio_principal():
    return obj("Dormitorio Principal", children=[
        cama("Cama Matrimonial", [-6.5, 3, -16.0], 1.6, 2.0).objeto(),
        ropero("Ropero", [-2.075, 3, -12.5], 1.6, 2.1, 0.6, giro=270).objeto(),
        mesa("Mesa de Luz Izquierda", [-7.7, 3, -16.0], 0.45, 0.4, alto=0.55).objeto(),
        mesa("Mesa de Luz Derecha", [-5.3, 3, -16.0], 0.45, 0.4, alto=0.55).objeto(),
        silla("Silla Dormitorio", [-3.2, 3, -15.0], giro=90).objeto(),
        alfombra("Alfombra Dormitorio", [-6.5, 3, -13.4], 2.4, 1.6, "rojo"),
        cuadro("Cuadro Dormitorio", [-6.5, 4.7, -15.99], 1.2, 0.6).objeto(),
        reloj_de_pared("Reloj Dormitorio", [-9.995, 4.9, -14.8], giro=90).objeto(),
    ])


def dormitorio_chico():
    return obj("Dormitorio Chico", children=[
        cama("Cama Chica", [-1.925, 3, -14.0], 0.9, 1.9, giro=90, colcha="azul").objeto(),
        mesa("Escritorio Chico", [2.3, 3, -16.0], 1.2, 0.6).objeto(),
        silla("Silla Chica", [3.4, 3, -14.8], giro=180).objeto(),
        estanteria("Estante Chico", [3.925, 3, -12.0], 1.0, 1.6, 0.3, 4, giro=270).objeto(),
        pila_de_cajas("Baul de Juguetes", [-1.6, 3, -10.275], 1, 1, 1, giro=180).objeto(),
        adorno("Pelota", [1.0, 3.12, -12.0], [0.24, 0.24, 0.24], "rojo", mesh="Sphere"),
        alfombra("Alfombra Chica", [1, 3, -13], 2, 1.5, "verde"),
    ])


def bano_alto():
    return obj("Baño Alto", children=[
        banera("Bañera Alta", [5.0, 3, -16.0]).objeto(),
        inodoro("Inodoro Alto", [9.4, 3, -16.0]).objeto(),
        lavabo("Lavabo Alto", [9.925, 3, -13.5], giro=270).objeto(),
        caja("Banqueta Baño Alto", [7, 3.225, -12.5], [0.45, 0.45, 0.45], "madera"),
        estanteria("Estante Baño Alto", [4.075, 3, -11.6], 0.8, 1.6, 0.3, 3, giro=90, carga="frascos").objeto(),
    ])


def casa_vieja():
    """What the old rooms gain, kept to the walls and clear of every fixture and tool."""
    return obj("Muebles Casa", children=[
        # The living room.
        estanteria("Biblioteca Sala", [-0.1, 0, 4.0], 1.4, 2.2, 0.35, 5, giro=270).objeto(),
        estanteria("Biblioteca Sala 2", [-0.1, 0, 5.6], 1.4, 2.2, 0.35, 5, giro=270).objeto(),
        sofa("Sillon Sala", [-0.1, 0, 7.1], 1.0, giro=270).objeto(),
        mesa("Mesa Ratona", [-4.5, 0, 0.2], 1.0, 0.55, alto=0.4).objeto(),
        reloj_de_pie("Reloj de Pie", [-6.5, 0, 7.975], giro=180).objeto(),
        cuadro("Cuadro Sala", [-9.975, 2.4, 3.0], 1.2, 0.8, giro=90).objeto(),
        cuadro("Cuadro Sala 2", [-1.2, 1.8, 7.975], 0.8, 0.6, giro=180).objeto(),
        # The dining room: chairs on the far side of the table only, a sideboard on the north wall.
        silla("Silla Comedor 1", [2.4, 0, 2.0]).objeto(),
        silla("Silla Comedor 2", [3.6, 0, 2.0]).objeto(),
        mesa("Aparador", [3.2, 0, 8.0], 1.6, 0.45, giro=180, alto=0.9).objeto(),
        estanteria("Vajillero", [0.1, 0, 6.2], 1.2, 1.9, 0.35, 4, giro=90, carga="cajas").objeto(),
        cuadro("Cuadro Comedor", [0.1, 1.8, 4.2], 1.0, 0.7, giro=90).objeto(),
        reloj_de_pared("Reloj Comedor", [0.1, 2.2, 0.0 + 2.2], giro=90).objeto(),
        # The kitchen.
        heladera("Heladera", [-8.6, 0, -8.0]).objeto(),
        silla("Silla Cocina 1", [-7.0, 0, -6.2], giro=180).objeto(),
        silla("Silla Cocina 2", [-6.0, 0, -6.2], giro=180).objeto(),
        estanteria("Especiero", [-4.6, 1.3, -8.0], 1.2, 0.9, 0.25, 2, carga="frascos").objeto(),
        # The workshop and the old basement.
        estanteria("Estante Taller", [4.8, 0, -8.0], 1.6, 1.8, 0.4, 4, carga="cajas").objeto(),
        estanteria("Estante Sotano", [12.0, 0, -8.0], 1.6, 1.8, 0.4, 3, carga="cajas").objeto(),
        pila_de_cajas("Cajas Sotano", [11.0, 0, -6.8], 1, 1, 2, giro=90).objeto(),
        # Upstairs: the corridor and the locked room.
        mesa("Banco Pasillo", [2.0, 3, -8.0], 1.4, 0.4, alto=0.45).objeto(),
        cuadro("Cuadro Pasillo", [-3.2, 4.6, -7.995], 0.8, 0.6).objeto(),
        ropero("Ropero Cuarto", [6.6, 3, -2.2], 1.2, 2.0, 0.55, giro=180).objeto(),
        cuadro("Cuadro Cuarto", [7.0, 4.6, -7.995], 0.8, 0.6).objeto(),
    ])


def aplanar(cuarto):
    """The pieces' parts hang straight from their room, named after their piece: a collider's place is
    worked out through every parent it has, and the physics does it for each one every step."""
    hijos = []
    for h in cuarto.get("children", []):
        if set(h) == {"name", "children"}:
            for parte in h["children"]:
                parte["name"] = f"{h['name']} {parte['name']}"
                hijos.append(parte)
        else:
            hijos.append(h)
    cuarto["children"] = hijos
    return cuarto


def habitaciones():
    return [aplanar(c) for c in [bodega(), lavadero(), pasillo_de_servicio(), bano(), estudio(), despensa(),
                                 pasillo_alto_sur(), dormitorio_principal(), dormitorio_chico(), bano_alto(),
                                 casa_vieja()]]
