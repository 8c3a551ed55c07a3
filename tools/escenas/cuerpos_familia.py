#!/usr/bin/env python3
"""Writes the household cast's bodies: a prefab for each (assets/prefabs/Cuerpo<Name>.json), the clips of
the family (assets/animation/clips/familia_*.json) and their controller (assets/animation/controllers/
Familia.json).

Run from the repository root: python3 tools/escenas/cuerpos_familia.py (after tools/modelos/modelos.py,
which writes the figures, assets/models/<name>.glb).

Every body is the pursuer's skeleton (tools/escenas/cuerpo.py): seven ragdoll bones, kinematic until a
brain's death lets them fall, joined by springs, and the elbows and knees under them. The old woman is the
base pursuer dressed as her, so her body keeps the pursuer's bones, knife and clips as they are. The
others carry no weapon but the armed man's long gun, and play the family's controller: the booleans
"Idle", "Run" and "Attack" the brains and hunt behaviours set choose idle, run and attack; "IsWalking"
(set by the scripted idle points) walks. The attack clip calls Golpe on the animator's object at the blow;
"FamiliaQuieta" is the still bodies' (the sleeping grandfather, the girl), idle alone.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "modelos"))
import cuerpo  # noqa: E402
import familia  # noqa: E402
import psicopata as esq  # noqa: E402
from bloques import ROOT, comp, escribir_json, obj  # noqa: E402

# name of the model: the prefab's name.
CUERPOS = {"abuelo": "CuerpoAbuelo", "abuela": "CuerpoAbuela", "madre": "CuerpoMadre", "armado": "CuerpoArmado",
           "nina": "CuerpoNina"}

LARGO_QUIETO, LARGO_CAMINAR, LARGO_CORRER, LARGO_ATACAR = 4.0, 1.9, 2.6, 1.1
# When the attack's blow lands, in seconds into its clip: the event that ends the night if it reaches.
GOLPE = 0.5


def hueso(nombre, hijos, del_psicopata):
    """A ragdoll bone. The pursuer's (the old woman's) keep its grab and knock-back; the family's are plain
    bodies, tagged by their brain at creation."""
    o = cuerpo.hueso(nombre, hijos)
    if not del_psicopata:
        o["components"] = [c for c in o["components"] if c["type"] not in ("DispararRigidbody", "Hueso")]
        o["tag"] = "Untagged"
    return o


def prefab(modelo):
    vieja = modelo == "abuela"
    codos = {"Codo Izquierdo": [], "Codo Derecho": []}
    if vieja:
        codos["Codo Derecho"].append(cuerpo.en_la_mano("Cuchillo", "cuchillo", ["Hoja", "Mango", "Remache"],
                                                      (0.285, 0.875, 0.045), "Codo Derecho"))
    if modelo == "armado":
        # The long gun held across the body: the stock under the right forearm, the barrel forward.
        arma = cuerpo.en_la_mano("Escopeta", "escopeta", ["Metal", "Madera"], (0.25, 0.9, 0.25), "Codo Derecho")
        arma["rotation"] = [8, -12, 0]
        codos["Codo Derecho"].append(arma)
    brazos = {"Brazo Izquierdo": [cuerpo.articulacion("Codo Izquierdo", codos["Codo Izquierdo"])],
              "Brazo Derecho": [cuerpo.articulacion("Codo Derecho", codos["Codo Derecho"])],
              "Pierna Izquierda": [cuerpo.articulacion("Rodilla Izquierda")],
              "Pierna Derecha": [cuerpo.articulacion("Rodilla Derecha")]}
    hijos = [hueso(n, brazos.get(n, []), vieja) for n in cuerpo.RAGDOLL]
    mats = [f"modelos/{modelo}/{m}" for m in familia.FAMILIA[modelo]["mat"]]
    hijos.append(obj("Cuerpo", comps=[comp("SkinnedMeshRenderer", {"mesh": f"modelos/{modelo}", "materials": mats})]))
    return {"objects": [{"id": 1, "name": CUERPOS[modelo], "children": hijos}]}


# ---- the family's poses: older, heavier bodies than the pursuer's ---------------------------------

def quieto(t):
    s = math.sin(2 * math.pi * t / LARGO_QUIETO)
    return dict(cadera=(-2, 2), rodilla=(6, 6), hombro=(2 - s, 2 + s), codo=(14, 14), columna=10 + 1.5 * s,
                cabeza=-6 - s, abrir=(6, 6), raiz=(0, -0.01 + 0.004 * s, 0))


def caminar(t):
    p = cuerpo.andar(t / LARGO_CAMINAR, 20, 42, 10, 12, 16, 16, 12, 0.015, 0.025, 5)
    return p


def correr(t):
    # A lurching run with the arms reaching forward.
    p = cuerpo.andar(t / LARGO_CORRER, 32, 80, 26, 14, 40, 40, 22, 0.028, 0.06, 8)
    fase = 2 * math.pi * t / LARGO_CORRER
    p["hombro"] = (-55 + 10 * math.sin(fase), -55 - 10 * math.sin(fase))
    p["abrir"] = (12, 12)
    return p


LISTO = dict(cadera=(-6, 8), rodilla=(12, 12), hombro=(-40, -40), codo=(30, 30), columna=16, cabeza=-10, abrir=(14, 14),
             raiz=(0, -0.03, 0))
ALZADO = dict(cadera=(-10, 14), rodilla=(14, 16), hombro=(-130, -130), codo=(30, 30), columna=-4, cabeza=-16,
              abrir=(18, 18), raiz=(0, -0.01, 0))
GOLPEANDO = dict(cadera=(-30, 16), rodilla=(28, 18), hombro=(-70, -70), codo=(8, 8), columna=30, cabeza=4,
                 abrir=(6, 6), raiz=(0, -0.08, 0.08))


def atacar(t):
    return cuerpo.por_claves([(0.0, LISTO), (0.3, ALZADO), (GOLPE, GOLPEANDO), (0.75, GOLPEANDO),
                              (LARGO_ATACAR, LISTO)], t)


def controlador():
    estados = [{"name": "idle", "clip": "familia_idle"}, {"name": "walk", "clip": "familia_walk"},
               {"name": "run", "clip": "familia_run"}, {"name": "attack", "clip": "familia_attack"}]
    cuando = {
        "attack": [{"parameter": "Attack", "mode": "If"}],
        "run": [{"parameter": "Run", "mode": "If"}, {"parameter": "Attack", "mode": "IfNot"}],
        "walk": [{"parameter": "IsWalking", "mode": "If"}, {"parameter": "Run", "mode": "IfNot"},
                 {"parameter": "Attack", "mode": "IfNot"}],
        "idle": [{"parameter": "Run", "mode": "IfNot"}, {"parameter": "Attack", "mode": "IfNot"},
                 {"parameter": "IsWalking", "mode": "IfNot"}],
    }
    fundido = {"attack": 0.1, "run": 0.2, "walk": 0.25, "idle": 0.3}
    transiciones = [{"from": desde["name"], "to": hacia, "duration": fundido[hacia], "conditions": cuando[hacia]}
                    for desde in estados for hacia in cuando if hacia != desde["name"]]
    parametros = [{"name": n, "type": "bool", "default": False} for n in ("Idle", "Run", "Attack", "IsWalking", "IsIdle")]
    parametros.append({"name": "idle", "type": "trigger"})
    # The head a look-at turns; the bones hang flat under the body's root, so only the head turns (a
    # spine turn would leave the arms and the head behind).
    cabeza = {"lookAtBone": "Modelo/Cabeza", "spineBone": "Modelo/Columna"}
    escribir_json(ROOT / "assets/animation/controllers/Familia.json", dict({
        "parameters": parametros, "defaultState": "idle", "states": estados, "transitions": transiciones}, **cabeza))
    # Bodies that never strike (the grandfather asleep, the girl) only stand or lie still.
    escribir_json(ROOT / "assets/animation/controllers/FamiliaQuieta.json", dict({
        "parameters": parametros, "defaultState": "idle", "states": estados[:1], "transitions": []}, **cabeza))


def main():
    for modelo, nombre in CUERPOS.items():
        escribir_json(ROOT / "assets/prefabs" / f"{nombre}.json", prefab(modelo))
    cuerpo.clip("familia_idle", LARGO_QUIETO, quieto, True, por_segundo=6)
    cuerpo.clip("familia_walk", LARGO_CAMINAR, caminar, True, por_segundo=16)
    cuerpo.clip("familia_run", LARGO_CORRER, correr, True, por_segundo=16)
    cuerpo.clip("familia_attack", LARGO_ATACAR, atacar, True, [{"time": GOLPE, "function": "Golpe"}], por_segundo=16)
    controlador()


if __name__ == "__main__":
    main()
