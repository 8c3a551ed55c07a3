"""The household's cast: the grandfather, the old woman, the mother, the armed man and the ghost girl, each
one skinned figure on the pursuer's skeleton (tools/modelos/psicopata.py), so its bones, its ragdoll and
its clips serve them all. What sets one apart is its clothes, its hair and its colours; the girl is the
same figure made small by her body's scale in the scene.

Run by tools/modelos/modelos.py, which writes assets/models/<name>.glb for every entry of FAMILIA."""

import psicopata as esq
from psicopata import Parte, elipsoide, liso, mezcla, tubo


def materiales(piel, arriba, abajo, pies, pelo, extra=None, brillo=None):
    """name: colour, metallic, roughness, emission. `brillo` is a faint glow of the skin and the clothes."""
    m = {
        "Piel": (piel, 0.0, 0.75, brillo),
        "Ropa": (arriba, 0.0, 0.92, brillo),
        "Abajo": (abajo, 0.0, 0.9, brillo),
        "Pies": (pies, 0.05, 0.6, None),
        "Pelo": (pelo, 0.0, 0.9, None),
        "Ojos": ((0.9, 0.88, 0.8, 1), 0.0, 0.2, (0.5, 0.48, 0.4)),
    }
    m.update(extra or {})
    return m


# Each member: its materials and its cut. `falda` is how low a dress's hem hangs (None: trousers under a
# short top), `pelo` the hairstyle, `delantal` an apron over the dress.
FAMILIA = {
    # Striped blue-grey pyjamas, slippers, thin white hair round a bald crown.
    "abuelo": dict(mat=materiales((0.68, 0.56, 0.5, 1), (0.42, 0.47, 0.56, 1), (0.38, 0.42, 0.5, 1),
                                  (0.28, 0.17, 0.1, 1), (0.78, 0.77, 0.74, 1)),
                   falda=None, pelo="calvo", delantal=False, bajo_camisa=0.86),
    # A long dark dress, a pale apron, grey hair in a bun.
    "abuela": dict(mat=materiales((0.66, 0.55, 0.5, 1), (0.24, 0.16, 0.2, 1), (0.22, 0.2, 0.22, 1),
                                  (0.06, 0.05, 0.05, 1), (0.62, 0.62, 0.62, 1),
                                  extra={"Delantal": ((0.78, 0.75, 0.66, 1), 0.0, 0.95, None)}),
                   falda=0.28, pelo="moño", delantal=True, bajo_camisa=None),
    # A grey-green house dress to below the knee, dark hair down to the shoulders.
    "madre": dict(mat=materiales((0.64, 0.52, 0.45, 1), (0.26, 0.32, 0.28, 1), (0.5, 0.42, 0.38, 1),
                                 (0.1, 0.07, 0.06, 1), (0.12, 0.08, 0.06, 1)),
                  falda=0.45, pelo="largo", delantal=False, bajo_camisa=None),
    # A worn olive jacket, dark trousers and boots, cropped hair; the long gun is his body's prop.
    "armado": dict(mat=materiales((0.58, 0.45, 0.38, 1), (0.25, 0.27, 0.17, 1), (0.12, 0.12, 0.13, 1),
                                  (0.07, 0.055, 0.045, 1), (0.08, 0.07, 0.06, 1)),
                   falda=None, pelo="corto", delantal=False, bajo_camisa=0.64),
    # A pale nightdress to the ankles, bare feet, long black hair; skin and dress glow faintly.
    "nina": dict(mat=materiales((0.74, 0.76, 0.78, 1), (0.62, 0.64, 0.67, 1), (0.66, 0.67, 0.7, 1),
                                (0.72, 0.74, 0.76, 1), (0.03, 0.03, 0.035, 1), brillo=(0.07, 0.08, 0.1)),
                 falda=0.12, pelo="largo", delantal=False, bajo_camisa=None),
}


def figura(rasgos):
    mats = rasgos["mat"]
    partes = {m: Parte() for m in mats}
    piel, ropa, abajo, pies, pelo = (partes[k] for k in ("Piel", "Ropa", "Abajo", "Pies", "Pelo"))

    def pesos_torso(p, t):
        y = p[1]
        d = mezcla("Pelvis", "Columna", liso((y - 0.98) / 0.16))
        if y > 1.36 and abs(p[0]) > 0.16:
            lado = "Brazo Derecho" if p[0] > 0 else "Brazo Izquierdo"
            w = 0.5 * liso((abs(p[0]) - 0.16) / 0.09) * liso((y - 1.36) / 0.1)
            d = {k: v * (1 - w) for k, v in d.items()}
            d[lado] = w
        return d
    # Slighter than the pursuer's coat: a body in its own clothes.
    torso = [((0, 0.84, 0.0), 0.14, 0.1), ((0, 0.92, 0.0), 0.17, 0.115), ((0, 1.0, 0.0), 0.16, 0.11),
             ((0, 1.08, 0.005), 0.155, 0.11), ((0, 1.18, 0.012), 0.17, 0.12), ((0, 1.28, 0.018), 0.19, 0.13),
             ((0, 1.37, 0.016), 0.205, 0.13), ((0, 1.44, 0.01), 0.215, 0.12), ((0, 1.50, 0.0), 0.2, 0.105),
             ((0, 1.54, -0.005), 0.14, 0.09), ((0, 1.565, -0.005), 0.07, 0.065)]
    tubo(ropa, torso, 16, pesos_torso, tapa_inicio=[0, 0.81, 0])

    def pesos_faldon(p, t):
        s = max(0.0, min(1.0, 0.5 + p[0] / 0.24))
        w = 0.75 * liso((0.95 - p[1]) / 0.35)
        return {"Pelvis": 1 - w, "Pierna Derecha": w * s, "Pierna Izquierda": w * (1 - s)}
    if rasgos["falda"] is not None:
        # The dress falls from the waist and flares towards its hem.
        bajo = rasgos["falda"]
        n = 6
        falda = []
        for k in range(n + 1):
            f = k / n
            y = 0.98 + (bajo - 0.98) * f
            falda.append(((0, y, 0.0), 0.17 + 0.1 * f, 0.12 + 0.08 * f))
        tubo(ropa, falda, 18, pesos_faldon)
    elif rasgos["bajo_camisa"]:
        # A jacket's or a pyjama top's hem over the hips.
        bajo = rasgos["bajo_camisa"]
        tubo(ropa, [((0, 0.96, 0.0), 0.175, 0.12), ((0, (0.96 + bajo) / 2, 0.0), 0.19, 0.135),
                    ((0, bajo, 0.0), 0.195, 0.14)], 16, pesos_faldon)
    if rasgos["delantal"]:
        # The apron: a flat panel over the front, from the chest to the knees.
        delantal = [((0, 1.30, 0.125), 0.12, 0.012), ((0, 1.12, 0.12), 0.13, 0.012), ((0, 0.96, 0.13), 0.16, 0.014),
                    ((0, 0.75, 0.18), 0.19, 0.014), ((0, 0.52, 0.22), 0.21, 0.014)]
        tubo(partes["Delantal"], delantal, 12, lambda p, t: pesos_torso(p, t) if p[1] > 0.95 else pesos_faldon(p, t))

    # The neck and the head, smaller and finer than the pursuer's; a nose, the eyes, the ears.
    tubo(piel, [((0, 1.52, -0.005), 0.055, 0.055), ((0, 1.58, 0.0), 0.052, 0.052), ((0, 1.63, 0.005), 0.054, 0.056)],
         10, lambda p, t: mezcla("Columna", "Cabeza", liso((p[1] - 1.55) / 0.06)))
    cabeza = {"Cabeza": 1.0}
    perfil = [(1.605, 0.045, 0.045, 0.03), (1.625, 0.066, 0.075, 0.02), (1.66, 0.074, 0.09, 0.012),
              (1.70, 0.078, 0.097, 0.006), (1.74, 0.082, 0.1, 0.002), (1.78, 0.084, 0.098, 0.0),
              (1.815, 0.078, 0.09, -0.004), (1.84, 0.062, 0.072, -0.008), (1.855, 0.034, 0.042, -0.01)]
    tubo(piel, [((0, y, z), rx, rz) for y, rx, rz, z in perfil], 14, lambda p, t: cabeza,
         tapa_inicio=[0, 1.598, 0.025], tapa_fin=[0, 1.862, -0.01])
    tubo(piel, [((0, 1.725, 0.096), 0.01, 0.009), ((0, 1.705, 0.112), 0.014, 0.013), ((0, 1.695, 0.106), 0.013, 0.01)],
         6, lambda p, t: cabeza, tapa_inicio=[0, 1.73, 0.092], tapa_fin=[0, 1.69, 0.1], ref=(1, 0, 0))
    for lado in (-1, 1):
        elipsoide(partes["Ojos"], [lado * 0.033, 1.737, 0.087], [0.014, 0.009, 0.009], lambda p, t: cabeza, 8, 6)
        elipsoide(piel, [lado * 0.082, 1.725, -0.005], [0.012, 0.026, 0.018], lambda p, t: cabeza, 6, 4)

    estilo = rasgos["pelo"]
    if estilo == "calvo":
        # A fringe of thin hair round the back and the sides; the crown bare.
        tubo(pelo, [((0, 1.70, -0.02), 0.086, 0.1), ((0, 1.745, -0.025), 0.09, 0.1), ((0, 1.78, -0.03), 0.088, 0.095)],
             14, lambda p, t: cabeza)
    else:
        cuero = [((0, 1.745, -0.012), 0.087, 0.104), ((0, 1.785, -0.01), 0.088, 0.103), ((0, 1.82, -0.012), 0.083, 0.095),
                 ((0, 1.848, -0.014), 0.066, 0.077)]
        tubo(pelo, cuero, 14, lambda p, t: cabeza, tapa_fin=[0, 1.868, -0.012])
    if estilo == "moño":
        elipsoide(pelo, [0, 1.83, -0.1], [0.05, 0.045, 0.045], lambda p, t: cabeza, 10, 8)
    if estilo == "largo":
        # Hair down the back, hanging from the crown past the shoulders; it follows the head, then the back.
        largo = [((0, 1.80, -0.04), 0.095, 0.075), ((0, 1.70, -0.085), 0.11, 0.06), ((0, 1.58, -0.1), 0.12, 0.05),
                 ((0, 1.45, -0.12), 0.13, 0.04), ((0, 1.32, -0.135), 0.12, 0.03), ((0, 1.22, -0.14), 0.09, 0.02)]
        tubo(pelo, largo, 12, lambda p, t: mezcla("Cabeza", "Columna", liso((1.62 - p[1]) / 0.12)),
             tapa_fin=[0, 1.2, -0.14])
        # Locks either side of the face.
        for lado in (-1, 1):
            tubo(pelo, [((lado * 0.08, 1.78, 0.02), 0.02, 0.03), ((lado * 0.09, 1.68, 0.02), 0.022, 0.03),
                        ((lado * 0.095, 1.56, -0.01), 0.02, 0.025)], 8,
                 lambda p, t: mezcla("Cabeza", "Columna", liso((1.62 - p[1]) / 0.12)), tapa_fin=[lado * 0.095, 1.54, -0.01])

    # Sleeves to the wrist, open hands.
    for lado, nombre in ((-1, "Izquierdo"), (1, "Derecho")):
        brazo, codo = "Brazo " + nombre, "Codo " + nombre

        def pesos_brazo(p, t, brazo=brazo, codo=codo):
            y = p[1]
            if y > 1.42:
                return mezcla(brazo, "Columna", liso((y - 1.42) / 0.1) * 0.6)
            return mezcla(brazo, codo, liso((1.25 - y) / 0.11))
        x = lambda d: lado * d  # noqa: E731
        manga = [((x(0.195), 1.47, 0.0), 0.055, 0.06), ((x(0.235), 1.45, 0.0), 0.062, 0.065),
                 ((x(0.255), 1.38, 0.0), 0.056, 0.058), ((x(0.262), 1.29, 0.005), 0.05, 0.052),
                 ((x(0.268), 1.20, 0.01), 0.045, 0.047), ((x(0.274), 1.11, 0.02), 0.042, 0.043),
                 ((x(0.28), 1.01, 0.03), 0.039, 0.039), ((x(0.283), 0.95, 0.034), 0.04, 0.04)]
        tubo(ropa, manga, 10, pesos_brazo)
        mano = lambda p, t, codo=codo: {codo: 1.0}  # noqa: E731
        tubo(piel, [((x(0.284), 0.955, 0.035), 0.022, 0.032), ((x(0.288), 0.90, 0.04), 0.02, 0.045),
                    ((x(0.288), 0.85, 0.045), 0.018, 0.043), ((x(0.283), 0.80, 0.052), 0.014, 0.035),
                    ((x(0.277), 0.775, 0.06), 0.012, 0.026)], 8, mano, tapa_fin=[x(0.275), 0.765, 0.063])

    # Legs: trousers, or stockings and bare shins under a dress; shoes, slippers or bare feet.
    for lado, nombre in ((-1, "Izquierda"), (1, "Derecha")):
        pierna, rodilla = "Pierna " + nombre, "Rodilla " + nombre

        def pesos_pierna(p, t, pierna=pierna, rodilla=rodilla):
            y = p[1]
            if y > 0.86:
                return mezcla(pierna, "Pelvis", liso((y - 0.86) / 0.1) * 0.5)
            return mezcla(pierna, rodilla, liso((0.57 - y) / 0.13))
        x = lambda d: lado * d  # noqa: E731
        delgada = rasgos["falda"] is not None
        k = 0.8 if delgada else 1.0
        pernera = [((x(0.1), 0.98, 0.0), 0.095 * k, 0.1 * k), ((x(0.106), 0.88, 0.0), 0.09 * k, 0.095 * k),
                   ((x(0.11), 0.76, 0.004), 0.08 * k, 0.085 * k), ((x(0.114), 0.64, 0.006), 0.068 * k, 0.073 * k),
                   ((x(0.118), 0.52, 0.01), 0.058 * k, 0.062 * k), ((x(0.12), 0.42, 0.0), 0.058 * k, 0.064 * k),
                   ((x(0.122), 0.32, -0.008), 0.052 * k, 0.058 * k), ((x(0.123), 0.22, -0.004), 0.045 * k, 0.048 * k),
                   ((x(0.124), 0.12, 0.0), 0.043 * k, 0.045 * k)]
        tubo(abajo, pernera, 10, pesos_pierna)
        pie_p = lambda p, t, rodilla=rodilla: {rodilla: 1.0}  # noqa: E731
        pie = [((x(0.124), 0.05, -0.07), 0.04, 0.036), ((x(0.124), 0.055, -0.04), 0.05, 0.048),
               ((x(0.126), 0.052, 0.03), 0.052, 0.044), ((x(0.128), 0.045, 0.09), 0.05, 0.036),
               ((x(0.13), 0.04, 0.15), 0.04, 0.03), ((x(0.13), 0.035, 0.175), 0.03, 0.022)]
        tubo(pies, pie, 10, pie_p, tapa_inicio=[x(0.124), 0.045, -0.08], tapa_fin=[x(0.13), 0.033, 0.185],
             ref=(1, 0, 0))
        tubo(pies, [((x(0.124), 0.012, -0.075), 0.042, 0.012), ((x(0.128), 0.012, 0.05), 0.055, 0.012),
                    ((x(0.13), 0.012, 0.18), 0.036, 0.012)], 8, pie_p, tapa_inicio=[x(0.124), 0.012, -0.087],
             tapa_fin=[x(0.13), 0.012, 0.19], ref=(1, 0, 0))
    return partes


HUESOS = esq.HUESOS
