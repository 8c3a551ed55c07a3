#!/usr/bin/env python3
"""Writes the pursuer's body: the prefab assets/prefabs/CuerpoPsicopata.json, its animation clips
(assets/animation/clips/psicopata_*.json) and its controller (assets/animation/controllers/Psicopata.json).

Run from the repository root: python3 tools/escenas/cuerpo.py (after tools/modelos/modelos.py, which
writes the figure these bones bend, assets/models/psicopata.glb).

The seven bones are the ragdoll: kinematic bodies with the colliders shots, grabs and drags work on,
joined by springs that hold once they go dynamic. The figure is one skinned mesh bound to them (and to
the elbows and knees under them) by the joint names of the model. The clips pose the bones through the
skeleton of tools/modelos/psicopata.py: a turn at a hip moves the whole leg bone about the hip.

The controller plays the pursuer's "Estado" (0 Moverse, 1 Parado, 2 Atacar, set by the game) and a
float "Velocidad", the agent's speed: Moverse blends standing, walking and running by it. "Levantarse"
is played by the game when a knock-out ends."""
import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "modelos"))
import psicopata as esq  # noqa: E402
from bloques import ROOT, comp, escribir_json, escribir_texto, obj  # noqa: E402

# The prefab instance's name under the pursuer: the clips' paths start with it.
MODELO = "Modelo"

# The agent speeds (m/s) the three motions of Moverse stand for.
QUIETO, CAMINAR, CORRER = 0.0, 1.8, 3.6
# The game plays Moverse at 1.23 x the agent's pace; a cycle (two steps) then covers its length / 1.23
# metres, so these lengths give a walk of 0.73 m steps and a run of 1.2 m strides.
LARGO_CAMINAR, LARGO_CORRER, LARGO_QUIETO = 1.8, 2.9, 4.0
LARGO_BUSCAR, LARGO_ATACAR, GOLPE, LARGO_LEVANTARSE = 4.0, 0.9, 0.4, 1.6
KEYS_POR_SEGUNDO = 24

# ---- the prefab ------------------------------------------------------------------------------------

# The ragdoll as it always was: mass, collider and the spring to the bone it hangs from.
RAGDOLL = {
    "Pelvis": (10, 3, {"type": "BoxCollider", "fields": {"size": [0.35, 0.2, 0.22]}}, None, "No_Agarrable"),
    "Columna": (20, 4, {"type": "BoxCollider", "fields": {"size": [0.4, 0.46, 0.25]}},
                (11, [0, -0.23, 0], [0, 0.1, 0]), "No_Agarrable"),
    "Cabeza": (30, 1.5, {"type": "SphereCollider", "fields": {"radius": 0.13}},
               (21, [0, -0.13, 0], [0, 0.29, 0]), "Agarrable"),
    "Brazo Izquierdo": (40, 1, {"type": "CapsuleCollider", "fields": {"radius": 0.06, "height": 0.6, "direction": 1}},
                        (21, [0, 0.28, 0], [-0.24, 0.23, 0]), "Agarrable"),
    "Brazo Derecho": (50, 1, {"type": "CapsuleCollider", "fields": {"radius": 0.06, "height": 0.6, "direction": 1}},
                      (21, [0, 0.28, 0], [0.24, 0.23, 0]), "Agarrable"),
    "Pierna Izquierda": (60, 2, {"type": "CapsuleCollider", "fields": {"radius": 0.08, "height": 0.8, "direction": 1}},
                         (11, [0, 0.42, 0], [-0.12, -0.11, 0]), "Agarrable"),
    "Pierna Derecha": (70, 2, {"type": "CapsuleCollider", "fields": {"radius": 0.08, "height": 0.8, "direction": 1}},
                       (11, [0, 0.42, 0], [0.12, -0.11, 0]), "Agarrable"),
}


def hueso(nombre, hijos):
    id_, masa, collider, resorte, tipo = RAGDOLL[nombre]
    comps = [{"type": "Rigidbody", "id": id_ + 1, "fields": {
        "mass": masa, "isKinematic": True, "useGravity": False, "collisionDetectionMode": "ContinuousSpeculative"}},
        collider, {"type": "DispararRigidbody"}, {"type": "Hueso", "fields": {"tipo": tipo}}]
    if resorte:
        cuerpo, anchor, connected = resorte
        comps.append({"type": "SpringJoint", "fields": {
            "connectedBody": {"component": cuerpo}, "anchor": anchor, "connectedAnchor": connected,
            "spring": 150, "damper": 2, "maxDistance": 0}})
    o = {"id": id_, "name": nombre, "tag": "Hueso", "layer": "Hueso",
         "position": list(esq.reposo_de(nombre)), "components": comps}
    if hijos:
        o["children"] = hijos
    return o


def articulacion(nombre, hijos=()):
    """An elbow or a knee: bent by the clips, carried by its bone, no body of its own."""
    pos = [round(v, 4) for v in dict((n, p) for n, _, p in esq.HUESOS)[nombre]]
    return obj(nombre, pos=pos, children=hijos)


def en_la_mano(nombre, modelo, materiales, donde, codo):
    """A rigid model held in a hand: placed in root space at rest, kept under the elbow."""
    local = [round(a - b, 4) for a, b in zip(donde, esq.reposo_de(codo))]
    return obj(nombre, pos=local, comps=[comp("MeshRenderer", {
        "mesh": f"modelos/{modelo}", "materials": [f"modelos/{modelo}/{m}" for m in materiales]})])


def prefab():
    cuchillo = en_la_mano("Cuchillo", "cuchillo", ["Hoja", "Mango", "Remache"], (0.29, 0.875, 0.045), "Codo Derecho")
    gancho = en_la_mano("Gancho", "gancho", ["Metal", "Mango"], (-0.29, 0.87, 0.05), "Codo Izquierdo")
    brazos = {"Brazo Izquierdo": [articulacion("Codo Izquierdo", [gancho])],
              "Brazo Derecho": [articulacion("Codo Derecho", [cuchillo])],
              "Pierna Izquierda": [articulacion("Rodilla Izquierda")],
              "Pierna Derecha": [articulacion("Rodilla Derecha")]}
    hijos = [hueso(n, brazos.get(n, [])) for n in RAGDOLL]
    materiales = [f"modelos/psicopata/{m}" for m in esq.MATERIALES]
    # The figure: its bones are found by the model's joint names below the prefab's root.
    hijos.append(obj("Cuerpo", comps=[comp("SkinnedMeshRenderer", {"mesh": "modelos/psicopata",
                                                                   "materials": materiales})]))
    return {"objects": [{"id": 1, "name": "CuerpoPsicopata", "children": hijos}]}


# ---- poses -----------------------------------------------------------------------------------------

def rx(d): return esq.rot_x(d)
def ry(d): return esq.rot_y(d)
def rz(d): return esq.rot_z(d)


def m(*rs):
    out = esq.IDENTIDAD
    for r in rs:
        out = esq.mat_mul(out, r)
    return out


def pose(cadera=(0, 0), rodilla=(0, 0), hombro=(0, 0), codo=(0, 0), abrir=(4, 4), columna=0.0, giro=0.0,
         cabeza=0.0, mirar=0.0, pelvis=0.0, pelvis_giro=0.0, ladeo=0.0, raiz=(0, 0, 0)):
    """A pose by its angles in degrees, left then right: hips and shoulders swing forward when negative,
    knees and elbows bend; `columna` leans the torso forward, `giro` turns it right, `cabeza` nods,
    `mirar` turns the head right, `pelvis` tips the whole body forward about the pelvis (and `pelvis_giro`
    turns it, `ladeo` rolls it), `abrir` holds the arms out from the sides, `raiz` moves it all."""
    g = {
        "Pelvis": m(ry(pelvis_giro), rx(pelvis), rz(ladeo)),
        "Columna": m(ry(giro), rx(columna)),
        "Cabeza": m(ry(mirar), rx(cabeza)),
        "Pierna Izquierda": rx(cadera[0]), "Pierna Derecha": rx(cadera[1]),
        "Rodilla Izquierda": rx(rodilla[0]), "Rodilla Derecha": rx(rodilla[1]),
        "Brazo Izquierdo": m(rz(-abrir[0]), rx(hombro[0])),
        "Brazo Derecho": m(rz(abrir[1]), rx(hombro[1])),
        "Codo Izquierdo": rx(-codo[0]), "Codo Derecho": rx(-codo[1]),
    }
    return g, raiz


def mezclar(a, b, t):
    """Poses given as keyword dicts, blended number by number."""
    out = {}
    for k in set(a) | set(b):
        va, vb = a.get(k, b.get(k)), b.get(k, a.get(k))
        if isinstance(va, (tuple, list)):
            out[k] = tuple(x + (y - x) * t for x, y in zip(va, vb))
        else:
            out[k] = va + (vb - va) * t
    return out


def por_claves(claves, t):
    """Keyword poses at times `claves` [(time, pose)], eased from one to the next."""
    for (t0, a), (t1, b) in zip(claves, claves[1:]):
        if t <= t1:
            return mezclar(a, b, esq.liso((t - t0) / (t1 - t0)))
    return claves[-1][1]


def zancada(fase, cadera, rodilla_vuelo, rodilla_apoyo, brazo):
    """One leg's hip and knee and the same side's arm at `fase` of the cycle: the leg is most forward at
    0.25 and most back at 0.75, its foot in the air from 0.75 to 0.25, and the arm swings against it."""
    ang = 2 * math.pi * fase
    c = -cadera * math.sin(ang)
    vuelo = ((fase - 0.75) % 1.0) / 0.5  # 0..1 while the foot is in the air
    r = rodilla_apoyo * max(0.0, math.sin(2 * math.pi * (fase - 0.25))) * 0.5 + 6
    if vuelo <= 1.0:
        r += rodilla_vuelo * math.sin(math.pi * vuelo) ** 1.5
    return c, r, brazo * math.sin(ang)


def andar(fase, ca, rv, ra, br, co, co_d, columna, bote, bajar, giro_pelvis):
    """A gait at `fase`: hip swing `ca`, knee bend in the air `rv` and on the ground `ra`, arm swing `br`,
    elbows `co` (left) and `co_d` (the knife's), the torso's lean, the body's bob and how low it goes, and
    the pelvis's turn with each step."""
    ci, ri, bi = zancada(fase, ca, rv, ra, br)
    cd, rd, bd = zancada((fase + 0.5) % 1.0, ca, rv, ra, br)
    y = -bajar + bote * math.cos(4 * math.pi * fase)
    return dict(cadera=(ci, cd), rodilla=(ri, rd), hombro=(bi, bd), codo=(co + 5 * math.sin(2 * math.pi * fase),
                co_d - 5 * math.sin(2 * math.pi * fase)), columna=columna, cabeza=-columna * 0.6,
                pelvis_giro=giro_pelvis * math.sin(2 * math.pi * fase), giro=-giro_pelvis * 0.8 * math.sin(2 * math.pi * fase),
                ladeo=1.5 * math.sin(2 * math.pi * fase), raiz=(0, y, 0))


def caminar(t):
    return andar(t / LARGO_CAMINAR, 24, 48, 12, 16, 14, 28, 9, 0.018, 0.02, 6)


def correr(t):
    p = andar(t / LARGO_CORRER, 36, 95, 30, 38, 75, 85, 18, 0.03, 0.07, 9)
    p["abrir"] = (10, 10)
    return p


def quieto(t):
    s = math.sin(2 * math.pi * t / LARGO_QUIETO)
    return dict(cadera=(-2, 3), rodilla=(6, 4), hombro=(-4 - s, -10 - s), codo=(12, 30), columna=8 + 1.5 * s,
                cabeza=-4 - s, abrir=(5, 6), raiz=(0, -0.008 + 0.004 * s, 0))


def buscar(t):
    # Looking round: the torso and the head turn one way and the other, the knife held ready.
    f = t / LARGO_BUSCAR
    vuelta = math.sin(2 * math.pi * f)
    return dict(cadera=(-3, 4), rodilla=(10, 8), hombro=(-6, -35 + 5 * vuelta), codo=(15, 70), columna=12,
                giro=28 * vuelta, mirar=38 * math.sin(2 * math.pi * f - 0.5), cabeza=-6 + 6 * math.sin(4 * math.pi * f),
                abrir=(8, 8), pelvis_giro=8 * vuelta, raiz=(0, -0.03, 0))


LISTO = dict(cadera=(-8, 10), rodilla=(12, 14), hombro=(-20, -30), codo=(35, 70), columna=12, cabeza=-8, abrir=(8, 8),
             raiz=(0, -0.03, 0), muneca=0.0)
# Over the head the wrist tips the point up and toward the victim; it straightens into the blow.
ALZADO = dict(cadera=(-14, 16), rodilla=(14, 16), hombro=(-55, -165), codo=(40, 55), columna=-6, giro=-18, cabeza=-14,
              abrir=(12, 18), raiz=(0, -0.01, 0), muneca=60)
GOLPE_ABAJO = dict(cadera=(-30, 18), rodilla=(30, 20), hombro=(-40, -40), codo=(30, 8), columna=26, giro=14, cabeza=4,
                   abrir=(10, 4), raiz=(0, -0.09, 0.06), muneca=20)


def atacar(t):
    return por_claves([(0.0, LISTO), (0.26, ALZADO), (GOLPE, GOLPE_ABAJO), (0.62, GOLPE_ABAJO), (LARGO_ATACAR, LISTO)], t)


TENDIDO = dict(pelvis=-84, raiz=(0, -0.83, 0), cadera=(4, 2), rodilla=(4, 8), hombro=(6, 10), codo=(8, 20), abrir=(20, 24),
               columna=-2, cabeza=-4)
SENTADO = dict(pelvis=-60, raiz=(0, -0.76, 0), cadera=(-40, -60), rodilla=(60, 95), hombro=(30, 15), codo=(10, 30),
               abrir=(25, 15), columna=55, cabeza=10)
AGACHADO = dict(pelvis=-10, raiz=(0, -0.5, 0.05), cadera=(-100, -70), rodilla=(125, 110), hombro=(-50, -20), codo=(10, 40),
                abrir=(10, 10), columna=45, cabeza=-25)
SUBIENDO = dict(pelvis=-5, raiz=(0, -0.17, 0.02), cadera=(-45, -40), rodilla=(60, 55), hombro=(-20, -25), codo=(15, 50),
                abrir=(8, 8), columna=30, cabeza=-18)


def levantarse(t):
    f = LARGO_LEVANTARSE
    return por_claves([(0.0, TENDIDO), (0.28 * f, SENTADO), (0.55 * f, AGACHADO), (0.8 * f, SUBIENDO),
                       (f, quieto(0.0))], t)


# ---- clips -----------------------------------------------------------------------------------------

def euler_cercano(mat, antes):
    """The Euler angles of `mat`, of the two triples that make it, the one nearest `antes`, each angle
    within half a turn of it: linear keys then turn the short way."""
    x, y, z = esq.to_euler(mat)
    opciones = [[x, y, z], [180 - x, y + 180, z + 180]]
    mejor, dist = None, None
    for o in opciones:
        if antes is not None:
            o = [a + 360 * round((b - a) / 360) for a, b in zip(o, antes)]
        d = sum((a - b) ** 2 for a, b in zip(o, antes)) if antes is not None else abs(o[1]) + abs(o[2])
        if dist is None or d < dist:
            mejor, dist = o, d
    return mejor


def clip(nombre, largo, fn, bucle, eventos=(), por_segundo=KEYS_POR_SEGUNDO):
    n = max(2, int(round(largo * por_segundo)))
    tiempos = [largo * i / n for i in range(n + 1)]
    pos = {b: [] for b in esq.NOMBRES}
    rot = {b: [] for b in esq.NOMBRES}
    antes = {b: None for b in esq.NOMBRES}
    muneca = []  # the knife turned in the fist, as a wrist would turn it
    for t in tiempos:
        # A loop's last key is its first, so the seam is exact.
        angulos = dict(fn(0.0 if bucle and t == largo else t))
        muneca.append((t, [round(angulos.pop("muneca", 0.0), 3), 0.0, 0.0]))
        g, raiz = pose(**angulos)
        for b, (p, r) in esq.posar(g, raiz).items():
            e = euler_cercano(r, antes[b])
            antes[b] = e
            pos[b].append((t, [round(v, 5) for v in p]))
            rot[b].append((t, [round(v, 3) for v in e]))
    curvas = []
    for b in esq.NOMBRES:
        ruta = MODELO + "/" + "/".join(camino(b))
        if esq.PADRE[b] is None:  # joints under a bone stay where they are on it
            curvas.append({"path": ruta, "property": "localPosition",
                           "keys": [{"time": round(t, 5), "value": v} for t, v in pos[b]]})
        curvas.append({"path": ruta, "property": "localRotation",
                       "keys": [{"time": round(t, 5), "value": v} for t, v in rot[b]]})
    if any(v[0] for _, v in muneca):
        curvas.append({"path": MODELO + "/Brazo Derecho/Codo Derecho/Cuchillo", "property": "localRotation",
                       "keys": [{"time": round(t, 5), "value": v} for t, v in muneca]})
    datos = {"length": largo}
    if bucle:
        datos["wrap"] = "loop"
    datos["curves"] = curvas
    if eventos:
        datos["events"] = list(eventos)
    escribir_compacto(ROOT / "assets/animation/clips" / f"{nombre}.json", datos)


def camino(b):
    padre = esq.PADRE[b]
    return (camino(padre) if padre else []) + [b]


def escribir_compacto(path, data):
    """A clip with one key a line: long, but still diffable."""
    curvas = []
    for c in data["curves"]:
        claves = ",\n".join("    " + json.dumps(k) for k in c["keys"])
        curvas.append('  {"path": %s, "property": %s, "keys": [\n%s]}' % (
            json.dumps(c["path"], ensure_ascii=False), json.dumps(c["property"]), claves))
    cabeza = {k: v for k, v in data.items() if k not in ("curves", "events")}
    texto = json.dumps(cabeza)[:-1] + ', "curves": [\n' + ",\n".join(curvas) + "]"
    if "events" in data:
        texto += ', "events": ' + json.dumps(data["events"])
    escribir_texto(path, texto + "}\n")


def controlador():
    estados = [
        {"name": "Moverse", "loop": True, "blend": {"parameter": "Velocidad", "motions": [
            {"clip": "psicopata_quieto", "threshold": QUIETO},
            {"clip": "psicopata_caminar", "threshold": CAMINAR},
            {"clip": "psicopata_correr", "threshold": CORRER}]}},
        {"name": "Parado", "clip": "psicopata_buscar"},
        {"name": "Atacar", "clip": "psicopata_atacar"},
        {"name": "Levantarse", "clip": "psicopata_levantarse"},
    ]
    por_estado = [("Moverse", 0, 0.25), ("Parado", 1, 0.3), ("Atacar", 2, 0.1)]
    transiciones = []
    # From each of the three states to the others as "Estado" changes (not from "any": standing up runs
    # to its end whatever "Estado" says, unless it is an attack).
    for desde, _, _ in por_estado:
        for hacia, valor, fundido in por_estado:
            if hacia != desde:
                transiciones.append({"from": desde, "to": hacia, "duration": fundido, "conditions": [
                    {"parameter": "Estado", "mode": "Equals", "threshold": valor}]})
    transiciones.append({"from": "Levantarse", "to": "Atacar", "duration": 0.1, "conditions": [
        {"parameter": "Estado", "mode": "Equals", "threshold": 2}]})
    transiciones.append({"from": "Levantarse", "to": "Moverse", "exitTime": 1, "duration": 0.25})
    escribir_json(ROOT / "assets/animation/controllers/Psicopata.json", {
        "parameters": [{"name": "Estado", "type": "int", "default": 0},
                       {"name": "Velocidad", "type": "float", "default": 0}],
        "defaultState": "Moverse", "states": estados, "transitions": transiciones})


def main():
    (ROOT / "assets/prefabs").mkdir(parents=True, exist_ok=True)
    escribir_json(ROOT / "assets/prefabs/CuerpoPsicopata.json", prefab())
    clip("psicopata_quieto", LARGO_QUIETO, quieto, True, por_segundo=6)
    clip("psicopata_caminar", LARGO_CAMINAR, caminar, True)
    clip("psicopata_correr", LARGO_CORRER, correr, True, por_segundo=16)
    clip("psicopata_buscar", LARGO_BUSCAR, buscar, True, por_segundo=10)
    # The knife's strike: the swing's sound on the animator's own object.
    clip("psicopata_atacar", LARGO_ATACAR, atacar, False,
         [{"time": GOLPE, "function": "reproducir_audio", "int": 0}])
    clip("psicopata_levantarse", LARGO_LEVANTARSE, levantarse, False)
    controlador()


if __name__ == "__main__":
    main()
