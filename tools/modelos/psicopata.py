"""The pursuer's body: its skeleton, the skinned figure drawn on it and the poses its clips are made of.

Everything here is in the engine's own space (metres, +Y up, +Z the way the figure faces, +X its right,
left-handed), measured from the body's root at the floor between its feet; the glTF writer mirrors X on
the way out, as the loader mirrors it back. The skeleton is the body prefab's bones: the seven ragdoll
bones stand flat under the root at the middle of their colliders, and four joints below them (elbows and
knees) bend the limbs without bodies of their own, following their bone when it falls.

The clips never turn a bone about its own middle: each pose is a tree of turns about real joints (hips,
waist, neck, shoulders, elbows, knees) worked out here and written as where each bone object ends up."""

import math

# name, parent object (None: the body's root), position under that parent at rest.
HUESOS = [
    ("Pelvis", None, (0.0, 0.95, 0.0)),
    ("Columna", None, (0.0, 1.30, 0.0)),
    ("Cabeza", None, (0.0, 1.72, 0.0)),
    ("Brazo Izquierdo", None, (-0.30, 1.25, 0.0)),
    ("Brazo Derecho", None, (0.30, 1.25, 0.0)),
    ("Pierna Izquierda", None, (-0.12, 0.42, 0.0)),
    ("Pierna Derecha", None, (0.12, 0.42, 0.0)),
    ("Codo Izquierdo", "Brazo Izquierdo", (0.03, -0.06, 0.0)),
    ("Codo Derecho", "Brazo Derecho", (-0.03, -0.06, 0.0)),
    ("Rodilla Izquierda", "Pierna Izquierda", (0.0, 0.08, 0.0)),
    ("Rodilla Derecha", "Pierna Derecha", (0.0, 0.08, 0.0)),
]
PADRE = {n: p for n, p, _ in HUESOS}

# Where each bone turns (root space): the pelvis about its middle, the rest about the joint above them.
PIVOTES = {
    "Pelvis": (0.0, 0.95, 0.0),
    "Columna": (0.0, 1.05, 0.0),
    "Cabeza": (0.0, 1.58, 0.0),
    "Brazo Izquierdo": (-0.25, 1.47, 0.0),
    "Brazo Derecho": (0.25, 1.47, 0.0),
    "Pierna Izquierda": (-0.11, 0.90, 0.0),
    "Pierna Derecha": (0.11, 0.90, 0.0),
    "Codo Izquierdo": (-0.27, 1.19, 0.0),
    "Codo Derecho": (0.27, 1.19, 0.0),
    "Rodilla Izquierda": (-0.12, 0.50, 0.0),
    "Rodilla Derecha": (0.12, 0.50, 0.0),
}
# The tree the poses are made in (which joint carries which).
ARBOL = {"Pelvis": None, "Columna": "Pelvis", "Cabeza": "Columna", "Brazo Izquierdo": "Columna",
         "Brazo Derecho": "Columna", "Codo Izquierdo": "Brazo Izquierdo", "Codo Derecho": "Brazo Derecho",
         "Pierna Izquierda": "Pelvis", "Pierna Derecha": "Pelvis", "Rodilla Izquierda": "Pierna Izquierda",
         "Rodilla Derecha": "Pierna Derecha"}
NOMBRES = [n for n, _, _ in HUESOS]


# ---- small linear algebra -------------------------------------------------------------------------

def add(a, b): return [x + y for x, y in zip(a, b)]
def sub(a, b): return [x - y for x, y in zip(a, b)]
def mul(a, s): return [x * s for x in a]
def dot(a, b): return sum(x * y for x, y in zip(a, b))
def cross(a, b): return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def norm(a):
    ln = math.sqrt(dot(a, a))
    return [x / ln for x in a] if ln > 1e-12 else [0.0, 0.0, 0.0]


def mat_mul(a, b): return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
def mat_vec(m, v): return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]
def transpose(m): return [[m[j][i] for j in range(3)] for i in range(3)]


def rot_x(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def rot_y(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def rot_z(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def euler(x=0.0, y=0.0, z=0.0):
    """The engine's Euler angles: Z first, then X, then Y."""
    return mat_mul(rot_y(y), mat_mul(rot_x(x), rot_z(z)))


def to_euler(m):
    """Back to the engine's Euler degrees (the inverse of `euler`)."""
    x = math.degrees(math.asin(max(-1.0, min(1.0, -m[1][2]))))
    if abs(m[1][2]) < 0.9999:
        y = math.degrees(math.atan2(m[0][2], m[2][2]))
        z = math.degrees(math.atan2(m[1][0], m[1][1]))
    else:
        y, z = math.degrees(math.atan2(-m[2][0], m[0][0])), 0.0
    return [x, y, z]


# ---- poses ----------------------------------------------------------------------------------------

def posar(giros, raiz=(0.0, 0.0, 0.0)):
    """Each bone object's local position and rotation (a matrix) for a pose: `giros` maps joints to their
    turn (a matrix, about the joint, in its parent's frame), `raiz` moves the pelvis and all it carries."""
    mundo = {}

    def de(n):
        if n in mundo:
            return mundo[n]
        r = giros.get(n, IDENTIDAD)
        p = list(PIVOTES[n])
        padre = ARBOL[n]
        if padre is None:
            rp, tp = IDENTIDAD, list(raiz)
        else:
            rp, tp = de(padre)
        # x -> parent(p + r (x - p)) = rp r x + rp (p - r p) + tp
        rot = mat_mul(rp, r)
        t = add(mat_vec(rp, sub(p, mat_vec(r, p))), tp)
        mundo[n] = (rot, t)
        return mundo[n]

    reposo = {n: list(pos) for n, _, pos in HUESOS}
    salida = {}
    for n in NOMBRES:
        rot, t = de(n)
        padre_obj = PADRE[n]
        if padre_obj is None:
            salida[n] = (add(mat_vec(rot, reposo[n]), t), rot)
        else:
            # A joint under its bone: only its turn relative to the bone; it stays where it is on it.
            rb, _ = de(padre_obj)
            salida[n] = (reposo[n], mat_mul(transpose(rb), rot))
    return salida


IDENTIDAD = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]


# ---- the figure -----------------------------------------------------------------------------------

class Parte:
    """The triangles of one material, with up to four bones a vertex."""

    def __init__(self):
        self.pos, self.nrm, self.uv, self.idx, self.pesos = [], [], [], [], []

    def cerrar_normales(self, desde_v, desde_i):
        acc = [[0.0, 0.0, 0.0] for _ in range(len(self.pos) - desde_v)]
        for t in range(desde_i, len(self.idx), 3):
            a, b, c = self.idx[t:t + 3]
            n = cross(sub(self.pos[b], self.pos[a]), sub(self.pos[c], self.pos[a]))
            for v in (a, b, c):
                acc[v - desde_v] = add(acc[v - desde_v], n)
        self.nrm += [norm(n) if dot(n, n) > 0 else [0.0, 1.0, 0.0] for n in acc]


def pesos_de(d):
    """At most four bones, largest first, summing to one."""
    items = sorted(((w, NOMBRES.index(b)) for b, w in d.items() if w > 1e-4), reverse=True)[:4]
    total = sum(w for w, _ in items)
    items = [(w / total, j) for w, j in items]
    while len(items) < 4:
        items.append((0.0, 0))
    return [j for _, j in items], [w for w, _ in items]


def tubo(parte, anillos, lados, pesos, tapa_inicio=None, tapa_fin=None, ref=(1.0, 0.0, 0.0)):
    """A loft through `anillos` (centre, radius along `ref`, radius across it); `pesos(punto, t)` gives a
    vertex its bones. The tube's triangles face away from its axis; a cap closes an end at a point."""
    v0, i0 = len(parte.pos), len(parte.idx)
    n = len(anillos)
    centros = [list(c) for c, _, _ in anillos]
    for i, (c, ru, rv) in enumerate(anillos):
        eje = norm(sub(centros[min(i + 1, n - 1)], centros[max(i - 1, 0)]))
        u = norm(sub(list(ref), mul(eje, dot(ref, eje))))
        v = cross(eje, u)
        for k in range(lados):
            a = 2 * math.pi * k / lados
            p = add(c, add(mul(u, ru * math.cos(a)), mul(v, rv * math.sin(a))))
            parte.pos.append(p)
            parte.uv.append([k / lados, i / max(n - 1, 1)])
            parte.pesos.append(pesos_de(pesos(p, i / max(n - 1, 1))))

    def tri(a, b, c, fuera):
        nrm = cross(sub(parte.pos[b], parte.pos[a]), sub(parte.pos[c], parte.pos[a]))
        if dot(nrm, fuera) < 0:
            b, c = c, b
        parte.idx.extend([a, b, c])

    for i in range(n - 1):
        for k in range(lados):
            a, b = v0 + i * lados + k, v0 + i * lados + (k + 1) % lados
            c, d = a + lados, b + lados
            medio = mul(add(centros[i], centros[i + 1]), 0.5)
            fuera = sub(mul(add(parte.pos[a], parte.pos[d]), 0.5), medio)
            tri(a, b, d, fuera)
            tri(a, d, c, fuera)
    for tapa, i, otro in ((tapa_inicio, 0, 1), (tapa_fin, n - 1, n - 2)):
        if tapa is None:
            continue
        centro = len(parte.pos)
        parte.pos.append(list(tapa))
        parte.uv.append([0.5, 0.5])
        parte.pesos.append(pesos_de(pesos(list(tapa), i / max(n - 1, 1))))
        fuera = sub(centros[i], centros[otro])
        for k in range(lados):
            tri(centro, v0 + i * lados + k, v0 + i * lados + (k + 1) % lados, fuera)
    parte.cerrar_normales(v0, i0)


def elipsoide(parte, centro, radios, pesos, lados=10, pisos=8):
    cx, cy, cz = centro
    rx, ry, rz = radios
    anillos = []
    for j in range(1, pisos):
        th = math.pi * j / pisos
        anillos.append(([cx, cy - ry * math.cos(th), cz], rx * math.sin(th), rz * math.sin(th)))
    tubo(parte, anillos, lados, pesos, tapa_inicio=[cx, cy - ry, cz], tapa_fin=[cx, cy + ry, cz])


def mezcla(a, b, t):
    t = max(0.0, min(1.0, t))
    return {a: 1 - t, b: t} if a != b else {a: 1.0}


def liso(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


MATERIALES = {
    # name: colour, metallic, roughness, emission
    "Piel": ((0.60, 0.47, 0.40, 1), 0.0, 0.75, None),
    "Abrigo": ((0.16, 0.14, 0.12, 1), 0.0, 0.95, None),
    "Pantalon": ((0.14, 0.15, 0.18, 1), 0.0, 0.9, None),
    "Botas": ((0.07, 0.055, 0.045, 1), 0.1, 0.55, None),
    "Pelo": ((0.05, 0.045, 0.04, 1), 0.0, 0.9, None),
    # The eyes catch the torch and the moon: a pale glow of their own.
    "Ojos": ((1.0, 0.95, 0.8, 1), 0.0, 0.2, (0.85, 0.8, 0.55)),
}


def figura():
    partes = {m: Parte() for m in MATERIALES}
    piel, abrigo, pantalon, botas = partes["Piel"], partes["Abrigo"], partes["Pantalon"], partes["Botas"]

    # The torso in a worn coat, from the crotch to the collar; its hem hangs over the thighs.
    def pesos_torso(p, t):
        y = p[1]
        d = mezcla("Pelvis", "Columna", liso((y - 0.98) / 0.16))
        if y > 1.36 and abs(p[0]) > 0.16:
            lado = "Brazo Derecho" if p[0] > 0 else "Brazo Izquierdo"
            w = 0.5 * liso((abs(p[0]) - 0.16) / 0.09) * liso((y - 1.36) / 0.1)
            d = {k: v * (1 - w) for k, v in d.items()}
            d[lado] = w
        return d
    torso = [((0, 0.84, 0.0), 0.15, 0.11), ((0, 0.92, 0.0), 0.185, 0.125), ((0, 1.0, 0.0), 0.18, 0.12),
             ((0, 1.08, 0.005), 0.175, 0.12), ((0, 1.18, 0.012), 0.19, 0.13), ((0, 1.28, 0.018), 0.21, 0.14),
             ((0, 1.37, 0.016), 0.225, 0.14), ((0, 1.44, 0.01), 0.235, 0.13), ((0, 1.50, 0.0), 0.215, 0.115),
             ((0, 1.54, -0.005), 0.15, 0.095), ((0, 1.565, -0.005), 0.075, 0.07)]
    tubo(abrigo, torso, 16, pesos_torso, tapa_inicio=[0, 0.81, 0])

    def pesos_faldon(p, t):
        s = max(0.0, min(1.0, 0.5 + p[0] / 0.24))
        w = 0.7 * liso((0.95 - p[1]) / 0.3)
        return {"Pelvis": 1 - w, "Pierna Derecha": w * s, "Pierna Izquierda": w * (1 - s)}
    faldon = [((0, 0.96, 0.0), 0.19, 0.13), ((0, 0.86, 0.0), 0.205, 0.145), ((0, 0.74, 0.0), 0.215, 0.155),
              ((0, 0.64, -0.005), 0.225, 0.16)]
    tubo(abrigo, faldon, 16, pesos_faldon)

    # The neck and the head: a heavy jaw, a skull a little back of it, a nose; the hair over the crown.
    def pesos_cuello(p, t):
        return mezcla("Columna", "Cabeza", liso((p[1] - 1.55) / 0.06))
    tubo(piel, [((0, 1.52, -0.005), 0.062, 0.062), ((0, 1.58, 0.0), 0.058, 0.058), ((0, 1.63, 0.005), 0.06, 0.062)],
         10, pesos_cuello)
    cabeza = {"Cabeza": 1.0}
    perfil = [(1.605, 0.050, 0.050, 0.035), (1.625, 0.072, 0.082, 0.022), (1.66, 0.080, 0.098, 0.014),
              (1.70, 0.083, 0.105, 0.008), (1.74, 0.087, 0.108, 0.004), (1.78, 0.089, 0.106, 0.0),
              (1.815, 0.083, 0.097, -0.004), (1.84, 0.066, 0.078, -0.008), (1.855, 0.036, 0.045, -0.01)]
    tubo(piel, [((0, y, z), rx, rz) for y, rx, rz, z in perfil], 14, lambda p, t: cabeza,
         tapa_inicio=[0, 1.598, 0.03], tapa_fin=[0, 1.862, -0.01])
    tubo(piel, [((0, 1.725, 0.105), 0.012, 0.01), ((0, 1.70, 0.125), 0.017, 0.016), ((0, 1.69, 0.118), 0.016, 0.012)],
         6, lambda p, t: cabeza, tapa_inicio=[0, 1.73, 0.1], tapa_fin=[0, 1.685, 0.108], ref=(1, 0, 0))
    pelo = [((0, 1.745, -0.012), 0.093, 0.112), ((0, 1.785, -0.01), 0.094, 0.111), ((0, 1.82, -0.012), 0.088, 0.102),
            ((0, 1.848, -0.014), 0.07, 0.082)]
    tubo(partes["Pelo"], pelo, 14, lambda p, t: cabeza, tapa_fin=[0, 1.868, -0.012])
    for lado in (-1, 1):
        elipsoide(partes["Ojos"], [lado * 0.036, 1.737, 0.094], [0.016, 0.011, 0.01], lambda p, t: cabeza, 8, 6)
        # The brow's heavy ridge over each eye.
        tubo(piel, [((lado * 0.012, 1.757, 0.098), 0.008, 0.008), ((lado * 0.036, 1.76, 0.1), 0.012, 0.009),
                    ((lado * 0.062, 1.756, 0.09), 0.008, 0.007)], 6, lambda p, t: cabeza,
             tapa_inicio=[lado * 0.006, 1.757, 0.097], tapa_fin=[lado * 0.07, 1.754, 0.085], ref=(0, 1, 0))
        elipsoide(piel, [lado * 0.088, 1.725, -0.005], [0.014, 0.03, 0.02], lambda p, t: cabeza, 6, 4)

    # Arms in the coat's sleeves, from inside the shoulder to the cuff; bare hands.
    for lado, nombre in ((-1, "Izquierdo"), (1, "Derecho")):
        brazo, codo = "Brazo " + nombre, "Codo " + nombre

        def pesos_brazo(p, t, brazo=brazo, codo=codo):
            y = p[1]
            if y > 1.42:
                return mezcla(brazo, "Columna", liso((y - 1.42) / 0.1) * 0.6)
            return mezcla(brazo, codo, liso((1.25 - y) / 0.11))
        x = lambda d: lado * d  # noqa: E731
        manga = [((x(0.205), 1.47, 0.0), 0.06, 0.065), ((x(0.245), 1.45, 0.0), 0.07, 0.072),
                 ((x(0.262), 1.38, 0.0), 0.064, 0.066), ((x(0.268), 1.29, 0.005), 0.056, 0.058),
                 ((x(0.272), 1.20, 0.01), 0.05, 0.052), ((x(0.277), 1.11, 0.02), 0.047, 0.048),
                 ((x(0.282), 1.01, 0.03), 0.044, 0.044), ((x(0.285), 0.94, 0.035), 0.047, 0.047),
                 ((x(0.286), 0.925, 0.036), 0.044, 0.044)]
        tubo(abrigo, manga, 10, pesos_brazo)
        mano = lambda p, t, codo=codo: {codo: 1.0}  # noqa: E731
        if lado > 0:
            # The right hand closes round the knife's grip.
            tubo(piel, [((x(0.286), 0.95, 0.036), 0.028, 0.036), ((x(0.29), 0.90, 0.036), 0.032, 0.046),
                        ((x(0.29), 0.855, 0.04), 0.036, 0.048), ((x(0.29), 0.825, 0.045), 0.03, 0.04)],
                 8, mano, tapa_fin=[x(0.29), 0.81, 0.045], ref=(1, 0, 0))
            tubo(piel, [((x(0.275), 0.90, 0.07), 0.013, 0.013), ((x(0.27), 0.875, 0.09), 0.012, 0.012),
                        ((x(0.272), 0.86, 0.095), 0.01, 0.01)], 6, mano, tapa_fin=[x(0.274), 0.85, 0.095])
        else:
            # The left hangs open, fingers a little curled.
            tubo(piel, [((x(0.286), 0.95, 0.036), 0.024, 0.036), ((x(0.29), 0.89, 0.04), 0.022, 0.05),
                        ((x(0.29), 0.84, 0.045), 0.02, 0.048), ((x(0.285), 0.79, 0.055), 0.016, 0.04),
                        ((x(0.278), 0.765, 0.065), 0.013, 0.03)], 8, mano, tapa_fin=[x(0.276), 0.755, 0.068])
            tubo(piel, [((x(0.27), 0.90, 0.07), 0.011, 0.011), ((x(0.262), 0.865, 0.088), 0.01, 0.01)], 6, mano,
                 tapa_fin=[x(0.26), 0.85, 0.092])

    # Legs in trousers, from inside the coat down into the boots.
    for lado, nombre in ((-1, "Izquierda"), (1, "Derecha")):
        pierna, rodilla = "Pierna " + nombre, "Rodilla " + nombre

        def pesos_pierna(p, t, pierna=pierna, rodilla=rodilla):
            y = p[1]
            if y > 0.86:
                return mezcla(pierna, "Pelvis", liso((y - 0.86) / 0.1) * 0.5)
            return mezcla(pierna, rodilla, liso((0.57 - y) / 0.13))
        x = lambda d: lado * d  # noqa: E731
        pernera = [((x(0.1), 0.98, 0.0), 0.1, 0.105), ((x(0.108), 0.88, 0.0), 0.095, 0.1),
                   ((x(0.112), 0.76, 0.004), 0.085, 0.09), ((x(0.116), 0.64, 0.006), 0.073, 0.078),
                   ((x(0.12), 0.52, 0.01), 0.064, 0.068), ((x(0.122), 0.42, 0.0), 0.065, 0.072),
                   ((x(0.124), 0.32, -0.008), 0.06, 0.066), ((x(0.125), 0.22, -0.004), 0.055, 0.058),
                   ((x(0.125), 0.16, 0.0), 0.058, 0.06)]
        tubo(pantalon, pernera, 10, pesos_pierna)
        bota = lambda p, t, rodilla=rodilla: {rodilla: 1.0}  # noqa: E731
        tubo(botas, [((x(0.125), 0.2, -0.005), 0.06, 0.062), ((x(0.125), 0.12, -0.005), 0.058, 0.06),
                     ((x(0.125), 0.06, 0.0), 0.058, 0.065)], 10, bota)
        pie = [((x(0.125), 0.055, -0.075), 0.045, 0.04), ((x(0.125), 0.06, -0.045), 0.058, 0.055),
               ((x(0.127), 0.058, 0.03), 0.06, 0.05), ((x(0.13), 0.05, 0.1), 0.058, 0.042),
               ((x(0.132), 0.045, 0.16), 0.048, 0.035), ((x(0.132), 0.04, 0.19), 0.035, 0.027)]
        tubo(botas, pie, 10, bota, tapa_inicio=[x(0.125), 0.05, -0.085], tapa_fin=[x(0.132), 0.038, 0.2],
             ref=(1, 0, 0))
        # The sole, flat on the floor.
        tubo(botas, [((x(0.125), 0.012, -0.08), 0.048, 0.012), ((x(0.13), 0.012, 0.05), 0.062, 0.012),
                     ((x(0.133), 0.012, 0.2), 0.04, 0.012)], 8, bota, tapa_inicio=[x(0.125), 0.012, -0.092],
             tapa_fin=[x(0.133), 0.012, 0.212], ref=(1, 0, 0))
    return partes


def reposo_de(nombre):
    """A bone's place at rest in the root's space."""
    for n, padre, pos in HUESOS:
        if n == nombre:
            return add(reposo_de(padre), pos) if padre else list(pos)
    raise KeyError(nombre)
