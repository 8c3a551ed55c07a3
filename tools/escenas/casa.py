#!/usr/bin/env python3
"""Writes assets/scenes/Scene.json: the house of one night, a cellar and two storeys.

Run from the repository root: python3 tools/escenas/casa.py

The loader refuses components and fields the game does not register, and several components of the
house are still being written. So the house is described in full here and, before it is written,
every component type and field is checked against the NOCHE_REGISTER lists in src/; whatever is not
registered yet is left out and named on stderr. Running the script again once a component lands
wires it in.

Map (ground floor at y 0, upper floor at y 3; x grows east, z north):
  Sala (x -10..0): stairs at x -9..-7 from z 6 up to z -2, the exit door in the north wall at x -4.
  Cocina (x -10..0, z < -2, under the upper corridor): counter, cupboard, kitchen table.
  Comedor (x 0..10): dining table, shelf with the blowtorch, the painting with the shotgun, the
    surveillance camera, the workbench with the vise, the water heater by the basement passage.
  Sotano (x 10.6..16): the chest with the wooden box, the breaker, the tub of water, the dog.
  Pasillo alto (x -10..4, z -8..-2, y 3): the mirror cabinet (safe, red key, blowgun), darts,
    the weak floor.
  Cuarto encerrado (x 4..10, z -8..-2, y 3): bed, chest of drawers, where the player is locked up.
  Ala sur (z -16..-8.2, see habitaciones.py): a cellar, the service corridor, bathroom, study and pantry
    (entered from the kitchen; the cellar stairs go down from the pantry), and upstairs, through a door of
    the upper corridor, two bedrooms and a bathroom. The tools' second and third spots lie there.
  Desvan (x -10..3, y 6.2, see desvan.py): the attic under the roof, up a narrow back stair that climbs
    west from the upper corridor along the gallery's railing; one of the pursuer's waypoints.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from bloques import (ROOT, adorno, argumentos, banco_de_sonidos, caja, comp, cuerpo, escribir_escena,  # noqa: E402
                     malla, manager_idioma, new_id, obj, rect, texto, vista_modelo)
import bloques  # noqa: E402
import desvan  # noqa: E402
import estancias  # noqa: E402
import habitaciones  # noqa: E402
import huida  # noqa: E402
import opciones_escena  # noqa: E402
from amueblado import pared as bloques_pared  # noqa: E402
import pausa  # noqa: E402
# The source tree the house is checked against (see --arbol).
ARBOL = [ROOT]

# ---- building blocks of the house ---------------------------------------------------------------


def objeto(name, clase, pos, size, material, key, id=None, kinematic=False, extra=None, rot=None, children=(),
           layer="Elemento", sonido=None, liviano=None, mesh="Cube", active=None):
    """A pick-up object: its body, its collider and its element."""
    f = {"nameKey": key}
    if sonido:
        f["sonidoAlCaer"] = sonido
    if liviano is not None:
        f["liviano"] = liviano
    f.update(extra or {})
    return obj(name, pos=pos, rot=rot, layer=layer, id=id, active=active,
               comps=[comp("BoxCollider", {"size": size}), cuerpo(kinematic, 0.5), comp(clase, f)],
               children=[malla(material, size, mesh=mesh)] + list(children))


# ---- ids other parts of the house refer to ---------------------------------------------------------

JUGADOR, CABEZA, RIG, CAMARA = 100, 102, 103, 101
PSICOPATA, OJOS, PIES, BOCA = 400, 401, 405, 407
CUARTO, SOTANO = 300, 301
CAMINO = [310, 311, 312, 313, 314, 315, 316, 317]

# The HUD
CANVAS, LOOKPAD, JOYSTICK, PERILLA, CORRER, SALTAR, AGACHARSE = 200, 205, 201, 206, 202, 203, 204
MANO, IMG_MANO, IMG_CARGA, IMG_AGACHADO, PUNTERO, TEXTO_SEL = 210, 211, 212, 213, 214, 215
DISPARAR, ARROJAR, SOLTAR, DEJAR_CAER = 216, 217, 218, 219
SANGRE, SANGRE_EST, PARPADO, HORA, GAME_OVER, DESVANECER, NEGRA, CONFIG, CARTEL_CONFIG, CARTEL_FIN = range(220, 230)
AVISO, PUNTO = 230, 231
# The captions' canvas and the ambient sounds that fade behind walls; ids of their own, clear of the rest.
SUBTITULOS, LINEAS_SUBTITULOS, FONDOS_SUBTITULOS = 3100, [3101, 3102, 3103], [3104, 3105, 3106]
VAPOR, TICTAC = 3110, 3111
FOTO = 232

ids = {k: new_id() for k in [
    "pinza1", "pinza2", "pinza3", "martillo1", "martillo2", "martillo3", "tenaza1", "tenaza2", "tenaza3",
    "codigo1", "codigo2", "codigo3", "oxidada1", "oxidada2", "oxidada3", "soplete", "llaveRoja", "llaveAzul",
    "cajaDeMadera", "electricidad", "madera", "candadoRojo", "candadoAzul", "soga", "tubo",
    "puertaFinal", "baul", "morza", "cajaFuerte", "cuadro", "espejo", "bambuMano", "bambu", "escopeta",
    "pasadiso", "calefon", "fusibles", "tapa", "candadoAzulCuerpo", "cable1", "cable2", "cableCortado1",
    "cableCortado2", "canoSano", "canoCortado1", "canoCortado2", "vidrio1", "vidrio2", "vidrio3",
    "pasadisoP1", "pasadisoP2", "trozos", "sueloDebil", "techoDebil", "caidaLugar", "especial1", "especial2",
    "sirena", "musica", "perroFuente", "sala2Abierta", "sala2Cerrada", "psicopataFinal", "fondoOxidada", "chispas"]}

# ---- the house shell -------------------------------------------------------------------------------


def muro(name, pos, size, material="pared", layer="Estatico"):
    return caja(name, pos, size, material, layer=layer)


def piso(name, pos, size, material="madera", layer="PisoAgente", tag="Piso"):
    """A floor; its tag names the sound of steps on it ("Piso" boards, "Baldosa" tiles)."""
    return caja(name, pos, size, material, layer=layer, tag=tag)


def estructura():
    # x -2.25..-0.75, z -7.75..-6.25 of the upper floor is the weak floor; the slab goes round it.
    partes = [
        piso("Suelo Planta Baja", [0, -0.5, 0], [20, 1, 16]),
        muro("Pared Interior Sur", [0, 1.5, -4.5], [0.2, 3, 7]),
        muro("Pared Interior Norte", [0, 1.5, 4.5], [0.2, 3, 7]),
        muro("Dintel Interior", [0, 2.6, 0], [0.2, 0.8, 2]),
        *habitaciones.pared_exterior("Pared Oeste", "z", -10.1, -8.2, 8.2),
        muro("Pared Norte Oeste", [-7.475, 3, 8.1], [5.45, 6, 0.2]),
        *habitaciones.pared_exterior("Pared Norte Este", "x", 8.1, -3.25, 10.2),
        muro("Dintel Salida", [-4, 4.1, 8.1], [1.5, 3.8, 0.2]),
        # Its doors into the south wing: from the kitchen, and from the upper corridor over the sill of
        # the wing's upper floor. Both give the 2.2 m of their leaves over the floor (the upper one's lintel
        # at 5.0 stopped the player, 2 m tall on a floor at 3.0, unless crouched).
        *bloques_pared("Pared Sur", "x", -8.1, -10.2, 10.2, 0, 6, [(-2.4, 1.2, 0, 2.2), (-4.6, 1.2, 2.8, 5.2)]),
        muro("Pared Este Sur", [10.1, 3, -7], [0.2, 6, 2]),
        muro("Pared Este Norte", [10.1, 3, 2], [0.2, 6, 12]),
        muro("Dintel Pasadizo", [10.1, 4, -5], [0.2, 4, 2]),
        piso("Suelo Planta Alta", [-6.125, 2.9, -5], [7.75, 0.2, 6]),
        piso("Suelo Planta Alta Este", [4.625, 2.9, -5], [10.75, 0.2, 6]),
        piso("Suelo Planta Alta Norte", [-1.5, 2.9, -4.125], [1.5, 0.2, 4.25]),
        piso("Suelo Planta Alta Sur", [-1.5, 2.9, -7.875], [1.5, 0.2, 0.25]),
        muro("Pared Alta Sur", [4, 4.5, -7], [0.2, 3, 2]),
        muro("Pared Alta Norte", [4, 4.5, -3], [0.2, 3, 2]),
        muro("Dintel Alto", [4, 5.6, -5], [0.2, 0.8, 2]),
        muro("Pared Cuarto Encerrado", [7.05, 4.5, -2.1], [6.1, 3, 0.2]),
        caja("Baranda", [-1, 3.5, -2.1], [10, 1, 0.1], "madera"),
        caja("Escalera", [-8.0, 1.4064, 1.9649], [2, 0.2, 8.744], "madera", layer="PisoAgente", tag="Piso",
             rot=[20.556, 0, 0]),
        caja("Pasadizo Sotano", [10.3, -0.1, -5], [0.6, 0.2, 2], "metal", layer="PisoAgenteFantasma", tag="Piso"),
        piso("Suelo Sotano", [13.3, -0.5, -5], [5.4, 1, 6], "baldosa", tag="Baldosa"),
        muro("Pared Sotano Este", [16.1, 1.5, -5], [0.2, 3, 6.4]),
        muro("Pared Sotano Norte", [13.3, 1.5, -1.9], [5.8, 3, 0.2]),
        muro("Pared Sotano Sur", [13.3, 1.5, -8.1], [5.8, 3, 0.2]),
        *desvan.techo_casa(),
        caja("Techo Sotano", [13.3, 3.1, -5], [5.8, 0.2, 6.4], "techo", layer="Techo", tag="Techo"),
        adorno("Cielorraso Cocina", [-6.15, 2.79, -5], [7.7, 0.02, 6], "techo"),
        adorno("Alfombra", [-4.5, 0.005, 2.5], [3, 0.01, 2.2], "tela"),
        # The kitchen's tiles are a floor of their own, a centimetre over the boards, so steps sound of tile.
        piso("Baldosas Cocina", [-5, 0.005, -5.5], [9.8, 0.01, 4.8], "baldosa", tag="Baldosa"),
    ]
    # The railing stops where the locked room's wall begins; the stair opening keeps none.
    return obj("Casa", children=partes)


def muebles():
    return obj("Muebles", children=[
        caja("Sofa", [-4.5, 0.4, 2.5], [2.2, 0.8, 0.9], "tela"),
        caja("Respaldo Sofa", [-4.5, 0.9, 2.9], [2.2, 0.6, 0.2], "tela"),
        caja("Mesa Cocina", [-6.5, 0.4, -7.2], [1.6, 0.8, 0.9], "madera"),
        # The counter's top and its two bases; the cupboard between them (z -6.45..-5.55) is hollow.
        caja("Mesada", [-9.6, 0.87, -5.0], [0.8, 0.06, 4.0], "madera"),
        caja("Mesada Base Sur", [-9.6, 0.42, -6.725], [0.8, 0.84, 0.55], "madera"),
        caja("Mesada Base Norte", [-9.6, 0.42, -4.275], [0.8, 0.84, 2.55], "madera"),
        caja("Alacena Fondo", [-9.95, 0.42, -6.0], [0.1, 0.84, 0.9], "madera"),
        caja("Mesa Comedor", [3, 0.4, 3], [1.8, 0.8, 1.0], "madera"),
        caja("Estante", [8.2, 1.55, 7.75], [2.4, 0.1, 0.5], "madera"),
        caja("Banco de Trabajo", [2, 0.45, -7.4], [2.2, 0.9, 0.8], "metal"),
        caja("Repisa Escopeta", [9.85, 1.25, 4], [0.3, 0.05, 1.2], "madera"),
        caja("Cama", [9.0, 3.3, -3.0], [1.8, 0.6, 1.6], "tela"),
        caja("Mesa de Luz", [-3, 3.35, -2.6], [0.6, 0.7, 0.5], "madera"),
        caja("Comoda", [9.6, 3.9, -7.2], [0.8, 0.8, 1.2], "madera"),
        caja("Comoda Tapa", [9.6, 4.55, -7.2], [0.8, 0.04, 1.2], "madera"),
        caja("Comoda Fondo", [9.97, 4.42, -7.2], [0.06, 0.22, 1.2], "madera"),
        caja("Mesa Sotano", [15.5, 0.4, -3.0], [1.0, 0.8, 1.0], "metal"),
        # The mirror cabinet upstairs: a frame against the south wall; the mirror is its front.
        caja("Botiquin Fondo", [-7, 4.4, -7.97], [1.5, 1.1, 0.06], "madera"),
        caja("Botiquin Techo", [-7, 4.93, -7.75], [1.5, 0.06, 0.45], "madera"),
        caja("Botiquin Piso", [-7, 3.87, -7.75], [1.5, 0.06, 0.45], "madera"),
        caja("Botiquin Izquierda", [-7.72, 4.4, -7.75], [0.06, 1.1, 0.45], "madera"),
        caja("Botiquin Derecha", [-6.28, 4.4, -7.75], [0.06, 1.1, 0.45], "madera"),
        # The tub of the basement, its water tagged "Agua" for floating objects.
        caja("Bañera Fondo", [12, 0.05, -2.6], [1.8, 0.1, 0.8], "baldosa"),
        caja("Bañera Lado Sur", [12, 0.3, -3.0], [1.8, 0.6, 0.05], "baldosa"),
        caja("Bañera Lado Oeste", [11.1, 0.3, -2.6], [0.05, 0.6, 0.8], "baldosa"),
        caja("Bañera Lado Este", [12.9, 0.3, -2.6], [0.05, 0.6, 0.8], "baldosa"),
        caja("Agua", [12, 0.3, -2.6], [1.7, 0.4, 0.7], "agua", layer="Water", tag="Agua", trigger=True),
    ])


def luces():
    def lampara(name, pos, color, intensity, rng, parpadea=None):
        # `parpadea`: a failing bulb, its drops to dark a minute (the flicker's own default when 0).
        luz = [comp("Light", {"type": 2, "color": color, "intensity": intensity, "range": rng})]
        if parpadea is not None:
            luz.append(comp("LuzParpadeante", {"cortesPorMinuto": parpadea} if parpadea else {}))
        return obj(name, pos=pos, comps=luz, children=[malla("lampara", [0.2, 0.2, 0.2], mesh="Sphere", name="Bombilla")])
    return obj("Luces", children=[
        obj("Luna", rot=[50, -30, 0], comps=[comp("Light", {"type": 1, "color": [0.45, 0.55, 0.85, 1], "intensity": 0.3})]),
        lampara("Lampara Sala", [-5, 5.6, 3], [1, 0.72, 0.42, 1], 1.5, 11),
        lampara("Lampara Cocina", [-5, 2.6, -5], [1, 0.7, 0.45, 1], 1.1, 7),
        lampara("Lampara Comedor", [5, 5.6, 3], [1, 0.7, 0.4, 1], 1.3, 11),
        lampara("Lampara Taller", [4, 2.6, -5.5], [0.9, 0.8, 0.6, 1], 1.0, 7),
        lampara("Lampara Pasillo", [-4, 5.6, -5], [1, 0.65, 0.38, 1], 1.0, 8, parpadea=0),
        lampara("Lampara Cuarto", [7, 5.6, -5], [1, 0.6, 0.35, 1], 0.9, 7),
        lampara("Lampara Sotano", [13.3, 2.7, -5], [0.7, 0.8, 1, 1], 0.8, 6, parpadea=20),
        *habitaciones.luces(lampara),
        *desvan.luces(lampara),
        obj("Ambiente", comps=[comp("AjustesRender", {"fog": True, "fogColor": [0.03, 0.03, 0.05, 1], "fogDensity": 0.08,
                                                       "ambientLight": [0.09, 0.08, 0.09, 1]})]),
    ])


# ---- the pursuer's marks (the tests reach these) ---------------------------------------------------


def marcas():
    return [
        obj("Cuarto Encerrado", pos=[7, 3, -5], id=CUARTO),
        obj("Punto Sotano", pos=[13.5, 0, -5], id=SOTANO),
        obj("Puntos de Camino", children=[
            obj("Punto de Camino 1", pos=[-5, 0, 5], id=CAMINO[0]),
            obj("Punto de Camino 2", pos=[5, 0, 5], id=CAMINO[1]),
            obj("Punto de Camino 3", pos=[6, 0, -5], id=CAMINO[2]),
            obj("Punto de Camino 4", pos=[-5, 3, -5], id=CAMINO[3]),
            obj("Punto de Camino 5", pos=[7, 3, -6], id=CAMINO[4]),
            # The corridor of the bedrooms in the south wing, at both ends. The rounds keep to the boards: the
            # wing's ground floor and cellar lie past the kitchen's tiles, where only a noise takes it.
            obj("Punto de Camino 6", pos=[-3, 3, -9.2], id=CAMINO[5]),
            obj("Punto de Camino 7", pos=[6.5, 3, -9.2], id=CAMINO[6]),
            # The attic, up the back stair from the upper corridor.
            obj("Punto de Camino 8", pos=[-5.5, desvan.PISO, 0.5], id=CAMINO[7]),
        ]),
        obj("Punto Ciego", pos=[8, 1, -6.5], layer="Ignore Raycast",
            comps=[comp("BoxCollider", {"size": [3, 2, 2.5], "isTrigger": True}), comp("PuntoCiego")]),
        obj("Piso Crujiente Puerta", pos=[1.2, 0.15, 0], layer="Ignore Raycast",
            comps=[comp("BoxCollider", {"size": [1.2, 0.3, 2], "isTrigger": True}), comp("PisoCrujiente")]),
        obj("Piso Crujiente Arriba", pos=[-5, 3.15, -4], layer="Ignore Raycast",
            comps=[comp("BoxCollider", {"size": [1.5, 0.3, 1.5], "isTrigger": True}), comp("PisoCrujiente")]),
        obj("Piso Crujiente Servicio", pos=[-5.5, 0.15, -9.2], layer="Ignore Raycast",
            comps=[comp("BoxCollider", {"size": [1.2, 0.3, 1.8], "isTrigger": True}), comp("PisoCrujiente")]),
        obj("Piso Crujiente Dormitorios", pos=[3, 3.15, -9.2], layer="Ignore Raycast",
            comps=[comp("BoxCollider", {"size": [1.2, 0.3, 1.8], "isTrigger": True}), comp("PisoCrujiente")]),
        # Behind the boiler in the laundry.
        obj("Punto Ciego Lavadero", pos=[4.2, -2, -8.9], layer="Ignore Raycast",
            comps=[comp("BoxCollider", {"size": [1.2, 2, 1.3], "isTrigger": True}), comp("PuntoCiego")]),
    ]


# ---- the exit door and its six locks ---------------------------------------------------------------


def salida():
    # The door turns on its hinge at x -4.75; the locks that swing with it become its children on opening.
    puerta = obj("Puerta Final", pos=[-4.75, 0, 8.0], layer="Elemento", id=ids["puertaFinal"], comps=[
        comp("BoxCollider", {"center": [0.75, 1.1, 0], "size": [1.5, 2.2, 0.1]}),
        comp("Animator", {"runtimeAnimatorController": "PuertaFinal"}),
        comp("PuertaFinal", {"nameKey": "PuertaFinal", "traba_con_electricidad": ids["electricidad"],
                             "candado_rojo": ids["candadoRojo"], "psicopataFinal": ids["psicopataFinal"],
                             "puertaDeSalaAbierta": ids["sala2Abierta"], "puertaDeSalaCerrada": ids["sala2Cerrada"]}),
    ], children=[malla("metal", [1.5, 2.2, 0.1], pos=[0.75, 1.1, 0]),
                 adorno("Picaporte", [1.35, 1.0, -0.08], [0.12, 0.04, 0.04], "amarillo")])

    # Its own renderer draws the box (its lights change material), so the object carries the box's size as
    # its scale; the collider and the cables are given in the unscaled sizes divided by it.
    caja_traba = [0.4, 0.5, 0.15]
    en_traba = lambda v: [round(a / b, 4) for a, b in zip(v, caja_traba)]
    electricidad = obj("Traba Electricidad", pos=[-5.3, 1.3, 7.9], scale=caja_traba, layer="Elemento",
                       id=ids["electricidad"], comps=[
        comp("BoxCollider", {"size": [1, 1, 1]}),
        comp("MeshRenderer", {"mesh": "Cube", "materials": ["caja_de_fusibles", "rojo", "rojo"]}),
        comp("TrabaElectricidad", {"nameKey": "TrabaElectricidad", "cable_1": ids["cable1"], "cable_2": ids["cable2"],
                                   "cable_cortado_1": ids["cableCortado1"], "cable_cortado_2": ids["cableCortado2"],
                                   "caja_de_fusibles": "caja_de_fusibles", "rojo": "rojo", "verde": "verde"}),
    ], children=[
        adorno("Cable 1", en_traba([0.55, 0, -0.02]), en_traba([0.7, 0.03, 0.03]), "negro"),
        adorno("Cable 2", en_traba([0.55, -0.12, -0.02]), en_traba([0.7, 0.03, 0.03]), "negro"),
        adorno("Cable Cortado 1", en_traba([0.35, 0, -0.02]), en_traba([0.3, 0.03, 0.03]), "negro"),
        adorno("Cable Cortado 2", en_traba([0.75, 0, -0.02]), en_traba([0.3, 0.03, 0.03]), "negro"),
    ])
    for kid, key in zip(electricidad["children"], ["cable1", "cable2", "cableCortado1", "cableCortado2"]):
        kid["id"] = ids[key]
    electricidad["children"][2]["active"] = False
    electricidad["children"][3]["active"] = False

    candado_rojo = obj("Candado Rojo", pos=[-3.4, 1.0, 7.88], layer="Elemento", id=ids["candadoRojo"], comps=[
        comp("BoxCollider", {"size": [0.15, 0.2, 0.08]}),
        comp("Animator", {"runtimeAnimatorController": "Candado"}),
        comp("TrabaLlaveRoja", {"nameKey": "CandadoRojo"}),
    ], children=[obj("Cuerpo", children=[malla("rojo", [0.15, 0.2, 0.08])])])

    madera = obj("Traba Madera", pos=[-4, 1.4, 7.85], layer="Elemento", id=ids["madera"], comps=[
        comp("BoxCollider", {"size": [1.9, 0.2, 0.05]}), cuerpo(True, 2.0), comp("TrabaMadera"),
    ], children=[malla("madera", [1.9, 0.2, 0.05])] + [
        obj(f"Clavo {i}", pos=[x, 0, -0.04], layer="Elemento", comps=[
            comp("BoxCollider", {"size": [0.08, 0.08, 0.06]}), cuerpo(True, 0.05),
            comp("TrabaClavo", {"nameKey": "TrabaClavo"})],
            children=[malla("metal", [0.04, 0.04, 0.06])]) for i, x in ((1, -0.85), (2, 0.85))])

    candado_azul = obj("Candado Azul", pos=[-3.4, 0.6, 7.88], layer="Elemento", id=ids["candadoAzul"], comps=[
        comp("BoxCollider", {"size": [0.15, 0.2, 0.08]}), cuerpo(True, 0.3),
        comp("TrabaLlaveAzul", {"nameKey": "CandadoAzul", "candado": ids["candadoAzulCuerpo"]}),
    ], children=[obj("Arco", pos=[0, 0.14, 0], id=ids["candadoAzulCuerpo"], comps=[cuerpo(True, 0.1)],
                     children=[malla("metal", [0.1, 0.08, 0.02])]),
                 malla("azul", [0.15, 0.2, 0.08])])

    tubo = obj("Tubo", pos=[-4, 0.9, 7.82], layer="Elemento", id=ids["tubo"], comps=[
        comp("BoxCollider", {"size": [1.9, 0.1, 0.1]}),
        comp("TrabaSoplete", {"nameKey": "Tubo", "caño_sano": ids["canoSano"], "caño_cortado_1": ids["canoCortado1"],
                              "caño_cortado_2": ids["canoCortado2"]}),
    ], children=[
        obj("Caño Sano", id=ids["canoSano"], children=[malla("metal", [1.9, 0.1, 0.1], mesh="Cube")]),
        obj("Caño Cortado 1", id=ids["canoCortado1"], pos=[-0.5, -0.05, 0], rot=[0, 0, 8],
            children=[malla("oxido", [0.9, 0.1, 0.1])]),
        obj("Caño Cortado 2", id=ids["canoCortado2"], pos=[0.5, -0.05, 0], rot=[0, 0, -8],
            children=[malla("oxido", [0.9, 0.1, 0.1])]),
    ])

    # The rope is tied from the door to the hook in the wall; the shotgun blows the hook off.
    soga = obj("Soga", pos=[-3.0, 1.7, 7.85], id=ids["soga"], children=[
        adorno("Cuerda", [-0.5, 0, 0], [1.4, 0.04, 0.04], "tela"),
        obj("Gancho", pos=[0.25, 0, 0], tag="Gancho", layer="Elemento", comps=[
            comp("BoxCollider", {"size": [0.15, 0.15, 0.15]}), cuerpo(True, 0.3), comp("Gancho")],
            children=[malla("oxido", [0.15, 0.15, 0.15])]),
    ])

    # The fuse box hangs elsewhere, its loose cover beside it: the cover falls when the player comes near.
    tablero = obj("Tablero Electrico", pos=[-9.95, 1.5, -1.0], children=[
        obj("Caja de Fusibles", layer="Elemento", id=ids["fusibles"], comps=[
            comp("BoxCollider", {"size": [0.15, 0.5, 0.4]}),
            comp("Animator", {"runtimeAnimatorController": "Fusibles"}),
            comp("CajaDeFusibles", {"nameKey": "CajaDeFusibles"}),
        ], children=[obj("Palanca", pos=[0.1, 0, 0], children=[malla("rojo", [0.05, 0.1, 0.05])]),
                     malla("caja_de_fusibles", [0.15, 0.5, 0.4])]),
        obj("Tapa Suelta", pos=[0.12, 0, 0], layer="Elemento", id=ids["tapa"], comps=[
            comp("BoxCollider", {"size": [0.04, 0.52, 0.42]}), cuerpo(True, 0.4),
            comp("SphereCollider", {"isTrigger": True, "radius": 1.5}), comp("Inestable"),
        ], children=[malla("metal", [0.04, 0.52, 0.42])]),
    ])

    # What the opening shows: a pursuer figure outside and a room door swapped for an open one.
    return [puerta, electricidad, candado_rojo, madera, candado_azul, tubo, soga, tablero,
            obj("Psicopata Final", pos=[-4, 0, 10], active=False, id=ids["psicopataFinal"],
                children=[malla("tela", [0.6, 1.8, 0.4], pos=[0, 0.9, 0])]),
            obj("Puerta Sala Abierta", pos=[0, 0, -1], rot=[0, -95, 0], active=False, id=ids["sala2Abierta"],
                children=[malla("madera", [0.06, 2.2, 2], pos=[0, 1.1, 1])]),
            obj("Puerta Sala Cerrada", pos=[0, 0, -1], active=False, id=ids["sala2Cerrada"])]


# ---- doors, drawers, the passage -------------------------------------------------------------------


def puerta(name, hinge, ancho, rot=0, iniciar=False):
    hoja = {"nameKey": "Puerta"}
    if iniciar:
        hoja["iniciarPsicopata"] = True
    # The closing clip's event reaches the hinge, beside its animator; the hinge hands it to the leaf.
    return obj(name, pos=hinge, rot=[0, rot, 0], comps=[comp("Animator", {"runtimeAnimatorController": "Puerta"}),
                                                        comp("Bisagra")],
               children=[obj("Hoja", tag="Puerta", layer="Elemento", comps=[
                   comp("BoxCollider", {"center": [0, 1.1, ancho / 2], "size": [0.08, 2.2, ancho]}),
                   comp("Puerta", hoja)],
                   children=[malla("madera", [0.06, 2.2, ancho], pos=[0, 1.1, ancho / 2]),
                             adorno("Picaporte", [0.06, 1.0, ancho - 0.15], [0.04, 0.04, 0.12], "amarillo")])])


def tirador(name, pos, tipo, guardado, frente, rot=None, controller="Cajon"):
    """A drawer or small door: its first child is what it keeps; its front slides or swings on opening."""
    kids = [guardado] if guardado else []
    kids.append(obj("Frente", children=[malla("madera", frente)]))
    return obj(name, pos=pos, rot=rot, layer="Elemento", comps=[
        comp("BoxCollider", {"size": frente}),
        comp("Animator", {"runtimeAnimatorController": controller}),
        comp("Tirador", {"tipo": tipo, "nameKey": "Cajon"}),
    ], children=kids)


def aberturas():
    return [
        puerta("Puerta Sala", [0, 0, -1], 2),
        puerta("Puerta Cuarto", [4, 3, -6], 2, iniciar=True),
        # Drawer of the chest of drawers in the locked room: the rusty key lies on its bottom, behind the front.
        obj("Fondo Cajon", pos=[9.55, 4.32, -7.2], layer="Estatico",
            comps=[comp("BoxCollider", {"size": [0.6, 0.02, 1.0]})]),
        tirador("Cajon Comoda", [9.17, 4.42, -7.2], "Cajon",
                suelto(objeto("Llave Oxidada 1", "LlaveOxidada", [0.35, -0.07, 0.1], [0.04, 0.02, 0.14], "oxido",
                              "LlaveOxidada", id=ids["oxidada1"], kinematic=True), "llave_oxidada", rot=[90, 0, 0]),
                [0.06, 0.2, 1.1]),
        # A cupboard door under the kitchen counter (opens with a small door's sound).
        tirador("Puerta Alacena", [-9.18, 0.45, -6.0], "Puerta", None, [0.04, 0.8, 0.9], controller="Alacena"),
        # The chest of drawers of the main bedroom, against its west wall: the locked room's one turned about.
        caja("Comoda Dormitorio", [-9.6, 3.9, -11.3], [0.8, 0.8, 1.2], "madera"),
        caja("Comoda Dormitorio Tapa", [-9.6, 4.55, -11.3], [0.8, 0.04, 1.2], "madera"),
        caja("Comoda Dormitorio Fondo", [-9.97, 4.42, -11.3], [0.06, 0.22, 1.2], "madera"),
        obj("Fondo Cajon Dormitorio", pos=[-9.55, 4.32, -11.3], layer="Estatico",
            comps=[comp("BoxCollider", {"size": [0.6, 0.02, 1.0]})]),
        tirador("Cajon Comoda Dormitorio", [-9.17, 4.42, -11.3], "Cajon",
                suelto(objeto("Llave Oxidada 2", "LlaveOxidada", [0.35, -0.07, 0.1], [0.04, 0.02, 0.14], "oxido",
                              "LlaveOxidada", id=ids["oxidada2"], kinematic=True), "llave_oxidada", rot=[90, 0, 0]),
                [0.06, 0.2, 1.1], rot=[0, 180, 0]),
        # A crawl hole low in the interior wall, between the kitchen and the workshop.
        obj("Pasadiso", pos=[0, 0.35, -5.5], layer="Elemento", id=ids["pasadiso"], comps=[
            comp("BoxCollider", {"size": [0.3, 0.7, 0.9]}),
            comp("Pasadiso", {"nameKey": "Pasadiso", "camara": RIG, "punto_1": ids["pasadisoP1"],
                              "punto_2": ids["pasadisoP2"], "con_electricidad": True}),
        ], children=[malla("negro", [0.32, 0.7, 0.9]),
                     obj("Punto 1", pos=[-0.9, 0.7, 0], id=ids["pasadisoP1"]),
                     obj("Punto 2", pos=[0.9, 0.7, 0], id=ids["pasadisoP2"])]),
    ] + habitaciones.puertas(puerta)


# ---- tools, keys, weapons at their spots -----------------------------------------------------------


def herramientas():
    def tool(key, name, clase, pos, size, material, nk, **kw):
        o = objeto(name, clase, pos, size, material, nk, id=ids[key], **kw)
        # What lies in the room is the model of the tool, laid down along its collider.
        modelo, rot, cambios = TIRADOS[clase]
        o["children"][0] = vista_modelo(modelo, rot=rot, materiales=cambios)
        return o

    pinza = ([0.25, 0.05, 0.08], "metal")
    martillo = ([0.3, 0.06, 0.1], "metal")
    tenaza = ([0.28, 0.05, 0.08], "rojo")
    codigo = ([0.15, 0.005, 0.1], "papel_codigo")
    oxidada = ([0.04, 0.02, 0.14], "oxido")
    return obj("Herramientas", children=[
        tool("pinza1", "Pinzas 1", "Pinza", [-9.6, 0.93, -4.2], *pinza, "Pinza"),
        tool("pinza2", "Pinzas 2", "Pinza", [2.0, 3.785, -15.65], *pinza, "Pinza"),
        tool("pinza3", "Pinzas 3", "Pinza", [-5.0, -2.215, -12.1], *pinza, "Pinza"),
        tool("martillo1", "Martillo 1", "Martillo", [3.5, 0.83, 3.2], *martillo, "Martillo"),
        tool("martillo2", "Martillo 2", "Martillo", [6.0, -2.21, -10.3], *martillo, "Martillo"),
        tool("martillo3", "Martillo 3", "Martillo", [-2.0, 0.79, -15.6], *martillo, "Martillo"),
        tool("tenaza1", "Tenazas 1", "Tenaza", [-5.0, 0.83, 2.4], *tenaza, "Tenaza"),
        tool("tenaza2", "Tenazas 2", "Tenaza", [5.5, 0.625, -12.0], *tenaza, "Tenaza"),
        # In the attic, where the moon through the round window falls on the boards.
        tool("tenaza3", "Tenazas 3", "Tenaza", [-8.0, desvan.PISO + 0.025, -0.4], *tenaza, "Tenaza"),
        tool("codigo1", "Codigo 1", "Codigo", [2.5, 0.81, 2.8], *codigo, "Codigo", liviano=True),
        tool("codigo2", "Codigo 2", "Codigo", [-6.2, 3.5025, -14.6], *codigo, "Codigo", liviano=True),
        tool("codigo3", "Codigo 3", "Codigo", [-7.2, 0.4525, -12.5], *codigo, "Codigo", liviano=True),
        tool("oxidada3", "Llave Oxidada 3", "LlaveOxidada", [-2.5, -2.99, -14.5], *oxidada, "LlaveOxidada"),
        # The blowtorch sits on the shelf, held still until a dart knocks it off.
        tool("soplete", "Soplete", "Soplete", [8.8, 1.72, 7.75], [0.12, 0.24, 0.12], "amarillo", "Soplete",
             kinematic=True),
        suelto(objeto("Cartucho 1", "Cartucho", [3.2, 0.83, 3.3], [0.03, 0.03, 0.07], "rojo", "Cartucho"), "cartucho"),
        suelto(objeto("Cartucho 2", "Cartucho", [15.6, 0.83, -2.8], [0.03, 0.03, 0.07], "rojo", "Cartucho"), "cartucho"),
        suelto(objeto("Dardo 1", "Dardo", [-3.1, 3.71, -2.5], [0.015, 0.015, 0.12], "metal", "Dardo",
                      extra={"bambu": ids["bambuMano"]}), "dardo"),
        suelto(objeto("Dardo 2", "Dardo", [-2.85, 3.71, -2.7], [0.015, 0.015, 0.12], "metal", "Dardo",
                      extra={"bambu": ids["bambuMano"]}), "dardo"),
        # The bottles keep the glass of the one held in the hand.
        suelto(objeto("Botella 1", "Botella", [-9.6, 1.05, -6.5], [0.08, 0.3, 0.08], "verde", "Botella",
                      sonido="Vidrio", extra={"tipo": "Tipo_1"}), "botella", materiales={"Vidrio": "verde"}),
        suelto(objeto("Botella 2", "Botella", [3.8, 0.95, 2.7], [0.08, 0.3, 0.08], "vidrio", "Botella",
                      sonido="Vidrio", extra={"tipo": "Tipo_2"}), "botella", materiales={"Vidrio": "vidrio"}),
        suelto(objeto("Botella 3", "Botella", [5.5, 3.15, -2.6], [0.08, 0.3, 0.08], "oxido", "Botella",
                      sonido="Vidrio", extra={"tipo": "Tipo_3"}), "botella", materiales={"Vidrio": "oxido"}),
        # An old photo camera on the study's desk, its lens towards the door.
        objeto("Camara Fotografica", "CamaraFotografica", [-1.05, 0.81, -15.55], [0.14, 0.09, 0.07], "negro",
               "CamaraFotografica", rot=[0, 20, 0],
               children=[malla("metal", [0.05, 0.03, 0.05], pos=[0, 0, 0.045], rot=[90, 0, 0], mesh="Cylinder",
                               name="Lente")]),
    ])


def fijos():
    """The puzzle fixtures, each with what it holds."""
    # The painting hides the shotgun lying on its ledge.
    cuadro = obj("Cuadro", pos=[9.93, 1.6, 4], layer="Elemento", id=ids["cuadro"], comps=[
        comp("BoxCollider", {"size": [0.06, 1.0, 1.4]}), comp("Cuadro", {"nameKey": "Cuadro"}),
    ], children=[obj("Cuadro Sano", children=[malla("cuadro", [0.05, 1.0, 1.4]),
                                              adorno("Lienzo", [-0.03, 0, 0], [0.01, 0.8, 1.2], "tela")]),
                 obj("Cuadro Roto", active=False, children=[malla("cuadro", [0.05, 0.3, 1.4], pos=[0, -0.35, 0], rot=[0, 0, 12])])])
    escopeta = suelto(objeto("Escopeta", "Escopeta", [9.85, 1.32, 4], [0.08, 0.08, 1.0], "metal", "Escopeta",
                             id=ids["escopeta"], kinematic=True, extra={"cuadro": ids["cuadro"]}), "escopeta")

    # The mirror is the cabinet's front: the safe with the red key and the blowgun wait behind it.
    espejo = obj("Espejo", pos=[-7, 4.4, -7.5], layer="Elemento", id=ids["espejo"], comps=[
        comp("BoxCollider", {"size": [1.5, 1.1, 0.04]}), comp("AudioSource", {"clip": "romper_vidrio", "volume": 0.2, "playOnAwake": False, "spatialBlend": 1}),
        comp("Espejo", {"nameKey": "Espejo", "vidrios": [ids["vidrio1"], ids["vidrio2"], ids["vidrio3"]]}),
    ], children=[obj(f"Vidrio {i + 1}", pos=[x, y, 0], id=ids[f"vidrio{i + 1}"], comps=[
        comp("BoxCollider", {"size": [0.5, 0.55, 0.02]}), cuerpo(True, 0.2)],
        children=[malla("vidrio", [0.5, 0.55, 0.02])]) for i, (x, y) in enumerate([(-0.5, 0.27), (0, -0.27), (0.5, 0.27)])])
    caja_fuerte = obj("Caja Fuerte", pos=[-7.35, 4.17, -7.75], layer="Elemento", id=ids["cajaFuerte"], comps=[
        comp("BoxCollider", {"size": [0.5, 0.5, 0.35]}),
        comp("Animator", {"runtimeAnimatorController": "CajaFuerte"}),
        comp("CajaFuerte", {"nameKey": "CajaFuerte", "espejo": ids["espejo"]}),
    ], children=[malla("metal", [0.5, 0.5, 0.04], pos=[0, 0, -0.17], name="Fondo"),
                 malla("metal", [0.5, 0.04, 0.35], pos=[0, -0.23, 0], name="Base"),
                 obj("Puerta Caja", pos=[0.25, 0, 0.17], children=[malla("metal", [0.5, 0.5, 0.03], pos=[-0.25, 0, 0])])])
    llave_roja = suelto(objeto("Llave Roja", "LlaveRoja", [-7.35, 3.96, -7.75], [0.04, 0.02, 0.14], "rojo", "LlaveRoja",
                               id=ids["llaveRoja"], kinematic=True, extra={"caja_fuerte": ids["cajaFuerte"]}),
                        "llave_roja", rot=[90, 0, 0])
    bambu = suelto(objeto("Bambu", "Bambu", [-6.75, 3.95, -7.75], [0.6, 0.04, 0.04], "madera", "Bambu", id=ids["bambu"],
                          kinematic=True, extra={"espejo": ids["espejo"]}), "bambu", rot=[0, 90, 0])

    # The chest in the basement: its lid (with the element) swings up and shows the wooden box.
    baul = obj("Baul", pos=[14.5, 0, -7.35], comps=[comp("Animator", {"runtimeAnimatorController": "Baul"})], children=[
        caja("Lado Sur", [0, 0.3, -0.33], [1.2, 0.6, 0.04], "madera"),
        caja("Lado Norte", [0, 0.3, 0.33], [1.2, 0.6, 0.04], "madera"),
        caja("Lado Oeste", [-0.58, 0.3, 0], [0.04, 0.6, 0.7], "madera"),
        caja("Lado Este", [0.58, 0.3, 0], [0.04, 0.6, 0.7], "madera"),
        caja("Base", [0, 0.03, 0], [1.2, 0.06, 0.7], "madera"),
        obj("Tapa", pos=[0, 0.62, -0.35], layer="Elemento", id=ids["baul"], comps=[
            comp("BoxCollider", {"center": [0, 0, 0.35], "size": [1.2, 0.05, 0.7]}), comp("Baul", {"nameKey": "Baul"})],
            children=[malla("oxido", [1.2, 0.05, 0.7], pos=[0, 0, 0.35])]),
    ])
    trozos = [obj(f"Trozo {i + 1}", pos=[x, 0, z], comps=[comp("BoxCollider", {"size": [0.18, 0.36, 0.18], "isTrigger": True}),
                                                        cuerpo(True, 0.1)],
                  children=[malla("madera", [0.18, 0.36, 0.18])])
              for i, (x, z) in enumerate([(-0.1, -0.1), (0.1, -0.1), (-0.1, 0.1), (0.1, 0.1)])]
    for t in trozos:
        t["id"] = new_id()
    caja_de_madera = obj("Caja de Madera", pos=[14.5, 0.25, -7.35], layer="Elemento", id=ids["cajaDeMadera"], comps=[
        comp("BoxCollider", {"size": [0.38, 0.38, 0.38]}), cuerpo(True, 1.0),
        comp("CajaDeMadera", {"nameKey": "CajaDeMadera", "baul": ids["baul"], "trozos": [t["id"] for t in trozos],
                              "box_colliders": [t["id"] for t in trozos]}),
    ], children=trozos)

    # The vise on the workbench; its first child is the blue key it frees.
    morza = obj("Morza", pos=[2.4, 1.0, -7.4], layer="Elemento", id=ids["morza"], comps=[
        comp("BoxCollider", {"size": [0.5, 0.2, 0.4]}),
        comp("Animator", {"runtimeAnimatorController": "Morza"}),
        comp("Morza", {"nameKey": "Morza", "caja_de_madera": ids["cajaDeMadera"], "caja_posicion": [0, 0.25, 0],
                       "caja_rotacion": [0, 0, 0]}),
    ], children=[suelto(objeto("Llave Azul", "LlaveAzul", [0.5, -0.08, 0.1], [0.04, 0.02, 0.14], "azul", "LlaveAzul",
                               id=ids["llaveAzul"]), "llave_azul", rot=[90, 0, 0]),
                 malla("metal", [0.5, 0.2, 0.4]),
                 obj("Mordaza", pos=[0, 0.2, 0.15], children=[malla("metal", [0.5, 0.2, 0.06])])])

    # The water heater by the basement passage: its steam and the deadly zone in the way.
    calefon = obj("Calefon", pos=[9.7, 1.6, -7.3], layer="Elemento", id=ids["calefon"], comps=[
        comp("BoxCollider", {"size": [0.5, 1.0, 0.5]}), comp("Calefon", {"nameKey": "Calefon"}),
    ], children=[obj("Vapor", pos=[0, -0.8, 0.3], id=VAPOR, comps=[comp("ParticleSystem", {
                     "materials": ["vapor"], "emissionRate": 40, "startLifetime": 1.2, "startSpeed": 2.5,
                     "startSize": 0.35, "coneAngle": 12, "gravityModifier": -0.05, "maxParticles": 80}),
                     # Its hiss, muffled from the other rooms; it stops with the steam.
                     comp("AudioSource", {"clip": "calefon_vapor", "loop": True, "volume": 0.35, "spatialBlend": 1,
                                          "minDistance": 1.5, "maxDistance": 14}),
                     comp("AudioCorrector", {"fuentes": [VAPOR]})]),
                 obj("Zona Mortal", pos=[0.6, -0.6, 2.3], layer="Ignore Raycast",
                     comps=[comp("BoxCollider", {"isTrigger": True, "size": [1.2, 2.0, 2.0]}), comp("ZonaMortal")]),
                 malla("metal", [0.5, 1.0, 0.5])])

    # The breaker cuts the crawl hole's current.
    cortador = obj("Cortador de Electricidad", pos=[15.95, 1.4, -4.0], layer="Elemento", comps=[
        comp("BoxCollider", {"size": [0.15, 0.5, 0.35]}),
        comp("Animator", {"runtimeAnimatorController": "Fusibles"}),
        comp("CortadorDeElectricidad", {"nameKey": "CortadorDeElectricidad", "pasadiso": ids["pasadiso"]}),
    ], children=[obj("Palanca", pos=[-0.1, 0, 0], children=[malla("rojo", [0.05, 0.1, 0.05])]),
                 malla("caja_de_fusibles", [0.15, 0.5, 0.35])])

    # A surveillance camera over the dining room; children: intact, broken, the watched zone.
    camara = obj("Camara de Vigilancia", pos=[9.7, 2.7, 7.7], rot=[20, 225, 0], tag="CamaraDeVigilancia", layer="Elemento",
                 comps=[comp("BoxCollider", {"size": [0.25, 0.2, 0.4]}), comp("CamaraDeVigilancia", {"nameKey": "CamaraDeVigilancia", "particulas": ids["chispas"]})],
                 children=[obj("Camara Sana", children=[malla("metal", [0.25, 0.2, 0.4]),
                                                        adorno("Led", [0, 0.05, 0.21], [0.04, 0.04, 0.01], "rojo")]),
                           obj("Camara Rota", active=False, children=[malla("negro", [0.25, 0.12, 0.35], rot=[0, 0, 25])]),
                           obj("Zona Peligrosa", layer="Ignore Raycast", comps=[comp("BoxCollider", {"isTrigger": True,
                               "center": [0, -1.7, 3.2], "size": [3, 2, 3]}), comp("ZonaPeligrosa")]),
                           obj("Chispas", id=ids["chispas"], comps=[comp("ParticleSystem", {
                               "materials": ["amarillo"], "playOnAwake": False, "emissionRate": 60,
                               "startLifetime": 0.5, "startSpeed": 2.0, "startSize": 0.04, "coneAngle": 60,
                               "gravityModifier": 1.0, "maxParticles": 40})])])

    # The weak floor of the upper corridor: the player falls into the kitchen.
    caida = obj("Piso Debil", pos=[-1.5, 2.9, -7.0], children=[
        obj("Suelo Debil", layer="PisoAgente", tag="Piso", id=ids["sueloDebil"], comps=[
            comp("BoxCollider", {"size": [1.5, 0.2, 1.5]})], children=[malla("madera", [1.5, 0.2, 1.5])]),
        obj("Trozos Suelo", comps=[comp("Animator", {"runtimeAnimatorController": "TrozosSuelo"})], children=[
            obj("Tablas", children=[malla("madera", [0.7, 0.05, 1.4], pos=[-0.37, -0.1, 0]),
                                    malla("madera", [0.7, 0.05, 1.4], pos=[0.37, -0.1, 0], name="Vista 2")])]),
        obj("Trozo Techo", pos=[0, -0.15, 0], id=ids["techoDebil"], active=False,
            children=[malla("techo", [1.5, 0.05, 1.5])]),
        obj("Zona Caida", pos=[0, 0.3, 0], layer="Ignore Raycast", comps=[
            comp("BoxCollider", {"isTrigger": True, "size": [1.2, 0.4, 1.2]}),
            comp("Caida", {"suelo": ids["sueloDebil"], "trozo_techo": ids["techoDebil"], "caida_lugar": ids["caidaLugar"],
                           "trozos_suelo": ids["trozos"]})]),
    ])
    caida["children"][1]["id"] = ids["trozos"]

    ambiente = [
        obj("Caida Lugar", pos=[-1.5, 0, -7.0], id=ids["caidaLugar"]),
        obj("Zona Perro", pos=[13.3, 1, -2.7], layer="Ignore Raycast", comps=[
            comp("BoxCollider", {"isTrigger": True, "size": [5, 2, 1.4]}),
            comp("AudioSource", {"clip": "perro_ladrido", "loop": True, "playOnAwake": True, "volume": 0.5, "spatialBlend": 1,
                                 "minDistance": 2, "maxDistance": 25}, enabled=False),
            comp("ZonaPerro")]),
        obj("Patrulla de Policia", pos=[0, 2, 30], id=ids["sirena"], comps=[
            comp("AudioSource", {"clip": "sirena_policia", "volume": 0.4, "playOnAwake": False, "spatialBlend": 1,
                                 "minDistance": 10, "maxDistance": 80}),
            comp("PatrullaDePolicia", {"patrullaDePolicia": ids["sirena"]}),
            comp("AudioCorrector", {"fuentes": [ids["sirena"]]})]),
        # The study's tall clock ticks in front of its face, heard through the walls as a faint knock.
        obj("Tictac Reloj", pos=[0.6, 1.6, -10.8], id=TICTAC, comps=[
            comp("AudioSource", {"clip": "reloj_tictac", "loop": True, "volume": 0.5, "spatialBlend": 1,
                                 "minDistance": 1, "maxDistance": 10}),
            comp("AudioCorrector", {"fuentes": [TICTAC]})]),
        obj("Codigo en Escena", comps=[comp("CodigoEnEscena", {"primerObjeto": ids["especial1"], "segundoObjeto": ids["especial2"]})],
            children=[obj("Objeto Especial 1", pos=[-2, 0.4, 6], id=ids["especial1"], active=False,
                          children=[malla("amarillo", [0.5, 0.8, 0.5], mesh="Capsule")]),
                      obj("Objeto Especial 2", pos=[6, 0.4, 6], id=ids["especial2"], active=False,
                          children=[malla("rojo", [0.5, 0.5, 0.5], mesh="Sphere")])]),
    ]
    return obj("Fijos", children=[cuadro, escopeta, espejo, caja_fuerte, llave_roja, bambu, baul, caja_de_madera, morza,
                                  calefon, cortador, camara, caida] + ambiente)


# ---- the player, the hands, the HUD ----------------------------------------------------------------

def suelto(o, modelo, rot=None, materiales=None):
    """A loose thing made by `objeto` drawn by its model instead of its box; its collider stays as it was."""
    o["children"][0] = vista_modelo(modelo, rot=rot, materiales=materiales)
    return o


# Pick-up tools by class: their model, how it lies in the room, and house materials in place of its own.
TIRADOS = {
    "Pinza": ("pinza", [90, 90, 0], None), "Tenaza": ("tenaza", [90, 90, 0], None),
    "Martillo": ("martillo", [0, 0, 90], None), "Codigo": ("codigo", [90, 0, 0], {"Papel": "papel_codigo"}),
    "LlaveOxidada": ("llave_oxidada", [90, 0, 0], None), "Soplete": ("soplete", None, None),
}

MODELOS = [  # child order of ObjetosEnMano: name, model (or a box's size and material), how it is held
    ("Bambu", "bambu", None), ("Martillo", "martillo", {"rot": [0, -30, 8]}),
    ("Pinza", "pinza", {"rot": [0, 0, 10]}), ("Codigo", "codigo", {"materiales": {"Papel": "papel_codigo_mano"}}),
    ("Llave Oxidada", "llave_oxidada", {"rot": [0, 0, 15]}), ("Llave Roja", "llave_roja", {"rot": [0, 0, 15]}),
    ("Llave Azul", "llave_azul", {"rot": [0, 0, 15]}), ("Tenaza", "tenaza", {"rot": [0, 0, 10]}),
    ("Caja de Madera", "caja", {"rot": [0, 20, 0]}), ("Escopeta", "escopeta", None),
    ("Agarrar", ([0.1, 0.1, 0.15], "piel"), None), ("Soplete", "soplete", {"rot": [0, 30, 0]}),
    ("Mujer", ([0.4, 0.8, 0.3], "piel"), None), ("Botella 1", "botella", {"materiales": {"Vidrio": "verde"}}),
    ("Botella 2", "botella", {"materiales": {"Vidrio": "vidrio"}}),
    ("Botella 3", "botella", {"materiales": {"Vidrio": "oxido"}}),
    ("Camara Fotografica", ([0.14, 0.09, 0.07], "metal"), None),
]


def manos():
    kids = []
    for name, modelo, como in MODELOS:
        extra = []
        if name == "Bambu":
            extra = [comp("Bambu", {"nameKey": "Bambu"})]
        como = dict(como or {})
        if name == "Codigo":
            # The note is held up nearer the middle, its face turned to the eye, so its code can be read.
            como.update(pos=[-0.32, 0.14, -0.05], rot=[-12, 4, 0])
        if isinstance(modelo, str):
            vista = vista_modelo(modelo, **como)
        else:
            vista = malla(modelo[1], modelo[0])
        kids.append(obj(f"Mano {name}", active=False, comps=[comp("Animator", {"runtimeAnimatorController": "Mano"})] + extra,
                        children=[obj("Modelo", pos=[0.28, -0.25, 0.55], children=[vista])]))
    kids[0]["id"] = ids["bambuMano"]
    return obj("Objetos en Mano", comps=[comp("ObjetosEnMano")], children=kids)


# The player's walking and running speeds in the house, m/s: a brisk walk, and a run that outpaces every
# chase. The pursuer's chase speeds are set against them.
PASO, CARRERA = 3.0, 6.0


def jugador():
    pasos = [{"SurfaceTag": "Piso", "stepSounds": [f"paso_madera_{i}" for i in range(1, 5)]},
             {"SurfaceTag": "Baldosa", "stepSounds": [f"paso_baldosa_{i}" for i in range(1, 5)]},
             {"SurfaceTag": "Untagged", "stepSounds": [f"paso_concreto_{i}" for i in range(1, 5)]}]
    return obj("Jugador", pos=[-5, 1.05, -5], tag="Jugador", layer="Jugador", id=JUGADOR, comps=[
        comp("CharacterController", {"height": 2, "radius": 0.5, "slopeLimit": 45, "stepOffset": 0.3}),
        # The run button adds a whole forward push to the stick's: running with the stick forward goes at twice
        # runSpeed, and the button alone at runSpeed, a walk.
        comp("FP_Controller", {"walkSpeed": PASO, "runSpeed": CARRERA / 2, "crouchSpeed": 1.5}),
        comp("FP_Input", {"mobileInputs": {"moveJoystick": JOYSTICK, "runButton": CORRER, "jumpButton": SALTAR,
                                           "crouchButton": AGACHARSE, "lookPad": LOOKPAD}}),
        comp("FP_FootSteps", {"jumpSound": "salto", "landSound": "aterrizaje", "footsteps": pasos}),
        # The view tips down far enough to see what lies on a bedside table or a counter from right beside
        # it (the controllers' own 45 and 60 degrees left such things above the bottom of the screen).
        comp("FP_CameraLook", {"PlayerHead": CABEZA, "headBob": {"MainCamera": CAMARA}, "minimumY": -80, "maximumY": 80}),
        comp("SC_FPSController", {"playerCamera": CABEZA, "walkingSpeed": PASO, "runningSpeed": CARRERA,
                                  "lookXLimit": 80}, enabled=False),
        comp("Jugador", {"posicion_encerrado": [7, 4.05, -5], "rotacion_encerrado": [0, 270, 0]}),
        comp("Cartera"),
    ], children=[obj("Cabeza", pos=[0, 0.8, 0], id=CABEZA, children=[
        obj("Rig Camara", id=RIG, comps=[comp("Animator", {"runtimeAnimatorController": "CamaraJugador"})], children=[
            obj("Camara", tag="MainCamera", id=CAMARA, comps=[
                comp("Camera", {"fieldOfView": 65, "nearClipPlane": 0.05, "farClipPlane": 60,
                                "backgroundColor": [0.03, 0.03, 0.05, 1]}),
                comp("AudioListener"), comp("AudioSource", {"spatialBlend": 0, "volume": 0.8}),
                comp("Camara"), comp("Vista", {"distancia_minima": 2.0}),
                # A worn tape, kept faint so it reads as the night's grain rather than a filter: a little
                # noise and colour drift, a picture that trembles by a pixel or two, faint scan lines. From
                # Medio up; at Bajo (old phones) the full-screen pass costs more than it adds.
                comp("VHS_Effect", {"_VHS_Material": "vhs", "_VHSNoise": "ruido_vhs", "_textureIntensity": 0.15,
                                    "_verticalOffset": 0.002, "offsetColor": 0.0018, "_OffsetDistortion": 1210,
                                    "_scan": True, "_adjustLines": 3, "_scanLinesColor": [0, 0, 0, 0.22],
                                    "nivelMinimo": 1}),
                # The old television is there for a scene that wants it; the house leaves it off.
                comp("TV_Effect", {"_TV_Material": "tv", "_hardScan": -8, "_resolution": 3}, enabled=False),
            ], children=[manos()])])]),
        obj("Agitacion", comps=[comp("AudioSource", {"clip": "latido", "loop": True, "playOnAwake": True, "volume": 0, "spatialBlend": 0}),
                                comp("AudioSource", {"clip": "respiracion", "loop": True, "playOnAwake": True, "volume": 0, "spatialBlend": 0}),
                                comp("Agitacion")]),
    ])


def traducido(es, en, size=48):
    """A label that follows the language; English until the language manager says otherwise."""
    return bloques.traducido(es, en, size)


def etiqueta(es, en, size=20):
    """A button's label filling it, in the language of the game."""
    return obj("Texto", layer="UI", comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])] + traducido(es, en, size))


def boton(name, id, pos, size, comps=(), children=(), sprite="circulo", alpha=1, anchor=(1, 0), active=None,
          shown=True, color=(0.85, 0.85, 0.9)):
    """A round button; `shown` False leaves its image off for a component that shows it when it applies."""
    return obj(name, layer="UI", id=id, active=active, comps=[
        rect(list(anchor), list(anchor), pos, size),
        comp("Image", {"color": list(color) + [alpha], "raycastTarget": True, "sprite": sprite}, enabled=shown)] +
        list(comps),
        children=list(children))


def pantalla(name, id, color, active=False, children=(), comps=()):
    return obj(name, layer="UI", id=id, active=active, comps=[
        rect([0, 0], [1, 1], [0, 0], [0, 0]), comp("Image", {"color": color, "raycastTarget": False})] + list(comps),
        children=list(children))


def hud():
    fp = {"myCanvas": CANVAS, "defaultAlpha": 0.45, "activeAlpha": 0.9}
    return obj("Controles", layer="UI", id=CANVAS, comps=[
        comp("Canvas", {"sortingOrder": 10}),
        comp("UI_Canvas", {"sangre": SANGRE, "sangreEstatica": SANGRE_EST, "parpado": PARPADO, "joystick": JOYSTICK,
                           "agacharse": AGACHARSE, "disparar": DISPARAR, "hora": HORA, "game_over": GAME_OVER,
                           "desvanecer": DESVANECER, "pantalla_negra": NEGRA, "dejar_caer": DEJAR_CAER, "mano": MANO,
                           "configuracion": CONFIG, "cartel_configuracion": CARTEL_CONFIG, "punto": PUNTO,
                           "cartel_fin": CARTEL_FIN}),
    ], children=[
        pantalla("Sangre", SANGRE, [0.6, 0, 0, 0.6]),
        obj("Lookpad", layer="UI", id=LOOKPAD, comps=[rect([0.4, 0], [1, 1], [0, 0], [0, 0]),
                                                     comp("Image", {"color": [1, 1, 1, 0.02], "raycastTarget": True}),
                                                     comp("FP_Lookpad")]),
        obj("Joystick", layer="UI", id=JOYSTICK, comps=[
            rect([0, 0], [0, 0], [190, 180], [230, 230]),
            comp("Image", {"color": [1, 1, 1, 0.9], "raycastTarget": True, "sprite": "anillo"}),
            # A quick return of the released knob: a short touch moves the player a short way.
            comp("FP_Joystick", {"stick": PERILLA, "dragRadius": 80, "returnRate": 40,
                                 "colorAlpha": {"idleAlpha": 0.55, "pressedAlpha": 0.95}}),
        ], children=[obj("Perilla", layer="UI", id=PERILLA, comps=[
            rect([0.5, 0.5], [0.5, 0.5], [0, 0], [100, 100]),
            comp("Image", {"color": [0.9, 0.9, 0.95, 1], "raycastTarget": False, "sprite": "circulo"})])]),
        # Right thumb: the hand button big and low, the others round it.
        boton("Mano", MANO, [-170, 190], [170, 170], comps=[comp("Controlador", {
            "imagenPrincipal": IMG_MANO, "imagenInferior": IMG_CARGA, "imagenSuperiorIzquierda": IMG_AGACHADO,
            "iconos": ["icono_agarrar", "icono_romper", "icono_cortar", "icono_disparar"],
            "puntero": PUNTERO, "texto_seleccion": TEXTO_SEL})], alpha=0.5, children=[
            obj("Icono", layer="UI", id=IMG_MANO, comps=[rect([0.5, 0.5], [0.5, 0.5], [0, 0], [96, 96]),
                                                         comp("Image", {"color": [1, 1, 1, 1], "raycastTarget": False,
                                                                        "sprite": "icono_agarrar"}, enabled=False)]),
            obj("Indicador Carga", layer="UI", id=IMG_CARGA, comps=[
                rect([0.5, 0], [0.5, 0], [0, -22], [44, 44]),
                comp("Image", {"color": [1, 0.85, 0.4, 1], "raycastTarget": False, "sprite": "icono_carga"},
                     enabled=False)]),
        ]),
        boton("Boton Correr", CORRER, [-340, 300], [100, 100], comps=[comp("FP_Button", dict(fp, tecla="LeftShift"))],
              children=[etiqueta("CORRER", "RUN", 18)]),
        boton("Boton Saltar", SALTAR, [-360, 120], [110, 110], comps=[comp("FP_Button", dict(fp, tecla="Space"))],
              children=[etiqueta("SALTAR", "JUMP", 18)]),
        boton("Boton Agacharse", AGACHARSE, [-170, 375], [110, 110],
              comps=[comp("FP_Button", dict(fp, tecla="C")), comp("UI_Agacharse", {"iconos": ["icono_agachado", "icono_parado"]})],
              children=[obj("Icono Agachado", layer="UI", id=IMG_AGACHADO, comps=[
                  rect([0.5, 0.5], [0.5, 0.5], [0, 0], [70, 70]),
                  comp("Image", {"color": [1, 1, 1, 1], "raycastTarget": False, "sprite": "icono_parado"})])]),
        # Shown only while a loaded weapon is held, or while anything is held (it can be thrown): their
        # own images carry the picture. The drop button lets it fall at the feet instead.
        boton("Disparar", DISPARAR, [-360, 460], [120, 120], comps=[comp("UI_Disparar")], sprite="icono_disparar",
              shown=False, color=(1, 0.4, 0.3)),
        # Beside the pause button, shown only while the photo camera is held; P on the keyboard does the same.
        boton("Foto", FOTO, [-170, -70], [80, 80], anchor=(1, 1), comps=[comp("UI_Fotografiar")],
              sprite="icono_foto", shown=False, color=(0.9, 0.9, 0.95)),
        boton("Boton Arrojar", ARROJAR, [-520, 280], [100, 100], comps=[comp("BotonArrojar"), comp("Soltar")],
              sprite="icono_arrojar", shown=False, color=(1, 0.85, 0.4)),
        boton("Dejar Caer", DEJAR_CAER, [-530, 110], [100, 100], comps=[comp("DejarCaer")], alpha=0.45,
              children=[etiqueta("SOLTAR", "DROP", 16)]),
        # The pause button: Escape and a gamepad's Start press it too.
        boton("Pausa", CONFIG, [-70, -70], [80, 80], anchor=(1, 1), alpha=0.4,
              comps=[comp("UI_Configuracion"), comp("BackButton")], children=[
            obj("Icono", layer="UI", comps=[rect([0.5, 0.5], [0.5, 0.5], [0, 0], [44, 44]),
                                            comp("Image", {"color": [1, 1, 1, 1], "raycastTarget": False,
                                                           "sprite": "icono_pausa"})])]),
        obj("Punto", layer="UI", id=PUNTO, comps=[rect([0.5, 0.5], [0.5, 0.5], [0, 0], [6, 6]),
                                                   comp("Image", {"color": [1, 1, 1, 0.6], "raycastTarget": False,
                                                                  "sprite": "punto"})]),
        # The pointer and the element's name sit just under the screen's centre.
        obj("Puntero", layer="UI", id=PUNTERO, active=False, comps=[
            rect([0.5, 0.5], [0.5, 0.5], [0, 0], [14, 14]),
            comp("Image", {"color": [1, 1, 1, 0.9], "raycastTarget": False, "sprite": "punto"})], children=[
            obj("Texto Seleccion", layer="UI", id=TEXTO_SEL, comps=[
                rect([0.5, 0.5], [0.5, 0.5], [0, -40], [500, 40]), texto("", 26)])]),
        obj("Aviso Despierte", layer="UI", id=AVISO, active=False, comps=[
            rect([0.5, 1], [0.5, 1], [0, -120], [900, 60]), texto("", 30)]),
    ])


def subtitulos():
    """The captions of what is heard, low in the middle of the screen between the thumbs' controls, on a
    canvas of their own over everything, the closed eyes included (they hide themselves while paused); the
    lines stay empty until a sound is captioned."""
    # Each line is a dark strip, as wide as its words, with the words on it.
    lineas = [obj(f"Linea {k + 1}", layer="UI", id=FONDOS_SUBTITULOS[k], comps=[
        rect([0.5, 0], [0.5, 0], [-80, 104 - 34 * k], [0, 32]),
        comp("Image", {"color": [0, 0, 0, 0], "raycastTarget": False})], children=[
        obj("Texto", layer="UI", id=i, comps=[rect([0, 0], [1, 1], [0, 0], [0, 0]),
                                              texto("", 24, color=(1, 0.97, 0.9, 0))])])
        for k, i in enumerate(LINEAS_SUBTITULOS)]
    return obj("Subtitulos Pantalla", layer="UI", id=SUBTITULOS, comps=[
        comp("Canvas", {"sortingOrder": 30}),
        comp("Subtitulos", {"lineas": LINEAS_SUBTITULOS, "fondos": FONDOS_SUBTITULOS})], children=lineas)


def parpados():
    """The eyes: an upper and a lower lid, each hanging from its screen edge over 0.75 of the height (they
    overlap past the middle when closed) with a soft curved rim; the blink clips fold them to their edges."""
    def parpado(name, arriba):
        # The anchored half of the screen plus a quarter of its height past the middle.
        return obj(name, layer="UI", comps=[
            rect([0, 0.5 if arriba else 0], [1, 1 if arriba else 0.5], [0, 0], [0, 180], pivot=[0.5, 1 if arriba else 0]),
            comp("Image", {"color": [0, 0, 0, 1], "raycastTarget": False,
                           "sprite": "parpado_superior" if arriba else "parpado_inferior"})])
    lids = obj("Parpado", layer="UI", id=PARPADO, active=False, comps=[
        rect([0, 0], [1, 1], [0, 0], [0, 0]), comp("Animator", {"runtimeAnimatorController": "Parpado"})],
        children=[parpado("Superior", True), parpado("Inferior", False)])
    return lids


def pantallas():
    """Full-screen cards on a canvas of their own, drawn over every control of the HUD whatever is added
    to it later: the eyes, the hour, game over, the end, the fades."""
    return obj("Pantallas", layer="UI", comps=[comp("Canvas", {"sortingOrder": 20})], children=[
        parpados(),
        # The blood of a capture, over the closed eyes of the revival so it is seen: opaque as the player
        # comes round, it fades and hides itself in about two seconds.
        obj("Sangre Estatica", layer="UI", id=SANGRE_EST, active=False, comps=[
            rect([0, 0], [1, 1], [0, 0], [0, 0]),
            comp("Image", {"color": [0.45, 0.02, 0.02, 1], "raycastTarget": False, "sprite": "sangre_pantalla"}),
            comp("BloodScreen_Timer")]),
        obj("Hora", layer="UI", id=HORA, active=False, comps=[
            rect([0.5, 0.5], [0.5, 0.5], [0, 80], [700, 80]), texto("", 48), comp("UI_Hora")]),
        pantalla("Game Over", GAME_OVER, [0, 0, 0, 0.95], children=[
            obj("Texto Game Over", layer="UI", comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])] + traducido("Fin del juego", "Game over"))]),
        pausa.panel_de_pausa(CARTEL_CONFIG, ids["musica"], CAMARA),
        pantalla("Cartel Fin", CARTEL_FIN, [0, 0, 0, 0.8], children=[
            obj("Texto Fin", layer="UI", comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])] + traducido("Escapaste", "You escaped"))]),
        pantalla("Desvanecer", DESVANECER, [0, 0, 0, 1]),
        pantalla("Pantalla Negra", NEGRA, [0, 0, 0, 1]),
    ])


def psicopata():
    pasos = [{"SurfaceTag": "Piso", "stepSounds": [f"paso_madera_{i}" for i in range(1, 5)]},
             {"SurfaceTag": "Baldosa", "stepSounds": [f"paso_baldosa_{i}" for i in range(1, 5)]}]
    # The chase: at Facil a little under the player's walk (caught only at a corner or a door), from Normal on
    # faster than a walk; a run (CARRERA) always gets away.
    velocidades = {"velocidadPatrullaF": 1.2, "velocidadPersecucionF": 2.8, "velocidadAlertaF": 1.2, "tiempoDormirF": 30,
                   "velocidadPatrullaN": 1.5, "velocidadPersecucionN": 3.4, "velocidadAlertaN": 1.0, "tiempoDormirN": 25,
                   "velocidadPatrullaD": 1.8, "velocidadPersecucionD": 3.8, "velocidadAlertaD": 0.9, "tiempoDormirD": 20,
                   "velocidadPatrullaE": 2.2, "velocidadPersecucionE": 4.4, "velocidadAlertaE": 0.75, "tiempoDormirE": 15}
    assert velocidades["velocidadPersecucionF"] < PASO < velocidades["velocidadPersecucionN"]
    assert velocidades["velocidadPersecucionE"] < CARRERA
    cuerpo_psicopata = ARBOL[0] / "assets/prefabs/CuerpoPsicopata.json"
    # Heavy steps heard across a room and faintly through the house, so a player is never caught unwarned.
    kids = [obj("Ojos", pos=[0, 1.7, 0.15], id=OJOS),
            obj("Pies", pos=[0, 0.1, 0], id=PIES, comps=[
                comp("AudioSource", {"volume": 1.0, "spatialBlend": 1, "minDistance": 2.5, "maxDistance": 22})]),
            obj("Boca", pos=[0, 1.6, 0.1], id=BOCA, comps=[
                comp("AudioSource", {"spatialBlend": 1, "minDistance": 2, "maxDistance": 25})]),
            # The pursuer's volumes sit on "Ignore Raycast", which the project keeps from its own bones.
            obj("Vista", layer="Ignore Raycast", comps=[
                comp("BoxCollider", {"isTrigger": True, "center": [0, 1, 4], "size": [4, 2, 8]}, id=402),
                comp("CapsuleCollider", {"isTrigger": True, "center": [0, 1, 0], "radius": 5, "height": 10}, id=403, enabled=False),
                comp("VistaPsicopata", {"mesh_collider": {"component": 402}, "capsule_collider": {"component": 403}})])]
    if cuerpo_psicopata.exists():
        # Named as the pursuer's animation clips expect.
        kids.append({"name": "Modelo", "prefab": "CuerpoPsicopata"})
    else:
        # Until the bone body lands, a plain figure shows where the pursuer is.
        kids.append(obj("Modelo", children=[malla("tela", [0.6, 1.0, 0.6], pos=[0, 1.0, 0], mesh="Capsule"),
                                            malla("piel", [0.3, 0.3, 0.3], pos=[0, 1.75, 0], mesh="Sphere", name="Cabeza")]))
    # It rests east of the dining table, looking south past it: at x 5 its view box took in the tools lying
    # on the table, and a player reaching for them was caught before it ever woke.
    return obj("Psicopata", pos=[6.3, 0, 5], rot=[0, 180, 0], tag="Psicopata", layer="Ignore Raycast", id=PSICOPATA, comps=[
        # No braking on the way in: a chase that slowed for its end would trail a walking player forever.
        comp("NavMeshAgent", {"speed": 1.8, "stoppingDistance": 0.5, "radius": 0.4, "height": 2, "acceleration": 12,
                              "angularSpeed": 360, "autoBraking": False}),
        comp("Animator", {"runtimeAnimatorController": "Psicopata"}),
        comp("EstadoPatrulla", {"puntos_de_camino": CAMINO}, enabled=False),
        comp("EstadoAlerta", enabled=False),
        comp("EstadoPersecucion", enabled=False),
        comp("Mirar_A", enabled=False),
        comp("Pasos", {"footsteps": pasos}),
        comp("Psicopata", dict({"ojos": OJOS, "punto_sotano": SOTANO, "fuentePasos": PIES,
                                "fuenteExtra": {"component": 406}}, **velocidades)),
        # Its voice as it sets out: whispers on its rounds, grunts as it searches, a laugh for a chase.
        comp("Voz", {"fuente": BOCA,
                     "estadoPatrulla": [f"psicopata_susurro_{i}" for i in range(1, 4)],
                     "estadoAlerta": [f"psicopata_gruñido_{i}" for i in range(1, 4)],
                     "estadoPersecucion": ["psicopata_risa"],
                     "estadoPatrullaYAlerta": ["psicopata_gruñido_1"],
                     "estadoPatrullaYPersecucion": ["psicopata_risa"]}),
        # The body dragged along the floor while knocked out.
        comp("AudioSource", {"clip": "arrastre_cuerpo", "volume": 0.8, "spatialBlend": 1, "minDistance": 2,
                             "maxDistance": 15, "playOnAwake": False}, id=406),
        # The attack clip's knife swing calls reproducir_audio on the animator's own object.
        comp("AudioSource", {"volume": 0.9, "spatialBlend": 1, "minDistance": 2, "maxDistance": 20}, id=404),
        comp("EventosAudio", {"tipo": "DesdeElComponente", "fuente": {"component": 404},
                              "audios": ["psicopata_cuchillazo"], "volumenes": [0.9]}),
        comp("BoxCollider", {"center": [0, 1, 0], "size": [0.8, 2, 0.8]}, enabled=False),
        comp("CapsuleCollider", {"isTrigger": True, "center": [0, 1, 0], "radius": 0.7, "height": 2}),
        comp("DragRigidbody"),
    ], children=kids)


def escena():
    estado = obj("EstadoEscena", comps=[comp("EstadoEscena", {
        "pinzas": [ids["pinza1"], ids["pinza2"], ids["pinza3"]],
        "martillos": [ids["martillo1"], ids["martillo2"], ids["martillo3"]],
        "tenazas": [ids["tenaza1"], ids["tenaza2"], ids["tenaza3"]],
        "codigos": [ids["codigo1"], ids["codigo2"], ids["codigo3"]],
        "llavesOxidadas": [ids["oxidada1"], ids["oxidada2"], ids["oxidada3"]],
        **{k: ids[k] for k in ["soplete", "llaveRoja", "llaveAzul", "cajaDeMadera", "electricidad", "madera",
                               "candadoRojo", "candadoAzul", "soga", "tubo"]}})])
    # Played on its own the house shows every lock: hard with the extra locks. A menu's settings win.
    juego = obj("EstadoJuego", comps=[comp("EstadoJuego", {"dificultad": 1, "bloqueosAdicionales": True})])
    # At the level of the house's other steady sounds (the clock, the dog), under the pursuer's steps.
    musica = obj("Musica", id=ids["musica"], comps=[
        comp("AudioSource", {"clip": "musica_persecucion", "loop": True, "volume": 0.5, "spatialBlend": 0,
                             "playOnAwake": False}),
        comp("Musica", {"fuente": ids["musica"]}),
        comp("stopMusik")])  # plays it unless the player switched music off
    calidad = obj("Aplicar Calidad", comps=[comp("setGameQuality")])
    aviso = obj("Aviso Psicopata", comps=[comp("AvisoPsicopataDespierte", {"psicopata": PSICOPATA, "texto": AVISO})])
    parpadeo = obj("Parpadeo", comps=[comp("Parpadeo")])
    return [juego, estado, estructura(), muebles(), luces()] + marcas() + salida() + aberturas() + \
        [herramientas(), fijos(), hud(), subtitulos(), pantallas(), jugador(), psicopata(), banco_de_sonidos(), musica, calidad,
         aviso, parpadeo, huida.camara_final(), pausa.tiempo(CARTEL_CONFIG),
         manager_idioma(), habitaciones.estructura_ala(), habitaciones.ventanas()] + habitaciones.habitaciones() + \
        [desvan.desvan()] + desvan.marcas() + [estancias.estancias()]


def main():
    args = argumentos(__doc__)
    ARBOL[0] = args.arbol
    huida.animaciones()
    escribir_escena("Scene", opciones_escena.en_la_casa(escena()), args.arbol)


if __name__ == "__main__":
    main()
