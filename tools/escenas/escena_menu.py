#!/usr/bin/env python3
"""Writes assets/scenes/EscenaMenu.json: the lost night, on the way back to the menu.

Run from the repository root: python3 tools/escenas/escena_menu.py

The sixth capture ends here: a dark room with a closed wardrobe, the game-over picture over it with one
of three closing lines (`GameOverRandom`). A tap (`StartGameOverScene`) opens the wardrobe on the
pursuer; when its clip ends it shows "Fin" and `BackToMenu` loads the menu. Left alone, the scene goes
back to the menu by itself after `ESPERA` seconds; its "Menu" button (Escape) goes back at once.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import exterior  # noqa: E402
from bloques import (ROOT, adorno, argumentos, banco_de_sonidos, boton_texto, comp, escribir_escena,  # noqa: E402
                     escribir_json, malla, manager_idioma, obj, rect, rotulo)

VARIANTES = [10, 11, 12]
ESCENA_GAME_OVER, CAJA, IMAGEN, FIN, ESPERA_CUMPLIDA = 20, 21, 22, 23, 24
ESPERA = 30.0
APERTURA = 6.0  # the wardrobe's clip: the door swings, the figure is seen, then "Fin"

FRASES = [
    ("La casa te guardó para siempre.", "The house kept you forever."),
    ("Nadie volvió a verte.", "No one ever saw you again."),
    ("La noche no terminó nunca.", "The night never ended."),
]


def animaciones():
    clips = ROOT / "assets/animation/clips"
    controllers = ROOT / "assets/animation/controllers"
    escribir_json(clips / "ropero_abrir.json", {"length": APERTURA, "curves": [
        exterior.curva("Puerta", "localRotation", [(0, [0, 0, 0]), (0.6, [0, -8, 0]), (2.4, [0, -105, 0])]),
        exterior.curva("Fin", "active", [(0, False), (APERTURA, True)], "constant"),
    ]})
    # Enabled by the tap: its default state is the opening itself.
    escribir_json(controllers / "RoperoGameOver.json", {
        "defaultState": "Abrir", "states": [{"name": "Abrir", "clip": "ropero_abrir"}]})
    escribir_json(clips / "espera_game_over.json", {"length": ESPERA, "curves": [
        exterior.curva("Espera Cumplida", "active", [(0, False), (ESPERA, True)], "constant")]})
    escribir_json(controllers / "EsperaGameOver.json", {
        "defaultState": "Esperar", "states": [{"name": "Esperar", "clip": "espera_game_over"}]})


def cuarto():
    ropero = obj("Caja Puerta Abierta", pos=[0, 0, 4], id=CAJA,
                 comps=[comp("Animator", {"runtimeAnimatorController": "RoperoGameOver"}, enabled=False)], children=[
        malla("madera", [1.6, 2.3, 0.06], pos=[0, 1.15, 0.6], name="Fondo"),
        malla("madera", [0.06, 2.3, 0.7], pos=[-0.8, 1.15, 0.25], name="Lado Izquierdo"),
        malla("madera", [0.06, 2.3, 0.7], pos=[0.8, 1.15, 0.25], name="Lado Derecho"),
        malla("madera", [1.66, 0.06, 0.7], pos=[0, 2.3, 0.25], name="Techo"),
        obj("Puerta", pos=[-0.8, 0, -0.1], children=[malla("madera", [1.6, 2.25, 0.05], pos=[0.8, 1.12, 0]),
                                                      adorno("Tirador", [1.45, 1.1, -0.05], [0.05, 0.1, 0.04],
                                                             "amarillo")]),
        obj("Fin", id=FIN, active=False),
    ])
    dentro = obj("Escena Game Over", id=ESCENA_GAME_OVER, active=False, children=[
        malla("tela", [0.6, 0.95, 0.45], pos=[0, 0.95, 4.3], mesh="Capsule", name="Cuerpo"),
        malla("piel", [0.3, 0.32, 0.3], pos=[0, 1.75, 4.25], mesh="Sphere", name="Cabeza"),
        obj("Luz Roja", pos=[0, 2.0, 3.2], comps=[comp("Light", {"type": 2, "color": [1, 0.15, 0.1, 1],
                                                                 "intensity": 1.6, "range": 5})]),
    ])
    return [
        adorno("Piso", [0, -0.05, 2], [8, 0.1, 10], "madera"),
        adorno("Pared Fondo", [0, 1.5, 4.9], [8, 3, 0.1], "pared"),
        adorno("Pared Izquierda", [-3, 1.5, 2], [0.1, 3, 10], "pared"),
        adorno("Pared Derecha", [3, 1.5, 2], [0.1, 3, 10], "pared"),
        adorno("Techo", [0, 3, 2], [8, 0.1, 10], "techo"),
        obj("Bombilla", pos=[0.5, 2.7, 1.5], comps=[comp("Light", {"type": 2, "color": [1, 0.75, 0.5, 1],
                                                                    "intensity": 0.7, "range": 6})]),
        obj("Ambiente", comps=[comp("AjustesRender", {"fog": True, "fogColor": [0, 0, 0, 1], "fogDensity": 0.12,
                                                      "ambientLight": [0.05, 0.045, 0.05, 1]})]),
        ropero, dentro,
        obj("Camara", pos=[0.2, 1.6, -0.6], rot=exterior.mirar((0.2, 1.6, -0.6), (0, 1.3, 4)), tag="MainCamera",
            comps=[comp("Camera", {"fieldOfView": 58, "nearClipPlane": 0.05, "farClipPlane": 40,
                                   "backgroundColor": [0, 0, 0, 1]}),
                   comp("AudioListener"),
                   comp("AudioSource", {"clip": "musica_dron", "loop": True, "playOnAwake": False, "volume": 0.4,
                                        "spatialBlend": 0}),
                   comp("stopMusik")]),  # plays it unless the player switched music off
    ]


def interfaz():
    frases = [rotulo(f"GameOver {n}", es, en, [0, 130], [1100, 60], font=30, color=(0.85, 0.8, 0.8, 1),
                     id=VARIANTES[i], active=False)
              for i, ((es, en), n) in enumerate(zip(FRASES, ["Cocina", "Sotano", "Dormitorio"]))]
    return obj("Canvas", layer="UI", comps=[comp("Canvas", {"sortingOrder": 10})], children=[
        obj("Imagen Game Over", layer="UI", id=IMAGEN, comps=[
            rect([0, 0], [1, 1], [0, 0], [0, 0]), comp("RawImage", {"color": [0, 0, 0, 0.55], "raycastTarget": True})],
            children=[rotulo("Titulo", "Perdiste la noche", "You lost the night", [0, 220], [1100, 100], font=64,
                             color=(0.85, 0.1, 0.1, 1))] + frases + [
                rotulo("Toca", "Toca para continuar", "Tap to continue", [0, -290], [800, 50], font=26,
                       color=(0.7, 0.7, 0.75, 1))]),
        # Straight back to the menu, for the keyboard and the gamepad too (Escape, B).
        boton_texto("Volver", "Menú", "Menu", [-120, 60], [180, 64], anchor=(1, 0), font=26,
                    comps=[comp("BotonMenu"), comp("BackButton")]),
    ])


def escena():
    return [manager_idioma(), banco_de_sonidos(),
            obj("GameOverRandom", comps=[comp("GameOverRandom", {"GameOver": VARIANTES})]),
            obj("StartGameOverScene", comps=[comp("StartGameOverScene", {
                "gameOverScene": ESCENA_GAME_OVER, "boxDoorOpen": CAJA, "rawImage": IMAGEN})]),
            obj("Volver al Menu", comps=[comp("BackToMenu", {"triggerObject": FIN})]),
            obj("Espera", comps=[comp("Animator", {"runtimeAnimatorController": "EsperaGameOver"}),
                                 comp("BackToMenu", {"triggerObject": ESPERA_CUMPLIDA})],
                children=[obj("Espera Cumplida", id=ESPERA_CUMPLIDA, active=False)]),
            ] + cuarto() + [interfaz()]


def main():
    args = argumentos(__doc__)
    animaciones()
    escribir_escena("EscenaMenu", escena(), args.arbol)


if __name__ == "__main__":
    main()
