#!/usr/bin/env python3
"""Writes assets/scenes/EscenaPatio.json: the opening, a night cinematic around the house.

Run from the repository root: python3 tools/escenas/patio.py

The camera goes round the front garden for 50 s and walks up the path to the door; a skip button and
the loading overlay stand over it. `Exterior` loads the house 1.5 s after the cinematic ends or after a
skip. The camera path, the captions and the overlay's fade are animation clips written here too.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import exterior  # noqa: E402
from bloques import (ROOT, argumentos, banco_de_sonidos, comp, escribir_escena, escribir_json,  # noqa: E402
                     manager_idioma, obj, panel, rect, rotulo, traducido)

CARGADOR, SALTAR, CAMARA = 10, 11, 12
DURACION = 50.0

# (time, camera position, where it looks): round the front of the house, then up the path to the door.
RECORRIDO = [
    (0, (-34, 3.2, 44), exterior.CENTRO),
    (10, (-18, 2.6, 38), exterior.CENTRO),
    (20, (2, 2.2, 36), (-2, 3, 0)),
    (28, (18, 2.8, 30), exterior.CENTRO),
    (34, (28, 3.6, 12), exterior.CENTRO),
    (41, (10, 2.2, 29), (-4, 2.2, 8)),
    (46, (-4, 1.8, 28), (-4, 2.4, 8)),
    (DURACION, (-4, 1.7, 17), (-4, 2.2, 8)),
]

SUBTITULOS = [  # (from, to, Spanish, English)
    (3, 10, "Las afueras del pueblo. Medianoche.", "The edge of town. Midnight."),
    (14, 22, "Nadie sale de esa casa antes del amanecer.", "No one leaves that house before dawn."),
    (40, 47, "Esta noche despiertas adentro.", "Tonight you wake up inside."),
]


def animaciones():
    clips = ROOT / "assets/animation/clips"
    controllers = ROOT / "assets/animation/controllers"
    angulos = exterior.continuo([exterior.mirar(p, m) for _, p, m in RECORRIDO])
    escribir_json(clips / "patio_recorrido.json", {"length": DURACION, "curves": [
        exterior.curva("Camara", "localPosition", [(t, list(p)) for t, p, _ in RECORRIDO]),
        exterior.curva("Camara", "localRotation", [(t, a) for (t, _, _), a in zip(RECORRIDO, angulos)]),
    ]})
    escribir_json(controllers / "CamaraPatio.json", {
        "defaultState": "Recorrido", "states": [{"name": "Recorrido", "clip": "patio_recorrido"}]})

    curvas = []
    for i, (desde, hasta, _, _) in enumerate(SUBTITULOS):
        curvas.append(exterior.curva(f"Subtitulo {i + 1}", "active", [(0, False), (desde, True), (hasta, False)],
                                     "constant"))
    escribir_json(clips / "patio_subtitulos.json", {"length": DURACION, "curves": curvas})
    escribir_json(controllers / "SubtitulosPatio.json", {
        "defaultState": "Subtitulos", "states": [{"name": "Subtitulos", "clip": "patio_subtitulos"}]})

    # The loading overlay waits unseen, then darkens the screen before the house replaces the scene.
    escribir_json(clips / "cargador_oculto.json", {"length": 0.1, "curves": [
        exterior.curva("", "CanvasGroup.alpha", [(0, 0), (0.1, 0)], "constant")]})
    escribir_json(clips / "cargador_cargar.json", {"length": 1.0, "curves": [
        exterior.curva("", "CanvasGroup.alpha", [(0, 0), (1.0, 1)], "linear")]})
    escribir_json(controllers / "Cargador.json", {
        "defaultState": "Oculto", "states": [{"name": "Oculto", "clip": "cargador_oculto"},
                                             {"name": "Cargar", "clip": "cargador_cargar"}]})


def interfaz():
    subtitulos = [rotulo(f"Subtitulo {i + 1}", es, en, [0, 90], [1100, 60], font=34, anchor=(0.5, 0), active=False)
                  for i, (_, _, es, en) in enumerate(SUBTITULOS)]
    return obj("Interfaz", layer="UI", comps=[comp("Canvas", {"sortingOrder": 10})], children=[
        obj("Subtitulos", layer="UI", comps=[rect([0, 0], [1, 1], [0, 0], [0, 0]),
                                            comp("Animator", {"runtimeAnimatorController": "SubtitulosPatio"})],
            children=subtitulos),
        obj("Saltar", layer="UI", id=SALTAR, comps=[
            rect([1, 0], [1, 0], [-140, 70], [200, 70]),
            comp("Image", {"color": [0.1, 0.1, 0.12, 0.7], "raycastTarget": True}),
            comp("UI_Saltar"), comp("BackButton")],
            children=[obj("Texto", layer="UI", comps=[rect([0, 0], [1, 1], [0, 0], [0, 0])] +
                          traducido("Saltar", "Skip", 30))]),
        # Switched on, see-through, from the start so its fade can run; it must not catch the press meant
        # for the skip button under it.
        panel("Cargador", [0, 0, 0, 1], id=CARGADOR, active=False, comps=[
            comp("CanvasGroup", {"alpha": 0, "blocksRaycasts": False}), comp("Animator", {"runtimeAnimatorController": "Cargador"})],
            children=[rotulo("Texto Cargando", "Cargando...", "Loading...", [-200, 60], [320, 60], font=34,
                             anchor=(1, 0))]),
    ])


def escena():
    sonido = obj("Ambiente Sonoro", children=[
        obj("Perro Lejano", pos=[40, 1, 60], comps=[comp("AudioSource", {
            "clip": "perro_ladrido", "loop": True, "playOnAwake": True, "volume": 0.25, "spatialBlend": 1,
            "minDistance": 10, "maxDistance": 120})]),
        obj("Musica", comps=[comp("AudioSource", {"clip": "musica_dron", "loop": True, "playOnAwake": False,
                                                  "volume": 0.35, "spatialBlend": 0}),
                             comp("stopMusik")]),  # plays it unless the player switched music off
    ])
    return [manager_idioma(), banco_de_sonidos(),
            obj("Exterior", comps=[comp("Exterior", {"cargador": CARGADOR, "botonSaltar": SALTAR})]),
            exterior.camara("Camara Patio", [-34, 3.2, 44], exterior.mirar((-34, 3.2, 44), exterior.CENTRO),
                            "CamaraPatio", id=CAMARA)] + exterior.mundo() + [sonido, interfaz()]


def main():
    args = argumentos(__doc__)
    animaciones()
    escribir_escena("EscenaPatio", escena(), args.arbol)


if __name__ == "__main__":
    main()
