#!/usr/bin/env python3
"""Writes assets/scenes/Hogar.json: the household night's house, an old family home smaller than the
house of the first night, and its cast.

Run from the repository root: python3 tools/escenas/hogar.py (after tools/modelos/modelos.py and
tools/escenas/cuerpos_familia.py, which write the cast's figures and bodies).

As with the first house (casa.py, whose player, HUD, cards, sound bank and pursuer it reuses), every
component is checked against the NOCHE_REGISTER lists in src/ first; what is not registered yet is left
out and named on stderr, and wired in by running the script again.

Map (ground floor at y 0, upper floor at y 3; x grows east, z north):
  Recibidor (x -8..-3, z 1..6): the front door in the north wall at x -5.5, where the player wakes facing
    into the house, the girl's appearance point behind them.
  Sala (x -3..8, z 1..6): sofa, armchair, the old television, shelves, the dining table.
  Pasillo (x -8..8, z -1..1): the stair climbs east along it from x 1.5 to the landing at x 6.5..8; its
    west end is the basement's door.
  Cuarto de la Madre (x -8..-3.5, z -7..-1), Costura (x -3.5..0, her sewing room), Cocina (x 0..8).
  Upstairs: Cuarto del Abuelo (x 2..8, z -7..-1, the door from the landing), where he sleeps until the
    player walks in; Cuarto de la Nina (x -4..2, through his room), with her teddy.
  Sotano (x -17..-12.2, z -4..4, floor at y -2.4): down a narrow stair behind its locked door.

The night: the grandfather sleeps; the mother and the armed man walk their rounds; the old woman (the
first night's pursuer in her clothes) rests and then patrols; the girl shows up behind the player. The
basement's key lies on the grandfather's bedside table, the front door's key in the basement: with it in
hand the front door lets the player out (NocheHogar.Escapar, the hook the endings will hang on).
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import amueblado as am  # noqa: E402
import casa  # noqa: E402
import hogar_finales as fin  # noqa: E402
import hogar_trampas  # noqa: E402
import pausa  # noqa: E402
from bloques import (ROOT, adorno, argumentos, banco_de_sonidos, caja, comp, escribir_escena,  # noqa: E402
                     escribir_json, malla, manager_idioma, obj)

J = casa.JUGADOR
PISO_SOTANO = -2.4

# Ids of this house, clear of the first house's (casa.py's run below 4000).
ABUELO_CAMA, ABUELO, MADRE, ARMADO, ABUELA, NINA = 5000, 5001, 5002, 5003, 5004, 5005
SPAWN_NINA, MIRAR_NINA, APARICION, MUSICA_ABUELO, MUSICA_MADRE = 5010, 5011, 5012, 5013, 5014
LLAVE_SOTANO, LLAVE_SALIDA, HOJA_SOTANO, HOJA_SALIDA, NOCHE = 5020, 5021, 5022, 5023, 5024
PISTOLA_SUELTA, VIDA_RELLENO = 5037, 5038
VIDA, TEXTO_BALAS, PISTOLA, BOTON_DISPARO, VOZ_NINA_1, VOZ_NINA_2, OSITO = 5030, 5031, 5032, 5033, 5034, 5035, 5036
OJOS_ABUELA, SOTANO_ABUELA = 5040, 5041
PUNTOS = {  # each enemy's rounds
    "abuelo": [(5, 3, -4), (7.2, 3, 0), (-1, 3, -4), (4, 0, 3)],
    # The mother keeps to her bedroom and the armed man to the kitchen, each round (and the way between)
    # more than 8 m from where the player wakes, so the night does not begin with a chase.
    "madre": [(-5.0, 0, -6.4), (-4.2, 0, -5.4), (-5.2, 0, -5.0)],
    "armado": [(6.5, 0, -5.5), (2, 0, -2.5), (6.5, 0, -2), (4.5, 0, -6)],
    "abuela": [(-1.75, 0, -4.5), (2.5, 0, 3), (6, 0, -3), (-6, 0, 0), (-6.6, 0, -4.5)],  # the last by the mother's bed
}
PUNTO_IDS = {k: [5100 + 10 * n + i for i in range(len(v))] for n, (k, v) in enumerate(PUNTOS.items())}


def muro(name, pos, size, material="pared"):
    return caja(name, pos, size, material, layer="Estatico")


def piso(name, pos, size, material="madera", tag="Piso"):
    return caja(name, pos, size, material, layer="PisoAgente", tag=tag)


def techo(name, pos, size):
    return caja(name, pos, size, "techo", layer="Techo", tag="Techo")


def rampa(name, x0, y0, x1, y1, z, ancho, material="madera"):
    """A stair as one ramp along x from (x0, y0) to (x1, y1), its top face on that line."""
    dx, dy = x1 - x0, y1 - y0
    ang = math.degrees(math.atan2(dy, dx))
    s, c = math.sin(math.radians(ang)), math.cos(math.radians(ang))
    cx, cy = (x0 + x1) / 2 + 0.1 * s, (y0 + y1) / 2 - 0.1 * c
    largo = math.hypot(dx, dy) + 0.3
    return caja(name, [round(cx, 4), round(cy, 4), z], [round(largo, 4), 0.2, ancho], material, layer="PisoAgente",
                tag="Piso", rot=[0, 0, round(ang, 3)])


def estructura():
    p = am.pared
    partes = [
        # Floors: the ground floor, the kitchen's tiles, the upper floor over the south rooms and the corridor,
        # the landing, the basement and its stair.
        piso("Suelo Planta Baja", [0, -0.5, -0.5], [16.2, 1, 13.2]),
        piso("Baldosas Cocina", [4, 0.005, -4], [7.8, 0.01, 5.8], "baldosa", tag="Baldosa"),
        piso("Suelo Planta Alta", [0, 2.9, -4], [16.2, 0.2, 6.2]),
        piso("Suelo Alto Pasillo", [-3.25, 2.9, 0], [9.5, 0.2, 2]),
        piso("Descanso", [7.25, 2.9, 0], [1.5, 0.2, 2]),
        rampa("Escalera", 1.5, 0, 6.5, 3, 0, 1.9),
        piso("Umbral Sotano", [-8.25, -0.1, 0], [0.7, 0.2, 1.4]),
        rampa("Escalera Sotano", -12.4, PISO_SOTANO, -8.2, 0, 0, 1.4),
        piso("Suelo Sotano", [-14.6, PISO_SOTANO - 0.5, 0], [5.2, 1, 8.2], "baldosa", tag="Baldosa"),
        # Ceilings: the hall and the living room under the roof; the rooms upstairs; the basement.
        techo("Techo Norte", [0, 3.1, 3.5], [16.2, 0.2, 5.2]),
        techo("Techo Alto", [0, 5.9, -3], [16.2, 0.2, 8.2]),
        techo("Techo Escalera Sotano", [-10.4, 2.7, 0], [4.6, 0.2, 1.8]),
        techo("Techo Sotano", [-14.6, 0.3, 0], [5.2, 0.2, 8.2]),
        # Outer walls, the front door's opening in the north one and windows.
        *p("Pared Norte", "x", 6, -8.1, 8.1, 0, 3.2, [(-5.5, 1.2, 0, 2.2), (1.5, 1.0, 0.9, 2.1), (5.5, 1.0, 0.9, 2.1)]),
        *p("Pared Sur", "x", -7, -8.1, 8.1, 0, 6, [(-5.75, 1.0, 0.9, 2.1), (4, 1.0, 0.9, 2.1), (5, 1.0, 3.9, 5.1),
                                                  (-1, 1.0, 3.9, 5.1)]),
        *p("Pared Oeste", "z", -8, -7.1, 6.1, 0, 6, [(0, 1.2, 0, 2.2), (3.5, 1.0, 0.9, 2.1), (-4, 1.0, 0.9, 2.1)]),
        *p("Pared Este", "z", 8, -7.1, 6.1, 0, 6, [(3.5, 1.0, 0.9, 2.1), (-4, 1.0, 0.9, 2.1), (-4, 1.0, 3.9, 5.1)]),
        # Ground floor partitions.
        *p("Pared Recibidor", "z", -3, 1.1, 5.9, 0, 3, [(3.5, 1.6, 0, 2.4)]),
        *p("Pared Pasillo Norte", "x", 1, -7.9, 7.9, 0, 3, [(-5.5, 1.4, 0, 2.3), (0, 1.6, 0, 2.3)]),
        # Inner doorways are 1.3 m: the player's body is a metre across.
        *p("Pared Pasillo Sur", "x", -1, -7.9, 7.9, 0, 3, [(-5.75, 1.3, 0, 2.2), (-1.75, 1.3, 0, 2.2), (0.8, 1.3, 0, 2.2)]),
        muro("Pared Costura", [-3.5, 1.5, -4], [0.2, 3, 5.8]),
        muro("Pared Cocina", [0, 1.5, -4], [0.2, 3, 5.8]),
        # Upstairs: the rooms' north wall (the landing's door), the wall between them, the landing's walls.
        *p("Pared Alta Norte", "x", -1, -7.9, 7.9, 3, 2.8, [(7.25, 1.3, 0, 2.2)]),
        *p("Pared Alta Abuelo", "z", 2, -6.9, -1.1, 3, 2.8, [(-4, 1.3, 0, 2.2)]),
        muro("Pared Alta Nina", [-4, 4.4, -4], [0.2, 2.8, 5.8]),
        muro("Pared Alta Pasillo", [-3.25, 4.4, 1], [9.5, 2.8, 0.2]),
        muro("Pared Alta Descanso", [4.75, 4.4, 1], [6.5, 2.8, 0.2]),
        caja("Baranda Descanso", [6.5, 3.5, -0.5], [0.08, 1.0, 0.05], "madera"),
        # The basement stair's walls and the basement's.
        muro("Escalera Sotano Norte", [-10.25, 0.1, 0.8], [4.1, 5.0, 0.2]),
        muro("Escalera Sotano Sur", [-10.25, 0.1, -0.8], [4.1, 5.0, 0.2]),
        muro("Escalera Sotano Fondo", [-12.3, 1.5, 0], [0.2, 2.4, 1.8]),
        muro("Sotano Oeste", [-17.1, -1.1, 0], [0.2, 2.6, 8.4]),
        muro("Sotano Norte", [-14.6, -1.1, 4.1], [5.2, 2.6, 0.2]),
        # The south wall leaves a gap for the iron doors to the vault (hogar_finales.py), a lintel over them.
        muro("Sotano Sur Oeste", [-16.25, -1.1, -4.1], [1.9, 2.6, 0.2]),
        muro("Sotano Sur Este", [-12.95, -1.1, -4.1], [1.9, 2.6, 0.2]),
        muro("Sotano Sur Dintel", [-14.6, 0.0, -4.1], [1.4, 0.4, 0.2]),
        muro("Sotano Este Norte", [-12.1, -1.1, 2.45], [0.2, 2.6, 3.3]),
        muro("Sotano Este Sur", [-12.1, -1.1, -2.45], [0.2, 2.6, 3.3]),
        # The roof over the hall and the living room, seen through the windows upstairs.
        caja("Tejado", [0, 3.4, 3.5], [16.4, 0.3, 5.4], "techo"),
    ]
    return obj("Casa", children=partes)


def ventanas():
    v = am.ventana
    return obj("Ventanas", children=[
        v("Sala 1", "x", 6, 1.5, 1.0, 0.9, 2.1, luna=True), v("Sala 2", "x", 6, 5.5, 1.0, 0.9, 2.1),
        v("Madre", "x", -7, -5.75, 1.0, 0.9, 2.1, luna=True), v("Cocina", "x", -7, 4, 1.0, 0.9, 2.1),
        v("Abuelo", "x", -7, 5, 1.0, 3.9, 5.1, luna=True), v("Nina", "x", -7, -1, 1.0, 3.9, 5.1, luna=True),
        v("Recibidor", "z", -8, 3.5, 1.0, 0.9, 2.1), v("Costura", "z", -8, -4, 1.0, 0.9, 2.1),
        v("Sala Este", "z", 8, 3.5, 1.0, 0.9, 2.1, luna=True), v("Cocina Este", "z", 8, -4, 1.0, 0.9, 2.1),
        v("Abuelo Este", "z", 8, -4, 1.0, 3.9, 5.1),
    ])


def muebles():
    """Furniture and clutter, room by room."""
    piezas = [
        # The hall: a coat stand, a bench, a clock.
        am.reloj_de_pie("Reloj Recibidor", (-3.5, 0, 5.6), giro=180),
        am.mesa("Banco Recibidor", (-7.6, 0, 1.8), 1.2, 0.4, giro=90, alto=0.45),
        am.cuadro("Cuadro Recibidor", (-7.88, 1.6, 4.6), 0.6, 0.8, giro=90),
        # The living room.
        am.sofa("Sofa", (-0.5, 0, 5.9), ancho=2.2, giro=180),
        am.sofa("Sillon", (-2.6, 0, 2.8), ancho=1.0, giro=90),
        am.estanteria("Estanteria Sala", (7.9, 0, 4.8), ancho=1.4, giro=270),
        am.mesa("Mesa Comedor", (4.6, 0, 2.4), 1.8, 1.0),
        am.silla("Silla 1", (4.1, 0, 2.0)), am.silla("Silla 2", (5.1, 0, 2.0)),
        am.silla("Silla 3", (4.1, 0, 3.8), giro=180), am.silla("Silla 4", (5.1, 0, 3.8), giro=180),
        am.cuadro("Retrato Familia", (1.5, 1.7, 1.12), 0.9, 0.6, giro=0),
        # The mother's bedroom: her bed, a wardrobe, a chest of drawers.
        am.cama("Cama Madre", (-7.9, 0, -5.9), ancho=1.4, giro=90),
        am.ropero("Ropero Madre", (-7.9, 0, -2.2), ancho=1.2, giro=90),
        am.mesa("Comoda Madre", (-3.7, 0, -3.0), 1.0, 0.45, giro=270, alto=0.85),
        # Her sewing room: the machine's table, a chair, boxes of cloth.
        am.mesa("Mesa Costura", (-1.8, 0, -6.9), 1.4, 0.6),
        am.silla("Silla Costura", (-1.8, 0, -5.2), giro=180),
        am.pila_de_cajas("Cajas Costura", (-3.2, 0, -4.0), 1, 2, 2, giro=90),
        # The kitchen.
        am.mesa("Mesada", (7.9, 0, -6.5), 3.0, 0.6, giro=270, alto=0.9),
        am.heladera("Heladera", (0.2, 0, -6.2), giro=90),
        am.mesa("Mesa Cocina", (3.5, 0, -4.2), 1.4, 0.9),
        am.silla("Silla Cocina 1", (3.1, 0, -4.8)), am.silla("Silla Cocina 2", (3.9, 0, -2.7), giro=180),
        am.reloj_de_pared("Reloj Cocina", (2.0, 2.0, -6.88)),
        # Upstairs: the grandfather's bed (he sleeps in it), a bedside table, a wardrobe.
        am.cama("Cama Abuelo", (5.0, 3, -6.9), ancho=1.2),
        am.mesa("Mesa de Luz Abuelo", (3.8, 3, -6.9), 0.5, 0.45, alto=0.6),
        am.ropero("Ropero Abuelo", (7.9, 3, -2.6), ancho=1.2, giro=270),
        am.reloj_de_pie("Reloj Abuelo", (2.3, 3, -1.4), giro=90),
        # The girl's room: a small bed, a toy shelf, a little table.
        am.cama("Cama Nina", (-2.0, 3, -6.9), ancho=0.9, largo=1.6, colcha="rojo"),
        am.estanteria("Juguetes", (-3.9, 3, -2.5), ancho=1.0, alto=1.2, estantes=2, giro=90, carga="cajas"),
        am.mesa("Mesita Nina", (0.5, 3, -3.0), 0.7, 0.6, alto=0.5),
        # The basement: a workbench, shelves, boxes.
        am.mesa("Banco Sotano", (-16.9, PISO_SOTANO, 1.0), 1.6, 0.7, giro=90, alto=0.9),
        am.estanteria("Estante Sotano", (-14.6, PISO_SOTANO, 3.95), ancho=1.6, giro=180, carga="cajas"),
        am.pila_de_cajas("Cajas Sotano", (-16.8, PISO_SOTANO, -3.8), 2, 2, 3),
    ]
    return obj("Muebles", children=[pz.objeto() for pz in piezas] + [
        am.alfombra("Alfombra Sala", (0.5, 0, 3.5), 3.0, 2.2),
        am.alfombra("Alfombra Nina", (-1.0, 3, -3.5), 1.6, 1.4, material="rojo"),
        am.alfombra("Alfombra Pasillo", (-4, 0, 0), 5, 1.0),
        caja("Television", [-1.8, 0.75, 1.4], [0.7, 0.5, 0.45], "negro"),
        caja("Mueble Television", [-1.8, 0.25, 1.4], [1.2, 0.5, 0.45], "madera"),
        # The teddy on the girl's bed.
        obj("Osito", pos=[-2.0, 3.62, -6.4], id=OSITO, comps=[comp("BoxCollider", {"size": [0.22, 0.3, 0.18]})],
            children=[malla("madera", [0.22, 0.22, 0.16], pos=[0, -0.04, 0], mesh="Sphere"),
                      malla("madera", [0.15, 0.15, 0.14], pos=[0, 0.12, 0], mesh="Sphere", name="Cabeza"),
                      malla("tela", [0.05, 0.05, 0.03], pos=[-0.06, 0.19, 0], mesh="Sphere", name="Oreja 1"),
                      malla("tela", [0.05, 0.05, 0.03], pos=[0.06, 0.19, 0], mesh="Sphere", name="Oreja 2")]),
    ])


def luces():
    def lampara(name, pos, color, intensity, rng, parpadea=None):
        luz = [comp("Light", {"type": 2, "color": color, "intensity": intensity, "range": rng})]
        if parpadea is not None:
            luz.append(comp("LuzParpadeante", {"cortesPorMinuto": parpadea} if parpadea else {}))
        return obj(name, pos=pos, comps=luz, children=[malla("lampara", [0.2, 0.2, 0.2], mesh="Sphere", name="Bombilla")])
    calida = [1, 0.68, 0.4, 1]
    return obj("Luces", children=[
        obj("Luna", rot=[50, -30, 0], comps=[comp("Light", {"type": 1, "color": [0.45, 0.55, 0.85, 1], "intensity": 0.25})]),
        lampara("Lampara Recibidor", [-5.5, 2.7, 3.5], calida, 1.0, 7, parpadea=0),
        lampara("Lampara Sala", [2.5, 2.7, 3.5], calida, 1.3, 9),
        lampara("Lampara Pasillo", [-3, 2.7, 0], calida, 0.7, 6, parpadea=25),
        lampara("Lampara Madre", [-5.75, 2.7, -4], [1, 0.6, 0.45, 1], 0.8, 6),
        lampara("Lampara Cocina", [4, 2.7, -4], [0.95, 0.85, 0.7, 1], 1.0, 7),
        lampara("Lampara Abuelo", [5, 5.5, -4], [1, 0.55, 0.3, 1], 0.9, 7, parpadea=12),
        lampara("Lampara Descanso", [7.25, 5.5, 0], calida, 0.6, 5),
        lampara("Lampara Nina", [-1, 5.5, -4], [0.7, 0.75, 1, 1], 0.5, 6),
        lampara("Lampara Sotano", [-14.6, -0.2, 0], [0.7, 0.8, 1, 1], 0.7, 7, parpadea=30),
        obj("Ambiente", comps=[comp("AjustesRender", {"fog": True, "fogColor": [0.03, 0.03, 0.05, 1], "fogDensity": 0.1,
                                                       "ambientLight": [0.08, 0.075, 0.085, 1]})]),
    ])


def puntos():
    return obj("Puntos de Camino", children=[
        obj(f"Punto {k.capitalize()} {i + 1}", pos=list(p), id=PUNTO_IDS[k][i])
        for k, ps in PUNTOS.items() for i, p in enumerate(ps)])


# ---- the cast ---------------------------------------------------------------------------------------

def agente(velocidad):
    return comp("NavMeshAgent", {"speed": velocidad, "stoppingDistance": 0.3, "radius": 0.35, "height": 1.8,
                                 "acceleration": 10, "angularSpeed": 300, "autoBraking": False})


def enemigo(nombre, id, pos, rot, cuerpo, cerebro, ataque, girar, quien, puntos, velocidad, extra=(), active=None):
    """A household enemy: its agent and controller, its brain and the hunt behaviours around it, the blow
    that ends the night, and its body."""
    return obj(nombre, pos=list(pos), rot=[0, rot, 0], id=id, active=active, comps=[
        agente(velocidad),
        comp("Animator", {"runtimeAnimatorController": "Familia"}),
        comp(cerebro, {"target": J, "targets": puntos}),
        comp(ataque, {"animator": id, "player": J, "navMeshAgent": id}),
        comp(girar, {"player": J}),
        comp("GolpeDeEnemigo", {"quien": quien, "jugador": J}),
        # The head follows the player's.
        comp("LookAtController", {"objectToLookAt": casa.CABEZA, "headWeight": 0.8, "bodyWeight": 0}),
    ] + list(extra), children=[{"name": "Modelo", "prefab": cuerpo}])


def abuelo():
    # Asleep: the body in bed, lying on his back under the covers, head on the pillow. Awake he gets up on
    # the bed's far side from the bedside table (where the basement's key lies).
    dormido = obj("Abuelo en la Cama", pos=[5.0, 3.62, -6.55], rot=[-90, 180, 0], id=ABUELO_CAMA, comps=[
        comp("Animator", {"runtimeAnimatorController": "FamiliaQuieta"})],
        children=[{"name": "Modelo", "prefab": "CuerpoAbuelo"}])
    despierto = enemigo("Abuelo", ABUELO, (6.3, 3, -5.6), 270, "CuerpoAbuelo", "GrandpaEnemyAI", "GrandpaAttack",
                        "GrandpaRotate", "grandpa", PUNTO_IDS["abuelo"], 2.4, active=False)
    # His hunt music comes with him: shown, it plays, unless the player switched music off.
    despierto["children"].append(obj("Musica Abuelo", id=MUSICA_ABUELO, comps=[
        comp("AudioSource", {"clip": "musica_persecucion", "loop": True, "volume": 0.8, "spatialBlend": 0,
                             "playOnAwake": False}), comp("stopMusik")]))
    # Walking into his room wakes him; the hunt music starts. Awake, his body is an "Enemy" one: the pistol
    # kills him.
    despertar = obj("Despertar Abuelo", pos=[5, 4, -3.5], layer="Ignore Raycast", comps=[
        comp("BoxCollider", {"isTrigger": True, "size": [5.6, 2, 4.6]}),
        comp("GrandpaWakeUp", {"jugador": J, "grandpaEnemy": ABUELO, "grandpaInBed": ABUELO_CAMA,
                               "grandpaHuntMusic": MUSICA_ABUELO})])
    return [dormido, despierto, despertar]


def madre():
    # Her music plays silent from the start (unless music is switched off); her hunt raises it near her.
    musica = obj("Musica Madre", id=MUSICA_MADRE, comps=[
        comp("AudioSource", {"clip": "musica_persecucion", "loop": True, "volume": 0, "spatialBlend": 0,
                             "playOnAwake": False}), comp("stopMusik")])
    return [enemigo("Madre", MADRE, (-4.5, 0, -5.8), 90, "CuerpoMadre", "KessalyMomAI", "MomAttack", "MomRotate",
                    "mother", PUNTO_IDS["madre"], 2.2,
                    extra=[comp("MomHunt", {"audioSource": MUSICA_MADRE, "player": J})]), musica]


def armado():
    return [enemigo("Hombre Armado", ARMADO, (6.5, 0, -4), 0, "CuerpoArmado", "Tobrik17AI", "TobrikAttack",
                    "TobrikRotate", "armed_man", PUNTO_IDS["armado"], 2.6)]


def abuela():
    """The first night's pursuer, dressed as the old woman: its own brain, senses and capture. She rests in the
    sewing room and then walks the ground floor (never the basement: its door stays shut to her)."""
    o = casa.psicopata()
    o["name"] = "Abuela"
    o["position"] = [-1.75, 0, -5.2]
    o["rotation"] = [0, 0, 0]
    for c in o["components"]:
        if c["type"] == "EstadoPatrulla":
            c["fields"]["puntos_de_camino"] = PUNTO_IDS["abuela"]
        if c["type"] == "Psicopata":
            c["fields"]["punto_sotano"] = SOTANO_ABUELA
    for k in o["children"]:
        if k.get("prefab") == "CuerpoPsicopata":
            k["prefab"] = "CuerpoAbuela"
    return [o, obj("Sotano de la Abuela", pos=[-15.5, PISO_SOTANO, -2.5], id=SOTANO_ABUELA)]


def nina():
    """The ghost girl: a child's body, hidden until her manager shows her behind the player. The collider
    on her own object is what the player's sight finds; the sight is a fan of level rays from the eyes, so it
    stands as tall as a grown-up's eyes: she is seen when looked towards, not only when looked down at."""
    cuerpo = obj("Nina", pos=[-5.5, 0, 5.2], rot=[0, 180, 0], id=NINA, comps=[
        comp("CapsuleCollider", {"center": [0, 1.0, 0], "radius": 0.25, "height": 2.0}),
        comp("Animator", {"runtimeAnimatorController": "FamiliaQuieta"}),
        comp("LookAtController", {"objectToLookAt": casa.CABEZA, "headWeight": 1, "bodyWeight": 0})],
        children=[dict({"name": "Modelo", "prefab": "CuerpoNina"}, scale=[0.8, 0.8, 0.8]),
                  obj("Mirada", pos=[0, 1.3, 0], id=MIRAR_NINA),
                  obj("Brillo", pos=[0, 1.0, 0.4], comps=[comp("Light", {"type": 2, "color": [0.7, 0.8, 1, 1],
                                                                        "intensity": 0.3, "range": 2.0})])])
    spawn = obj("Aparicion Nina", pos=[-5.5, 0, 5.2], rot=[0, 180, 0], id=SPAWN_NINA)
    voces = [obj(f"Voz Nina {i}", pos=[-5.5, 1.2, 5.2], id=vid, comps=[
        comp("AudioSource", {"clip": clip, "loop": False, "volume": 0.9, "spatialBlend": 1, "playOnAwake": True,
                             "minDistance": 1, "maxDistance": 12}, enabled=False)])
        for i, (vid, clip) in enumerate([(VOZ_NINA_1, "psicopata_susurro_2"), (VOZ_NINA_2, "psicopata_susurro_3")], 1)]
    manager = obj("Aparicion", id=APARICION, comps=[comp("KessalyManager", {
        "HealthBar": VIDA, "UIsToDisable": [casa.CANVAS], "DeathAnimation": casa.CAMARA, "LookSource": VOZ_NINA_1, "LookSource2": VOZ_NINA_2,
        "fP_CameraLook": J, "LookAT": MIRAR_NINA, "PlayerHead": casa.CABEZA, "Spelarenskamera": casa.CAMARA,
        "Kessaly": NINA, "KessalySpawn": SPAWN_NINA, "Player": J, "timeBeforeSpawn": 12})])
    return [cuerpo, spawn, manager] + voces


# ---- the keys, the doors, the gun -----------------------------------------------------------------

def llave(name, id, pos, material, key):
    # A collider a little larger than the key, so a dim room's small key is found by the view.
    o = casa.objeto(name, "Objeto", pos, [0.12, 0.05, 0.2], material, key, id=id)
    return casa.suelto(o, "llave_oxidada", rot=[90, 0, 0])


def puertas():
    def con_llave(name, hoja_pos, hoja_size, hoja_id, zona_pos, zona_size, llave_id, salida):
        # The front door's leaf is a body held still until its key lets it go (the good ending watches it).
        cuerpo = [dict(comp("Rigidbody", {"mass": 25, "isKinematic": True}), id=fin.HOJA_SALIDA_CUERPO)] if salida else []
        hoja = caja(f"Hoja {name}", hoja_pos, hoja_size, "madera", layer="Default", id=hoja_id, comps=cuerpo,
                    children=[adorno("Picaporte", [0, 0.0, 0], [0.14, 0.06, 0.14], "amarillo")])
        zona = obj(f"Umbral {name}", pos=zona_pos, layer="Ignore Raycast", comps=[
            comp("BoxCollider", {"isTrigger": True, "size": zona_size}),
            comp("PuertaConLlave", {"llave": llave_id, "hoja": hoja_id, "salida": salida})])
        return [hoja, zona]
    return obj("Puertas", children=[
        # The basement's door at the corridor's west end; its key is on the grandfather's bedside table.
        *con_llave("Sotano", [-8, 1.1, 0], [0.1, 2.2, 1.2], HOJA_SOTANO, [-7.3, 1, 0], [1.2, 2, 1.8], LLAVE_SOTANO, False),
        # The front door; its key is in the basement. Through it the night is won. Its volume keeps to the
        # doorway: the girl stands just inside it, and a volume round her would hide her from the player's sight.
        *con_llave("Salida", [-5.5, 1.1, 6], [1.2, 2.2, 0.1], HOJA_SALIDA, [-5.5, 1, 5.75], [1.6, 2, 0.5], LLAVE_SALIDA, True),
        llave("Llave del Sotano", LLAVE_SOTANO, [3.8, 3.63, -6.7], "oxido", "LlaveSotano"),
        llave("Llave de la Puerta", LLAVE_SALIDA, [-16.6, PISO_SOTANO + 0.93, 1.3], "amarillo", "LlavePuerta"),
    ])


def arma():
    """The household gun: a pick-up on the kitchen table; carried, the gun in the hand is out (in front of the
    camera, aiming where the player looks), and with it its shoot button and its cartridge count."""
    recogida = casa.suelto(casa.objeto("Pistola", "Objeto", [3.5, 0.8, -3.8], [0.08, 0.08, 0.9], "metal",
                                       "Pistola", id=PISTOLA_SUELTA), "escopeta")
    aviso = obj("Pistola Guardada", comps=[
        comp("EnLaMano", {"objeto": PISTOLA_SUELTA, "enMano": PISTOLA}),
        comp("RodGun", {"gun": PISTOLA, "shootBtn": BOTON_DISPARO})])
    return [recogida, aviso]


def pistola_en_mano():
    return obj("Gun", pos=[0.25, -0.22, 0.5], id=PISTOLA, active=False, comps=[
        comp("Gun", {"myClip": "escopeta_disparo", "myClip1": "seleccionar_2", "quantityPatron": 5,
                     "patronCounter": TEXTO_BALAS})],
        children=[casa.vista_modelo("escopeta")])


def interfaz():
    """What the household night adds to the HUD: the apparition's health bar, the gun's button and count."""
    return obj("Interfaz Hogar", layer="UI", comps=[comp("Canvas", {"sortingOrder": 12})], children=[
        # The health her stare drains: a pale bar at the top left that shortens as she is looked at.
        obj("Vida", layer="UI", id=VIDA, comps=[
            casa.rect([0, 1], [0, 1], [180, -40], [260, 14]),
            comp("Image", {"color": [0.1, 0.1, 0.12, 0.7], "raycastTarget": False}),
            comp("Slider", {"minValue": 0, "maxValue": 100, "value": 100, "interactable": False, "fillRect": VIDA_RELLENO})],
            children=[obj("Relleno", layer="UI", id=VIDA_RELLENO, comps=[
                casa.rect([0, 0], [1, 1], [0, 0], [0, 0]),
                comp("Image", {"color": [0.75, 0.8, 0.9, 0.75], "raycastTarget": False})])]),
        obj("Balas", layer="UI", id=TEXTO_BALAS, comps=[
            casa.rect([1, 0], [1, 0], [-360, 560], [120, 40]), casa.texto("", 26)]),
        casa.boton("Disparo", BOTON_DISPARO, [-360, 460], [120, 120], sprite="icono_disparar", color=(1, 0.4, 0.3),
                   active=False),
    ])


def buscar(o, id):
    """The object of `o`'s tree with that id."""
    if o.get("id") == id:
        return o
    for k in o.get("children", []):
        if (r := buscar(k, id)) is not None:
            return r
    return None


def caida():
    """"PlayerDie", the girl's death played on the camera: the view sinks to the floor and rolls over."""
    claves = [(0.0, [0, 0, 0], [0, 0, 0]), (0.5, [0, -0.5, 0], [10, 0, 25]), (1.2, [0, -1.45, 0.1], [-15, 0, 80])]
    escribir_json(ROOT / "assets/animation/clips/PlayerDie.json", {"length": 1.2, "curves": [
        {"path": "", "property": "localPosition", "keys": [{"time": t, "value": p} for t, p, _ in claves]},
        {"path": "", "property": "localRotation", "keys": [{"time": t, "value": r} for t, _, r in claves]}]})


def escena():
    jugador = casa.jugador()
    # Awake in the hall, facing into the house; the girl's point is behind.
    jugador["position"] = [-5.5, 1.05, 3.4]
    jugador["rotation"] = [0, 180, 0]
    for c in jugador["components"]:
        if c["type"] == "Jugador":
            c["fields"] = {"posicion_encerrado": [-5.5, 1.05, 3.4], "rotacion_encerrado": [0, 180, 0]}
    juego = obj("EstadoJuego", comps=[comp("EstadoJuego", {"dificultad": 1})])
    musica = obj("Musica", id=casa.ids["musica"], comps=[
        comp("AudioSource", {"clip": "musica_persecucion", "loop": True, "volume": 0, "spatialBlend": 0,
                             "playOnAwake": False}),
        comp("Musica", {"fuente": casa.ids["musica"]}), comp("stopMusik")])
    noche = obj("Noche Hogar", id=NOCHE, comps=[comp("NocheHogar", {
        "gameOver": casa.GAME_OVER, "escapado": casa.CARTEL_FIN, "fundido": casa.DESVANECER})])
    # The gun in the hand hangs from the camera, beside the hands' models.
    camara = buscar(jugador, casa.CAMARA)
    camara.setdefault("children", []).append(pistola_en_mano())
    camara["components"].append(comp("Animation", {"clips": ["PlayerDie"], "playAutomatically": False}))
    return [juego, estructura(), ventanas(), muebles(), luces(), puntos(), puertas(), *arma(),
            casa.hud(), casa.subtitulos(), casa.pantallas(), interfaz(), jugador,
            banco_de_sonidos(), musica, noche, obj("Aplicar Calidad", comps=[comp("setGameQuality")]),
            obj("Parpadeo", comps=[comp("Parpadeo")]), pausa.tiempo(casa.CARTEL_CONFIG), manager_idioma()] + \
        abuelo() + madre() + armado() + abuela() + nina() + \
        fin.objetos() + hogar_trampas.objetos()


def main():
    args = argumentos(__doc__)
    casa.ARBOL[0] = args.arbol
    caida()
    escribir_escena("Hogar", casa.opciones_escena.en_la_casa(escena(), practica=(casa.PSICOPATA, APARICION)), args.arbol)


if __name__ == "__main__":
    main()
