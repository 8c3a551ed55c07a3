#!/usr/bin/env python3
"""Writes assets/scenes/EscenaSalida.json: the escape, the camera running out of the house.

Run from the repository root: python3 tools/escenas/salida.py

The camera leaves by the exit door, runs down the path and through the gate, and turns on the road to
look back at the house, where the pursuer stands in the doorway. `EstadoEscenaSalida` plays the run-out,
shows the end sign at 9.7 s and returns to the menu at 12.0 s. The run-out is an animation clip written
here too.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import exterior  # noqa: E402
from bloques import (ROOT, argumentos, banco_de_sonidos, comp, escribir_escena, escribir_json,  # noqa: E402
                     malla, manager_idioma, obj, panel, rotulo)

CAMARA, CARTEL_FIN, NEGRA, CANVAS = 10, 11, 12, 13
DURACION = 12.0

# (time, camera position, where it looks): out of the door, down the path, through the gate, a look back.
CARRERA = [
    (0.0, (-4, 1.65, 7.4), (-4, 1.5, 20)),
    (1.2, (-4, 1.6, 10.0), (-4, 1.4, 22)),
    (3.0, (-3.7, 1.6, 15.0), (-4, 1.3, 27)),
    (5.0, (-4.1, 1.6, 20.5), (-4, 1.3, 32)),
    (6.6, (-4, 1.6, 25.2), (-4, 1.4, 36)),
    (8.0, (-3.2, 1.6, 30.5), (4, 1.4, 36)),
    (9.2, (-1.5, 1.65, 33.0), (-4, 2.2, 8)),
    (DURACION, (-1.0, 1.7, 34.0), (-4, 2.6, 8)),
]


def animaciones():
    clips = ROOT / "assets/animation/clips"
    controllers = ROOT / "assets/animation/controllers"
    pos = [(t, list(p)) for t, p, _ in CARRERA]
    angulos = exterior.continuo([exterior.mirar(p, m) for _, p, m in CARRERA])
    rot = [(t, a) for (t, _, _), a in zip(CARRERA, angulos)]
    # Running: the head bobs with each stride until the turn on the road.
    pasos, t, arriba = [], 0.0, True
    while t <= 9.0:
        pasos.append((round(t, 2), [0, 0.07 if arriba else -0.05, 0]))
        t += 0.32
        arriba = not arriba
    pasos.append((9.6, [0, 0, 0]))
    escribir_json(clips / "salida_carrera.json", {"length": DURACION, "curves": [
        exterior.curva("Camara", "localPosition", pos),
        exterior.curva("Camara", "localRotation", rot),
        exterior.curva("Camara/Cabeceo", "localPosition", pasos),
    ]})
    escribir_json(controllers / "CamaraSalida.json", {
        "defaultState": "Quieta", "states": [{"name": "Quieta"}, {"name": "CamaraEscapar", "clip": "salida_carrera"}]})
    escribir_json(clips / "fundido_entrada.json", {"length": 1.2, "curves": [
        exterior.curva("", "CanvasGroup.alpha", [(0, 1), (1.2, 0)], "linear")]})
    escribir_json(controllers / "FundidoEntrada.json", {
        "defaultState": "Fundido", "states": [{"name": "Fundido", "clip": "fundido_entrada"}]})


def camara():
    """The rig: the clip moves "Camara"; the camera itself sits on "Cabeceo", which bobs."""
    return obj("Camara Escapar", id=CAMARA, comps=[comp("Animator", {"runtimeAnimatorController": "CamaraSalida"})],
               children=[obj("Camara", pos=list(CARRERA[0][1]), rot=exterior.mirar(CARRERA[0][1], CARRERA[0][2]),
                             children=[obj("Cabeceo", tag="MainCamera", comps=[
                                 comp("Camera", {"fieldOfView": 62, "nearClipPlane": 0.1, "farClipPlane": 200,
                                                 "backgroundColor": [0.02, 0.025, 0.05, 1]}),
                                 comp("AudioListener"),
                                 comp("AudioSource", {"clip": "respiracion", "loop": True, "playOnAwake": True,
                                                      "volume": 0.6, "spatialBlend": 0})])])])


def interfaz():
    cartel = panel("Cartel Fin", [0, 0, 0, 0.78], id=CARTEL_FIN, active=False, bloquea=True, children=[
        rotulo("Titulo Fin", "Escapaste", "You escaped", [0, 40], [1000, 100], font=72),
        rotulo("Texto Fin", "Sobreviviste a la noche.", "You survived the night.", [0, -50], [1000, 60], font=32,
               color=(0.85, 0.85, 0.9, 1)),
    ])
    return obj("Interfaz", layer="UI", id=CANVAS, comps=[
        comp("Canvas", {"sortingOrder": 10}),
        comp("UI_Canvas", {"cartel_fin": CARTEL_FIN, "pantalla_negra": NEGRA}),
    ], children=[
        # The house's cinematic ended on black: the run-out comes up from it.
        panel("Pantalla Negra", [0, 0, 0, 1], id=NEGRA, comps=[
            comp("CanvasGroup", {"alpha": 1}), comp("Animator", {"runtimeAnimatorController": "FundidoEntrada"})]),
        cartel,
    ])


def escena():
    figura = obj("Psicopata en la Puerta", pos=[exterior.PUERTA[0], 0, 8.0], rot=[0, 0, 0], children=[
        malla("tela", [0.6, 0.95, 0.45], pos=[0, 0.95, 0], mesh="Capsule", name="Cuerpo"),
        malla("piel", [0.3, 0.32, 0.3], pos=[0, 1.75, 0], mesh="Sphere", name="Cabeza"),
    ])
    return [manager_idioma(), banco_de_sonidos(),
            obj("EstadoEscenaSalida", comps=[comp("EstadoEscenaSalida", {"camara": CAMARA})]),
            camara()] + exterior.mundo() + [figura, interfaz()]


def main():
    args = argumentos(__doc__)
    animaciones()
    escribir_escena("EscenaSalida", escena(), args.arbol)


if __name__ == "__main__":
    main()
