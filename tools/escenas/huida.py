"""The escape cinematic of the house: the camera rig `CamaraFinal` takes over once the exit door opens.

Its state "Cinematica_1" walks the view from the hall to the open exit door, where the pursuer's figure
waits outside; the clip darkens the screen and then changes to the exit scene. `CamaraFinal` puts the
rig at the origin before playing, so the clip's path is in the house's own coordinates.
"""
from bloques import ROOT, comp, escribir_json, obj

DURACION = 4.2
NEGRO = 3.4    # activar_pantalla_negra
CAMBIO = 4.0   # cambiar_de_escena

# (time, position, Euler): from the hall toward the exit door at x -4 of the north wall (z 8.1).
CAMINO = [
    (0.0, [-4.0, 1.75, 5.4], [4, 0, 0]),
    (1.6, [-4.0, 1.7, 6.6], [2, -6, 0]),
    (3.0, [-4.0, 1.65, 7.6], [0, 4, 0]),
    (DURACION, [-4.0, 1.62, 8.2], [-2, 0, 0]),
]


def animaciones():
    clips = ROOT / "assets/animation/clips"
    curva = lambda prop, claves, interp="cubic": {"path": "Camara Cinematica", "property": prop,
                                                  "interpolation": interp,
                                                  "keys": [{"time": t, "value": v} for t, v in claves]}
    escribir_json(clips / "cinematica_final.json", {"length": DURACION, "curves": [
        curva("active", [(0, True)], "constant"),
        curva("localPosition", [(t, p) for t, p, _ in CAMINO]),
        curva("localRotation", [(t, r) for t, _, r in CAMINO]),
    ], "events": [{"time": NEGRO, "function": "activar_pantalla_negra"},
                  {"time": CAMBIO, "function": "cambiar_de_escena"}]})
    escribir_json(ROOT / "assets/animation/controllers/CamaraFinal.json", {
        "defaultState": "Quieta", "states": [{"name": "Quieta"}, {"name": "Cinematica_1", "clip": "cinematica_final"}]})


def camara_final():
    """The rig, its controller off until the door opens; its camera comes on with the clip."""
    return obj("Camara Final", comps=[
        comp("Animator", {"runtimeAnimatorController": "CamaraFinal"}, enabled=False),
        comp("CamaraFinal"),
    ], children=[obj("Camara Cinematica", pos=CAMINO[0][1], rot=CAMINO[0][2], active=False, comps=[
        comp("Camera", {"fieldOfView": 65, "nearClipPlane": 0.05, "farClipPlane": 60, "depth": 1,
                        "backgroundColor": [0.03, 0.03, 0.05, 1]}),
        comp("AudioListener")])])
