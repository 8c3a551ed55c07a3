"""The household night's endings, placed in "Hogar" by hogar.py (`objetos()`).

- The family picture in eight pieces: walking from the hall into the living room lays the pieces out over
  the house (the "You need 8 pieces" sign); each is taken by walking into it. The eighth brings the
  "Good job" sign and lets the iron doors in the basement's south wall be opened.
- The basement ending: by the iron doors a hand shows; a tap (a click, the use key) opens them, and walking into the
  vault behind pushes the view up to the picture whole on its back wall, then its card and the menu.
- The extreme ending: with the picture whole, the girl's bed upstairs is where the family waits. Walking up
  to it the view is dragged down to the bed and the player is held: three taps in turn tear them free
  (the extreme ending's card, then the menu); held 35 s, the body falls and the night is lost.
- The good ending: the front door, opened with its key, gives way and falls out onto the porch; once it is
  let go the good ending's line shows under "You escaped" (the menu follows from the night's own end).
- The secret ending: out of the front door with the picture whole, the secret's line shows under the good
  one's, and the old woman gives way to the mother.

Ids 9300-9599.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import casa  # noqa: E402
from bloques import ROOT, caja, comp, escribir_json, malla, obj, rect, traducido  # noqa: E402

# hogar.py's, which imports this module: its basement floor, its old woman (the first night's pursuer) and
# mother.
PISO_SOTANO = -2.4
ABUELA, MADRE = casa.PSICOPATA, 5002

CUADRO, AVISO_8, BUEN_TRABAJO, SONIDO_PIEZA, PASO_FINAL = 9300, 9301, 9302, 9303, 9304
PIEZAS = list(range(9310, 9318))
PUERTAS_HIERRO, MANO_HIERRO, FINAL_SOTANO, PUNTO_CUADRO, FIN_SOTANO_CUMPLIDO = 9320, 9321, 9322, 9323, 9324
CARTEL_SOTANO, FINAL_BUENO, CANVAS_FINALES, IMAGEN_MANO = 9325, 9326, 9327, 9328
FINAL_EXTREMO, AGARRADO, LIBRE, LUCHA = 9340, 9341, 9342, 9343
PASOS_LUCHA, BOTONES_LUCHA = [9344, 9345, 9346], [9347, 9348, 9349]
SUJECION, CAIDO, CARTEL_EXTREMO, FIN_EXTREMO_CUMPLIDO, PUNTO_CAMA, MAS_FUERTE = 9350, 9351, 9352, 9353, 9354, 9355
SUJECION_ANIM, CUERPO_EXTREMO = 9356, 9357
FINAL_SECRETO = 9360
# The body of hogar.py's front door leaf (kinematic until its key opens it).
HOJA_SALIDA_CUERPO = 9330

# Where the pieces lie: one in each room of the house but the basement, each where a walk passes.
LUGARES_PIEZAS = [
    ("Recibidor", (-7.3, 0.55, 2.0)),     # on the hall's bench
    ("Sala", (4.0, 0.85, 2.4)),           # on the dining table
    ("Pasillo", (-1.5, 0.15, 0.0)),       # on the corridor's rug
    ("Madre", (-3.8, 0.95, -3.0)),        # on the mother's chest of drawers
    ("Costura", (-1.8, 0.85, -6.7)),      # by the sewing machine
    ("Cocina", (7.5, 0.95, -5.6)),        # on the kitchen's counter
    ("Abuelo", (4.3, 3.05, -6.1)),        # on the grandfather's floor, by his bedside table
    ("Nina", (-1.0, 3.05, -3.8)),         # on the girl's rug
]

# The iron doors fill a gap of the basement's south wall (hogar.py leaves it); the vault lies beyond.
HIERRO_X, HIERRO_Z, HIERRO_ANCHO = -14.6, -4.1, 1.4


def clips():
    """The signs' fade in and out, the iron doors' swing."""
    escribir_json(ROOT / "assets/animation/clips/cartel_aparecer.json", {"length": 4.0, "curves": [
        {"path": "", "property": "CanvasGroup.alpha", "keys": [
            {"time": 0, "value": 0}, {"time": 0.4, "value": 1}, {"time": 3.2, "value": 1}, {"time": 4.0, "value": 0}]}]})
    escribir_json(ROOT / "assets/animation/controllers/Cartel.json",
                  {"defaultState": "Aparecer", "states": [{"name": "Aparecer", "clip": "cartel_aparecer"}]})
    # The hold: a red edge that throbs while the player is held and fades as they get free.
    escribir_json(ROOT / "assets/animation/clips/sujecion_sujetado.json", {"length": 1.2, "wrap": "loop", "curves": [
        {"path": "", "property": "CanvasGroup.alpha", "keys": [
            {"time": 0, "value": 0.6}, {"time": 0.6, "value": 0.95}, {"time": 1.2, "value": 0.6}]}]})
    escribir_json(ROOT / "assets/animation/clips/sujecion_soltar.json", {"length": 1.2, "curves": [
        {"path": "", "property": "CanvasGroup.alpha", "keys": [{"time": 0, "value": 0.9}, {"time": 1.2, "value": 0}]}]})
    escribir_json(ROOT / "assets/animation/controllers/Sujecion.json", {"defaultState": "Sujetado", "states": [
        {"name": "Sujetado", "clip": "sujecion_sujetado"}, {"name": "Struggle_recover", "clip": "sujecion_soltar"}]})
    escribir_json(ROOT / "assets/animation/clips/puertas_hierro_abrir.json", {"length": 1.6, "curves": [
        {"path": "Izquierda", "property": "localRotation", "interpolation": "cubic",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.6, "value": [0, 100, 0]}]},
        {"path": "Derecha", "property": "localRotation", "interpolation": "cubic",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.6, "value": [0, -100, 0]}]}]})
    escribir_json(ROOT / "assets/animation/controllers/PuertasDeHierro.json",
                  {"defaultState": "Abrir", "states": [{"name": "Abrir", "clip": "puertas_hierro_abrir"}]})


def cartel(name, id, es, en, alto=-150):
    """A sign across the top of the screen that fades in and out when its animator is switched on."""
    return obj(name, layer="UI", id=id, comps=[
        rect([0.5, 1], [0.5, 1], [0, alto], [1000, 70]), comp("CanvasGroup", {"alpha": 0}),
        comp("Image", {"color": [0, 0, 0, 0.6], "raycastTarget": False}),
        comp("Animator", {"runtimeAnimatorController": "Cartel"}, enabled=False)],
        children=[obj("Texto", layer="UI", comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])] + traducido(es, en, 38))])


def pieza(n, lugar, pos):
    """One piece of the picture: a torn scrap of its canvas lying flat, taken by walking into it."""
    return obj(f"Pieza {n + 1} {lugar}", pos=list(pos), id=PIEZAS[n], layer="Ignore Raycast", active=False, comps=[
        comp("BoxCollider", {"isTrigger": True, "size": [1.3, 2.2, 1.3]}),
        comp("GetPicturePart", {"partOfPicture": PIEZAS[n], "sound": SONIDO_PIEZA})], children=[
        malla("cuadro", [0.3, 0.02, 0.24], rot=[0, 25 * n, 0]),
        malla("azul", [0.24, 0.01, 0.18], pos=[0, 0.012, 0], rot=[0, 25 * n, 0], name="Lienzo"),
        # A faint glow, so a dim room's scrap is seen.
        obj("Brillo", pos=[0, 0.3, 0], comps=[comp("Light", {"type": 2, "color": [0.7, 0.8, 1, 1], "intensity": 0.5,
                                                             "range": 1.6})])])


def puzzle():
    return [
        # The hall's doorway into the living room: the first walk into the house lays the pieces out.
        obj("Cuadro de Ocho Piezas", pos=[-3.0, 1.0, 3.5], id=CUADRO, layer="Ignore Raycast", comps=[
            comp("BoxCollider", {"isTrigger": True, "size": [0.8, 2, 1.6]}),
            comp("ActivePuzzles", {"puzzlesToActivate": PIEZAS, "finalToOpen": PASO_FINAL,
                                   "youNeed8PiecesObject": AVISO_8, "goodJobObject": BUEN_TRABAJO})]),
        obj("Sonido Pieza", id=SONIDO_PIEZA, pos=[0, 1, 0], comps=[
            comp("AudioSource", {"clip": "seleccionar_2", "loop": False, "volume": 0.8, "spatialBlend": 0,
                                 "playOnAwake": False})]),
    ] + [pieza(n, lugar, pos) for n, (lugar, pos) in enumerate(LUGARES_PIEZAS)]


def puertas_de_hierro():
    """Two iron leaves in the basement's south wall, hinged at the gap's sides, swinging into the vault."""
    mitad = HIERRO_ANCHO / 2

    def hoja(name, x, signo):
        return obj(name, pos=[x, 0, 0], children=[
            caja("Hoja", [signo * mitad / 2, 1.1, 0], [mitad - 0.02, 2.2, 0.08], "metal", layer="Default", children=[
                malla("oxido", [0.06, 0.9, 0.12], pos=[-signo * 0.4, 0, 0], name="Cerrojo")])])
    return obj("Puertas de Hierro", pos=[HIERRO_X, PISO_SOTANO, HIERRO_Z], id=PUERTAS_HIERRO, comps=[
        comp("Animator", {"runtimeAnimatorController": "PuertasDeHierro"}, enabled=False),
        comp("StartFinal2", {"ironDoors": PUERTAS_HIERRO, "rawImage": {"component": IMAGEN_MANO}})],
        children=[hoja("Izquierda", -mitad, 1), hoja("Derecha", mitad, -1)])


def boveda():
    """The vault behind the iron doors: a small room whose back wall holds the family picture, whole."""
    x0, x1, z0, z1 = -16.0, -13.2, -7.2, -4.2
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    alto = 2.6
    y = PISO_SOTANO
    return obj("Boveda", children=[
        caja("Suelo Boveda", [cx, y - 0.5, cz], [x1 - x0, 1, z1 - z0], "baldosa", layer="Estatico"),
        caja("Techo Boveda", [cx, y + alto + 0.1, cz], [x1 - x0, 0.2, z1 - z0], "techo", layer="Estatico"),
        caja("Boveda Oeste", [x0 - 0.1, y + alto / 2, cz], [0.2, alto, z1 - z0], "pared"),
        caja("Boveda Este", [x1 + 0.1, y + alto / 2, cz], [0.2, alto, z1 - z0], "pared"),
        caja("Boveda Fondo", [cx, y + alto / 2, z0 - 0.1], [x1 - x0 + 0.4, alto, 0.2], "pared"),
        # The picture whole: the family's portrait on the back wall, lit from above.
        obj("Retrato Entero", pos=[cx, y + 1.5, z0 + 0.03], children=[
            malla("cuadro", [1.3, 1.0, 0.04]), malla("azul", [1.12, 0.82, 0.01], pos=[0, 0, 0.03], name="Lienzo"),
            malla("piel", [0.16, 0.2, 0.01], pos=[-0.3, 0.1, 0.04], mesh="Sphere", name="Cara 1"),
            malla("piel", [0.16, 0.2, 0.01], pos=[0.0, 0.14, 0.04], mesh="Sphere", name="Cara 2"),
            malla("piel", [0.12, 0.15, 0.01], pos=[0.28, 0.02, 0.04], mesh="Sphere", name="Cara 3")]),
        obj("Luz Boveda", pos=[cx, y + 2.3, z0 + 1.0], comps=[
            comp("Light", {"type": 2, "color": [1, 0.75, 0.5, 1], "intensity": 1.2, "range": 4})]),
        obj("Punto Cuadro", pos=[cx, y + 1.5, z0 + 1.3], id=PUNTO_CUADRO),
        # Past the doors the basement ending begins.
        obj("Final del Sotano", pos=[cx, y + 1, cz - 0.3], layer="Ignore Raycast", comps=[
            comp("BoxCollider", {"isTrigger": True, "size": [x1 - x0 - 0.2, 2, 1.6]}),
            comp("FinalStarted", {"basementEnd": FINAL_SOTANO})]),
    ])


def paso_final():
    """What the whole picture opens: the volume by the iron doors that shows the hand to open them, and the
    girl's bed."""
    return obj("Paso Final", id=PASO_FINAL, active=False, children=[
        obj("Junto a las Puertas de Hierro", pos=[HIERRO_X, PISO_SOTANO + 1, HIERRO_Z + 1.0], layer="Ignore Raycast",
            comps=[comp("BoxCollider", {"isTrigger": True, "size": [2.4, 2, 2.0]}),
                   comp("OpenIronDoors", {"HandFinal": MANO_HIERRO})]), *cama_de_la_nina(),
        # Out of the front door with the picture whole, the good ending brings the secret one.
        obj("Secreto al Salir", comps=[comp("InteractFreeController", {"InteractFreeStart": FINAL_BUENO,
                                                                       "InteractFree": FINAL_SECRETO})])])


def pantalla_final(name, id, es, en, sub_es, sub_en, active=False, comps=(), children=()):
    return obj(name, layer="UI", id=id, active=active, comps=[
        rect([0, 0], [1, 1], [0, 0], [0, 0]), comp("Image", {"color": [0, 0, 0, 0.9], "raycastTarget": False})] +
        list(comps), children=[
        obj("Titulo", layer="UI", comps=[rect([0, 0.5], [1, 0.5], [0, 60], [0, 90])] + traducido(es, en, 56)),
        obj("Texto", layer="UI", comps=[rect([0, 0.5], [1, 0.5], [0, -30], [-200, 80])] +
            traducido(sub_es, sub_en, 28, color=(0.85, 0.85, 0.9, 1))),
    ] + list(children))


def boton_menu(final):
    """An ending card's way back to the menu at once, through the ending's own EndingScript."""
    return obj("Volver al Menu", layer="UI", comps=[
        rect([0.5, 0.5], [0.5, 0.5], [0, -160], [320, 80]),
        comp("Image", {"color": [0.25, 0.05, 0.05, 0.9], "raycastTarget": True}),
        comp("Button", {"onClick": [{"target": final, "operation": "LoadMenuScene"}]})],
        children=[obj("Texto", layer="UI", comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])] + traducido("Menú", "Menu", 30))])


def cartel_sotano():
    """The basement ending's card, with its way back to the menu."""
    return pantalla_final("Cartel Final Sotano", CARTEL_SOTANO, "Final del sótano", "The basement ending",
                          "El cuadro de la familia está entero otra vez. La casa te deja ir.",
                          "The family's picture is whole again. The house lets you go.", children=[boton_menu(FINAL_SOTANO)])


def final_sotano():
    """The basement ending: the view pushed up to the picture, then its card, then the menu."""
    return obj("Final Sotano", id=FINAL_SOTANO, active=False, comps=[
        comp("FurnitureRemove", {"furnitureObjects": [AVISO_8, BUEN_TRABAJO]}),
        comp("StartHit", {"point": PUNTO_CUADRO, "camera": casa.CAMARA}),
        comp("ModeActivate", {"targetObject": CARTEL_SOTANO, "activationDelay": 5.5}),
        comp("ModeActivate", {"targetObject": FIN_SOTANO_CUMPLIDO, "activationDelay": 14}),
        comp("EndScript", {"triggerObject": FIN_SOTANO_CUMPLIDO}),
        comp("EndingScript")], children=[obj("Fin Cumplido", id=FIN_SOTANO_CUMPLIDO, active=False)])


def boton_lucha(name, id, pos, es, en, calls=()):
    f = {"onClick": list(calls)} if calls else {}
    return obj(name, layer="UI", id=id, comps=[
        rect([0.5, 0.5], [0.5, 0.5], pos, [260, 110]),
        comp("Image", {"color": [0.55, 0.08, 0.06, 0.95], "raycastTarget": True}), comp("Button", f)],
        children=[obj("Texto", layer="UI", comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])] + traducido(es, en, 32))])


def lucha():
    """The struggle on screen: three taps in turn, each somewhere else, the last one frees."""
    pasos = [("Paso 1", (-300, -60)), ("Paso 2", (300, -60)), ("Paso 3", (0, -200))]
    hijos = [
        obj("Titulo", layer="UI", comps=[rect([0.5, 1], [0.5, 1], [0, -230], [1100, 70])] +
            traducido("¡Te tienen! Forcejea para soltarte", "They have you! Struggle free", 44)),
        obj("Mas Fuerte", layer="UI", id=MAS_FUERTE, comps=[rect([0.5, 1], [0.5, 1], [0, -300], [600, 50])] +
            traducido("¡Más fuerte!", "Harder!", 34, color=(1, 0.8, 0.7, 1))),
    ]
    for i, (nombre, pos) in enumerate(pasos):
        llamadas = [{"target": FINAL_EXTREMO, "operation": "OnButtonPress"}] if i == 0 else []
        if i == 2:
            llamadas.append({"target": FINAL_EXTREMO, "operation": "StopTimer"})
        hijos.append(obj(nombre, layer="UI", id=PASOS_LUCHA[i], active=i == 0, comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])],
                         children=[boton_lucha(f"Forcejear {i + 1}", BOTONES_LUCHA[i], list(pos), "Forcejear", "Struggle",
                                               llamadas)]))
    return obj("Lucha", layer="UI", id=LUCHA, active=False, comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])], children=hijos)


def sujecion():
    """The hold's red edge over the screen and, held too long, the fallen body's blood."""
    return [obj("Sujecion", layer="UI", id=SUJECION, active=False, comps=[
        rect([0, 0], [1, 1], [0, 0], [0, 0]), comp("CanvasGroup", {"alpha": 0.6}),
        comp("Image", {"color": [0.5, 0.0, 0.0, 1], "raycastTarget": False, "sprite": "sangre_pantalla"}),
        comp("Animator", {"runtimeAnimatorController": "Sujecion"}, id=SUJECION_ANIM)]),
        obj("Cuerpo Caido", layer="UI", id=CAIDO, active=False, comps=[
            rect([0, 0], [1, 1], [0, 0], [0, 0]),
            comp("Image", {"color": [0.45, 0.02, 0.02, 1], "raycastTarget": False, "sprite": "sangre_pantalla"})])]


def cartel_extremo():
    """The extreme ending's card, the menu by itself 8 s after it shows."""
    return pantalla_final("Cartel Final Extremo", CARTEL_EXTREMO, "Final extremo", "The extreme ending",
                          "Te soltaste de las manos de la familia. Nadie lo había logrado.",
                          "You tore free of the family's hands. Nobody ever had.",
                          children=[boton_menu(FINAL_EXTREMO), obj("Fin Cumplido", id=FIN_EXTREMO_CUMPLIDO, active=False)], comps=[
                              comp("ModeActivate", {"targetObject": FIN_EXTREMO_CUMPLIDO, "activationDelay": 8}),
                              comp("EndScript", {"triggerObject": FIN_EXTREMO_CUMPLIDO})])


def final_extremo():
    """The extreme ending's hold, shown by the volume at the girl's bed: the view dragged down to the bed,
    the mother over it, the struggle's steps, and the timer of a hold that lasts too long."""
    return obj("Final Extremo", id=FINAL_EXTREMO, active=False, comps=[
        comp("FurnitureRemove", {"furnitureObjects": [AVISO_8, BUEN_TRABAJO]}),
        comp("StartHit", {"point": PUNTO_CAMA, "camera": casa.CAMARA}),
        comp("StartInteractGetAway", {"FreeStart": AGARRADO, "InteractFree": LUCHA}),
        comp("EndInteractGetAway", {"FreeEnd": LIBRE, "InteractFree": LUCHA}),
        # Held too long, the fallen body takes the struggle away: the lost night's card lies over it.
        comp("EndInteractGetAway", {"FreeEnd": CAIDO, "InteractFree": LUCHA}),
        comp("InteractFree", {"struggleObject": MAS_FUERTE}),
        comp("MiddleOfFree", {"Mid1": PASOS_LUCHA[0], "MidCont": PASOS_LUCHA[1], "button": BOTONES_LUCHA[0]}),
        comp("GetFreeButton", {"objectsToTurnOn": [PASOS_LUCHA[2]], "objectsToTurnOff": [PASOS_LUCHA[1]],
                               "button": BOTONES_LUCHA[1]}),
        comp("InteractGetAway1", {"button": BOTONES_LUCHA[2], "objectsToActivate": [AGARRADO],
                                  "animator": {"component": SUJECION_ANIM}}),
        comp("GetFreeButton", {"objectsToTurnOn": [LIBRE, CARTEL_EXTREMO], "button": BOTONES_LUCHA[2]}),
        comp("RivenDie", {"targetObject": FINAL_EXTREMO, "ragdoll": CAIDO, "gameOverScreen": casa.GAME_OVER,
                          "isTimerActive": True}),
        comp("StartInteractGetAway", {"FreeStart": AGARRADO, "InteractFree": SUJECION}),
        comp("EndingScript")], children=[
        obj("Agarrado", id=AGARRADO), obj("Libre", id=LIBRE, active=False),
        obj("Madre Sobre la Cama", id=CUERPO_EXTREMO, pos=[-2.7, 3.0, -6.0], rot=[0, 25, 0], comps=[
            comp("Animator", {"runtimeAnimatorController": "FamiliaQuieta"})],
            children=[{"name": "Modelo", "prefab": "CuerpoMadre"}])])


def cama_de_la_nina():
    """What the whole picture also opens: the girl's bed, where the extreme ending waits."""
    return [obj("Junto a la Cama de la Nina", pos=[-1.5, 4.0, -5.0], layer="Ignore Raycast", comps=[
        comp("BoxCollider", {"isTrigger": True, "size": [2.2, 2, 0.8]}),
        comp("ExtremeEndingScript", {"targetObject": FINAL_EXTREMO})]),
        obj("Punto Cama", pos=[-1.6, 3.75, -5.5], id=PUNTO_CAMA)]


def interfaz():
    """The endings on screen. Under the night's cards (game over, "You escaped"): the signs, the hand by the
    iron doors and the struggle, which a lost night's card covers. Over them: the endings' own cards and the
    good ending's line under "You escaped"."""
    mano = obj("Mano Puertas de Hierro", layer="UI", id=MANO_HIERRO, active=False, comps=[
        rect([0.5, 0.5], [0.5, 0.5], [0, -120], [150, 150]),
        comp("RawImage", {"texture": "icono_agarrar", "color": [1, 1, 1, 0.9], "raycastTarget": True}, id=IMAGEN_MANO)],
        children=[obj("Texto", layer="UI", comps=[rect([0.5, 0], [0.5, 0], [0, -30], [500, 40])] +
                      traducido("Abrir las puertas de hierro", "Open the iron doors", 26))])
    bueno = obj("Final Bueno", layer="UI", id=FINAL_BUENO, active=False, comps=[
        rect([0, 0.5], [1, 0.5], [0, -80], [0, 60])] + traducido("Final bueno", "The good ending", 34,
                                                                   color=(0.85, 0.85, 0.9, 1)))
    secreto = obj("Final Secreto", layer="UI", id=FINAL_SECRETO, active=False, comps=[
        rect([0, 0.5], [1, 0.5], [0, -140], [0, 50]),
        comp("SecretEndingScript", {"vorlaParent": ABUELA, "kessalyMom": MADRE})] +
        traducido("y el final secreto: el cuadro salió contigo", "and the secret ending: the picture went out with you",
                  28, color=(0.95, 0.8, 0.55, 1)))
    return [
        obj("Interfaz Finales", layer="UI", comps=[comp("Canvas", {"sortingOrder": 15})], children=[
            cartel("Necesitas 8 Piezas", AVISO_8, "Necesitas las 8 piezas del cuadro", "You need the 8 pieces of the picture"),
            cartel("Buen Trabajo", BUEN_TRABAJO, "Buen trabajo: el cuadro está entero", "Good job: the picture is whole",
                   alto=-240),  # below the other, which may still be fading
            mano, *sujecion(), lucha()]),
        obj("Carteles Finales", layer="UI", id=CANVAS_FINALES, comps=[comp("Canvas", {"sortingOrder": 21})],
            children=[bueno, secreto, cartel_sotano(), cartel_extremo()]),
    ]


def final_bueno():
    """The front door, let go by its key (the leaf falls out), starts the good ending."""
    return obj("Final Bueno Puerta", comps=[comp("StartEnd", {"rigidbody": {"component": HOJA_SALIDA_CUERPO},
                                                              "goodEndingObject": FINAL_BUENO})])


def porche():
    """Outside the front door: the porch the leaf falls onto."""
    return caja("Porche", [-5.5, -0.1, 7.7], [3.0, 0.2, 3.2], "madera", layer="Estatico")


def objetos():
    clips()
    return puzzle() + [puertas_de_hierro(), boveda(), paso_final(), final_sotano(), final_extremo(), *interfaz(),
                       final_bueno(), porche()]
