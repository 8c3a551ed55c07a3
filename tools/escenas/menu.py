#!/usr/bin/env python3
"""Writes assets/scenes/Menu.json: the main menu, where a night is set up and started.

Run from the repository root: python3 tools/escenas/menu.py

Like the house (tools/escenas/casa.py), every component type and field is checked against the
NOCHE_REGISTER lists in src/ before the scene is written; what is not registered yet (the keyboard's
BackButton, for one) is left out and named on stderr, and wired in by running the script again.

The screen (1280x720 reference, origin at the centre):
  the title over a night sky with a moon and the dark house; Play, Options and Quit in the middle; the
  game's channels along the bottom. Play opens the folder (difficulty list and picture, extra locks and
  their count, the code panel's button, the folder's Play); Options opens the settings (tools/escenas/
  ajustes.py), the language buttons and the game's pages.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import ajustes  # noqa: E402
import anuncios  # noqa: E402
from ajustes import AVISO, BOTON, SANGRE, TENUE, TEXTO, boton, casilla, etiqueta, llamada, lista, relleno  # noqa: E402
from bloques import comp, filtrar, obj, rect, registered_types, write  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]

MENU, CANVAS, CARPETA, OPCIONES, CODIGO, CARGANDO, MUSICA = 10, 11, 12, 13, 14, 15, 16
DIFICULTAD, LEYENDA, BLOQUEOS, MARCA, ETIQUETA_BLOQUEOS, TABS = 20, 21, 22, 23, 24, 25
CAMPO, TEXTO_CAMPO, PISTA, BOTON_CODIGO, CODIGO_BOTON = 30, 31, 32, 33, 34
CUADROS = [40, 41, 42, 43, 44]
PESTANAS = [50, 51, 52, 53, 54]  # practice, normal, easy, hard, extreme

# The game's own pages (placeholders until the game has them).
WEB = "https://noche-juego.example"
ENLACES = {"privacy_policy_url": f"{WEB}/privacidad", "twitter_url": f"{WEB}/canal", "facebook_url": f"{WEB}/chat",
           "instagram_url": f"{WEB}/directo", "brakmoor_playstore": f"{WEB}/brakmoor",
           "brakmoor_appstore": f"{WEB}/brakmoor-ios"}

NEGRO = [0.015, 0.01, 0.012, 1]

# In the menu's order; the index is the difficulty.
DIFICULTADES_ES = ["Extrema", "Difícil", "Normal", "Fácil", "Fantasma"]
DIFICULTADES_EN = ["Extreme", "Hard", "Normal", "Easy", "Practice"]
COLORES = [[0.75, 0.05, 0.04, 1], [0.85, 0.35, 0.08, 1], [0.8, 0.7, 0.2, 1], [0.35, 0.65, 0.3, 1],
           [0.45, 0.6, 0.8, 1]]
DESCRIPCIONES = [
    ("Un perseguidor más rápido que nunca, pisos que crujen y todos los candados en la puerta.",
     "A pursuer faster than ever, creaking floors and every lock on the door."),
    ("Un perseguidor rápido y pisos que crujen bajo tus pasos.",
     "A fast pursuer and floors that creak under your steps."),
    ("El perseguidor camina a paso firme; los pisos callan.",
     "The pursuer keeps a steady pace; the floors stay quiet."),
    ("Un perseguidor lento y menos candados: para aprender la casa.",
     "A slow pursuer and fewer locks: for learning the house."),
    ("El perseguidor no puede atraparte: recorre la casa sin miedo.",
     "The pursuer cannot catch you: walk the house without fear."),
]


def pantalla(name, color, children=(), id=None, active=None, comps=(), raycast=False):
    return obj(name, layer="UI", id=id, active=active, comps=[
        rect([0, 0], [1, 1], [0, 0], [0, 0]), comp("Image", {"color": color, "raycastTarget": raycast})] + list(comps),
        children=list(children))


def caja(name, pos, size, color, anchor=(0.5, 0.5), rot=None, sprite=None, id=None, children=(), active=None):
    f = {"color": color, "raycastTarget": False}
    if sprite:
        f["sprite"] = sprite
    return obj(name, layer="UI", rot=rot, id=id, active=active, comps=[
        rect(list(anchor), list(anchor), pos, size), comp("Image", f)], children=list(children))


def panel(name, id, size, children, titulo):
    """A modal panel: the screen dimmed behind it (and its fingers stopped), a blood-red frame."""
    w, h = size
    es, en = titulo
    return pantalla(name, [0, 0, 0, 0.78], id=id, active=False, raycast=True, children=[
        caja("Marco", [0, 0], [w + 8, h + 8], [0.35, 0.04, 0.04, 1]),
        caja("Panel", [0, 0], [w, h], [0.06, 0.03, 0.03, 0.98], children=[
            etiqueta("Titulo", es, en, [0, h / 2 - 50], [w - 60, 60], font=40, color=SANGRE)] + list(children))])


def cerrar(calls, pos, es="Volver", en="Back"):
    """A panel's close button; Escape (or a pad's B) presses it too."""
    return boton("Volver", es, en, pos, [220, 56], calls=calls, comps=[comp("BackButton")], font=24)


def cielo():
    """The night behind the menu: a crescent moon, the red glow of the horizon, the house against it."""
    luna = [caja("Luna", [-230, -150], [130, 130], [0.82, 0.8, 0.72, 0.55], anchor=(1, 1), sprite="circulo"),
            caja("Sombra Luna", [-200, -136], [122, 122], NEGRO, anchor=(1, 1), sprite="circulo")]
    # The horizon's glow, thicker towards the ground.
    resplandor = [obj(f"Resplandor {i}", layer="UI", comps=[rect([0, 0], [1, 0], [0, h / 2], [0, h]),
                                                         comp("Image", {"color": [0.4, 0.02, 0.02, 0.05],
                                                                        "raycastTarget": False})])
                  for i, h in enumerate(range(360, 20, -40))]
    casa = [caja("Tejado", [-230, 215], [210, 210], [0, 0, 0, 1], anchor=(1, 0), rot=[0, 0, 45]),
            caja("Chimenea", [-160, 270], [34, 80], [0, 0, 0, 1], anchor=(1, 0)),
            caja("Casa", [-230, 115], [320, 190], [0, 0, 0, 1], anchor=(1, 0)),
            caja("Ventana", [-300, 150], [40, 50], [0.55, 0.38, 0.1, 0.75], anchor=(1, 0)),
            caja("Ventana Oscura", [-160, 150], [40, 50], [0.07, 0.05, 0.04, 1], anchor=(1, 0)),
            caja("Puerta", [-230, 65], [54, 90], [0.09, 0.02, 0.02, 1], anchor=(1, 0)),
            caja("Suelo", [0, 20], [0, 40], [0, 0, 0, 1], anchor=(0, 0))]
    casa[-1]["components"][0] = rect([0, 0], [1, 0], [0, 20], [0, 40])
    return [pantalla("Fondo", NEGRO)] + luna + resplandor + casa


def principal():
    canales = [("Canal", "Channel", "OnClickTwitter"), ("Chat", "Chat", "OnClickFacebook"),
               ("Directo", "Stream", "OnClickInstagram"), ("Más juegos", "More games", "OnClickBrakmoor")]
    enlaces = [boton(f"Enlace {en}", es, en, [100 + 170 * k, 40], [150, 40], calls=[llamada(MENU, op)], font=18,
                     anchor=(0, 0), color=[0.1, 0.04, 0.04, 0.85], texto=TENUE)
               for k, (es, en, op) in enumerate(canales)]
    return [
        etiqueta("Titulo", "LA NOCHE", "THE NIGHT", [0, -150], [1100, 120], font=92, color=SANGRE, anchor=(0.5, 1)),
        etiqueta("Subtitulo", "Escapa de la casa antes de la sexta hora.", "Escape the house before the sixth hour.",
                 [0, -228], [1000, 40], font=24, color=TENUE, anchor=(0.5, 1)),
        boton("Jugar", "JUGAR", "PLAY", [0, 10], [360, 74], font=36, comps=[comp("UI_Jugar", {"tipo": "Inicial"})],
              color=[0.3, 0.04, 0.04, 0.95]),
        boton("Opciones", "OPCIONES", "OPTIONS", [0, -80], [320, 60], font=28, comps=[comp("UI_Opciones")]),
        boton("Salir", "SALIR", "QUIT", [0, -160], [320, 60], font=28, comps=[comp("UI_Salir")]),
    ] + enlaces


def carpeta():
    """The play folder: difficulty, extra locks, the code and the folder's Play."""
    x_izq, x_der = -230, 230
    cuadros = []
    for d, ((es, en), color) in enumerate(zip(DESCRIPCIONES, COLORES)):
        icono = "anillo" if d == 4 else "circulo"
        cuadros.append(obj(f"Cuadro {DIFICULTADES_ES[d]}", layer="UI", id=CUADROS[d], active=(d == 1) or False, comps=[
            rect([0, 0], [1, 1], [0, 0], [0, 0])], children=[
            caja("Luna", [0, 60], [110, 110], color, sprite=icono),
            caja("Sombra", [14 + 12 * d, 66], [100, 100], [0.04, 0.02, 0.02, 1], sprite="circulo",
                 active=d not in (0, 4)),
            etiqueta("Descripcion", es, en, [0, -70], [360, 110], font=22, color=TEXTO)]))
    pestanas = []
    for k, d in enumerate([4, 2, 3, 1, 0]):
        nombre = ["Practica", "Normal", "Facil", "Dificil", "Extrema"][k]
        pestanas.append(caja(f"Pestaña {nombre}", [x_izq, 84], [400, 6], COLORES[d], id=PESTANAS[k], active=False))
    return panel("Carpeta", CARPETA, [980, 580], titulo=("UNA NOCHE NUEVA", "A NEW NIGHT"), children=[
        etiqueta("Nombre Dificultad", "Dificultad", "Difficulty", [x_izq, 170], [400, 34], font=22, color=TENUE,
                 align="izquierda"),
        *pestanas,
        lista("Dificultad", DIFICULTAD, LEYENDA, [x_izq, 120], [400, 56], DIFICULTADES_ES, DIFICULTADES_EN, 1,
              calls=[llamada(MENU, "selector_de_dificultad_seleccionado"), llamada(TABS, "SelectDifficulty")],
              comps=[comp("DificultadSelector"), comp("UI_SonidoAlClickear")], font=28),
        obj("Pestañas", layer="UI", id=TABS, comps=[comp("DifficultyTabsSelects", {
            "practiceTab": PESTANAS[0], "normalTab": PESTANAS[1], "easyTab": PESTANAS[2], "hardTab": PESTANAS[3],
            "extremeTab": PESTANAS[4], "difficultyText": LEYENDA})]),
        casilla("BloqueosAdicionales", BLOQUEOS, MARCA, [x_izq - 178, 30], False),
        etiqueta("Nombre Bloqueos", "Candados adicionales", "Extra locks", [x_izq + 30, 30], [340, 44], font=24,
                 align="izquierda"),
        obj("Bloqueos en la Puerta", layer="UI", id=ETIQUETA_BLOQUEOS, comps=[
            rect([0.5, 0.5], [0.5, 0.5], [x_izq, -24], [400, 34]),
            comp("Text", {"text": "", "fontSize": 22, "alignment": "MiddleLeft", "raycastTarget": False,
                          "color": [0.95, 0.7, 0.3, 1]}),
            comp("UI_Bloqueos_Traducc")]),
        boton("Codigo", "Código secreto", "Secret code", [x_izq, -100], [400, 54], id=BOTON_CODIGO, font=22,
              calls=[llamada(MENU, "ActivarCodigoCartel")], children=[
                  obj("Codigo Aceptado", layer="UI", id=CODIGO_BOTON, comps=[
                      rect([0, 0], [1, 1], [0, 0], [-24, 0]),
                      comp("Text", {"text": "", "fontSize": 22, "alignment": "MiddleRight", "raycastTarget": False,
                                    "color": SANGRE})])]),
        caja("Marco Cuadro", [x_der, 40], [408, 328], [0.3, 0.05, 0.04, 1], children=[
            caja("Cuadro", [0, 0], [400, 320], [0.04, 0.02, 0.02, 1], children=[
                obj("Cuadros", layer="UI", comps=[rect([0, 0], [1, 1], [0, 0], [0, 0]),
                                                 comp("UI_Cuadro", {"cuadrosDificultad": CUADROS})],
                    children=cuadros)])]),
        cerrar([llamada(MENU, "ClosePlayMenu")], [-340, -235]),
        # The household night, in the same mode: its house straight away.
        boton("JugarHogar", "LA FAMILIA", "THE FAMILY", [-40, -235], [300, 66], font=28,
              calls=[llamada(MENU, "JugarHogar")], color=[0.22, 0.06, 0.1, 0.95]),
        boton("JugarCarpeta", "JUGAR", "PLAY", [300, -235], [320, 66], font=32,
              comps=[comp("UI_Jugar", {"tipo": "Carpeta"})], color=[0.3, 0.04, 0.04, 0.95]),
    ])


def codigo():
    """The code panel: a code typed here goes into the house."""
    return panel("Cartel Codigo", CODIGO, [620, 320], titulo=("CÓDIGO SECRETO", "SECRET CODE"), children=[
        obj("Campo", layer="UI", id=CAMPO, comps=[
            rect([0.5, 0.5], [0.5, 0.5], [0, 10], [440, 60]),
            comp("Image", {"color": [1, 1, 1, 1], "raycastTarget": True}),
            comp("InputField", {"characterLimit": 16, "textComponent": TEXTO_CAMPO, "placeholder": PISTA})], children=[
            obj("Fondo", layer="UI", comps=[rect([0, 0], [1, 1], [0, 0], [-4, -4]),
                                            comp("Image", {"color": [0.12, 0.08, 0.08, 1], "raycastTarget": False})]),
            obj("Pista", layer="UI", id=PISTA, comps=[
                rect([0, 0], [1, 1], [0, 0], [-30, 0]),
                comp("Text", {"text": "Type a code", "fontSize": 24, "alignment": "MiddleLeft", "raycastTarget": False,
                              "color": [0.5, 0.45, 0.42, 1]}),
                comp("UI_Traducir", {"TextoEspañol": "Escribe un código", "tamaño_Esp": 24,
                                     "TextoIngles": "Type a code", "tamaño_Ing": 24})]),
            obj("Texto", layer="UI", id=TEXTO_CAMPO, comps=[
                rect([0, 0], [1, 1], [0, 0], [-30, 0]),
                comp("Text", {"text": "", "fontSize": 28, "alignment": "MiddleLeft", "raycastTarget": False,
                              "color": TEXTO})])]),
        cerrar([llamada(CODIGO, "Rechazar")], [-140, -105], es="Cancelar", en="Cancel"),
        boton("Aceptar", "Aceptar", "Accept", [140, -105], [220, 56], font=24, calls=[llamada(CODIGO, "Aceptar")],
              color=[0.3, 0.04, 0.04, 0.95]),
    ], ) | {"components": [
        rect([0, 0], [1, 1], [0, 0], [0, 0]), comp("Image", {"color": [0, 0, 0, 0.78], "raycastTarget": True}),
        comp("AdministradorCodigo", {"campoDeEntrada": CAMPO, "imagenDelBoton": BOTON_CODIGO,
                                     "codigoDelBoton": CODIGO_BOTON, "codigos": ["LUNA", "ECLIPSE"],
                                     "imagenDelCampo": CAMPO})]}


PESADILLA, MARCA_PESADILLA, AVISO_PESADILLA, PIELES, MARCA_PIELES, AVISO_PIELES = 170, 171, 172, 173, 174, 175


def pesadilla_y_pieles(y):
    """The two switches kept in the stored settings ("NightMareOnOff", "SkinOnOff"), on one row under the
    language; each shows its line under it while it is on. They change the next night, not this menu."""
    def nota(name, es, en, x, id):
        n = etiqueta(name, es, en, [x, y - 28], [380, 22], font=16, color=AVISO, align="izquierda", id=id,
                     active=False)
        n["components"][0]["fields"]["pivot"] = [0, 0.5]
        return n
    return [
        etiqueta("Nombre Pesadilla", "Pesadilla", "Nightmare", [-280, y], [300, 44], font=24, align="izquierda"),
        casilla("Pesadilla", PESADILLA, MARCA_PESADILLA, [-48, y], False,
                comps=[comp("nightmareOnOff", {"extraScaryText": AVISO_PESADILLA})]),
        nota("Aviso Pesadilla", "Las casas se vuelven de pesadilla.", "The houses turn to nightmare.", -430,
             AVISO_PESADILLA),
        etiqueta("Nombre Pieles", "Otras pieles", "Other skins", [180, y], [200, 44], font=24, align="izquierda"),
        casilla("Pieles", PIELES, MARCA_PIELES, [300, y], False,
                comps=[comp("skinOnOff", {"extraScaryText": AVISO_PIELES})]),
        nota("Aviso Pieles", "Quienes te buscan cambian de piel.", "Those who hunt you change their skin.", 80,
             AVISO_PIELES),
    ]


def opciones():
    paginas = [("Privacidad", "Privacy", None, "OnClickPrivacyPolicy"), ("Comunidad", "Community", "SubscribeButton", None),
               ("Grupo", "Group", "SubscribeButton2", None), ("Donar", "Donate", "SubscribeButton3", None)]
    enlaces = []
    for k, (es, en, tipo, op) in enumerate(paginas):
        comps = [comp(tipo, {"url": {"SubscribeButton": f"{WEB}/comunidad", "SubscribeButton2": f"{WEB}/grupo",
                                     "SubscribeButton3": f"{WEB}/donar"}[tipo]})] if tipo else []
        enlaces.append(boton(f"Pagina {en}", es, en, [-285 + 190 * k, -192], [170, 40], font=18, texto=TENUE,
                             color=[0.1, 0.04, 0.04, 0.9], calls=[llamada(MENU, op)] if op else (), comps=comps))
    return panel("Opciones Panel", OPCIONES, [900, 600], titulo=("OPCIONES", "OPTIONS"), children=(
        ajustes.widgets(100, MUSICA, MENU, arriba=170) + pesadilla_y_pieles(-118) + enlaces +
        [cerrar([llamada(MENU, "DesactivarOpciones")], [0, -256])]))


def cargando():
    return pantalla("Cargando", [0, 0, 0, 1], id=CARGANDO, active=False, raycast=True, children=[
        etiqueta("Texto Cargando", "Cargando…", "Loading…", [-60, 50], [500, 50], font=30, color=TENUE,
                 anchor=(1, 0), align="derecha")])


def escena():
    menu = obj("Menu", id=MENU, comps=[
        comp("AudioSource", {"playOnAwake": False, "spatialBlend": 0, "volume": 0.5}),
        comp("EstadoMenu", dict({"dificultadCheck": DIFICULTAD, "bloqueosAdicionalesCheck": BLOQUEOS,
                                 "cargando": CARGANDO, "carpeta": CARPETA, "opciones": OPCIONES,
                                 "codigoCartel": CODIGO}, **ENLACES))])
    musica = obj("Musica Menu", id=MUSICA, comps=[
        comp("AudioSource", {"clip": "musica_menu", "loop": True, "playOnAwake": False, "volume": 0.6,
                             "spatialBlend": 0}),
        comp("stopMusik")])
    canvas = obj("Canvas", layer="UI", id=CANVAS, comps=[comp("Canvas", {"sortingOrder": 0})],
                 children=cielo() + principal() + [carpeta(), codigo(), opciones(), cargando()])
    return [
        obj("EstadoJuego", comps=[comp("EstadoJuego")]),
        {"name": "ManagerIdioma", "prefab": "ManagerIdioma"},
        obj("Sonidos", comps=[comp("Sonidos", {"seleccionar": "seleccionar", "seleccionar_2": "seleccionar_2"})]),
        obj("Aplicar Calidad", comps=[comp("setGameQuality")]),
        menu, musica, canvas,
        anuncios.capa(),
    ]


def main():
    objects = escena()
    dropped = filtrar(objects, registered_types(ROOT))
    write(ROOT / "assets/scenes/Menu.json", objects)
    if dropped:
        print("not registered yet, left out:", file=sys.stderr)
        for what, n in sorted(dropped.items()):
            print(f"  {what}" + (f" (x{n})" if n > 1 else ""), file=sys.stderr)


if __name__ == "__main__":
    main()
