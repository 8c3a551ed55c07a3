#!/usr/bin/env python3
"""Small flat icons for the house HUD, the eyelids, the blood over the screen and the code note, written as
PNG into assets/textures.

Run from the repository root: python3 tools/escenas/iconos.py
"""
import math
import struct
import zlib
from pathlib import Path

N = 64


def png(path, pixels):
    """pixels: rows from the top, each a list of (r, g, b, a)."""
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    w, h = len(pixels[0]), len(pixels)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    tmp = path.with_suffix(".tmp")
    tmp.write_bytes(data)
    tmp.replace(path)


def icon(shape):
    """shape(x, y) -> coverage 0..1 in a [-1, 1] square; white on transparent."""
    rows = []
    for j in range(N):
        row = []
        for i in range(N):
            x = (i + 0.5) / N * 2 - 1
            y = 1 - (j + 0.5) / N * 2
            a = max(0.0, min(1.0, shape(x, y)))
            row.append((255, 255, 255, int(a * 255)))
        rows.append(row)
    return rows


def box(x, y, cx, cy, hw, hh):
    return abs(x - cx) <= hw and abs(y - cy) <= hh


def rotated(x, y, deg):
    r = math.radians(deg)
    return x * math.cos(r) + y * math.sin(r), -x * math.sin(r) + y * math.cos(r)


def mano(x, y):  # open palm: a block and four fingers and a thumb
    if box(x, y, 0, -0.25, 0.42, 0.4):
        return 1
    for k, fx in enumerate((-0.33, -0.11, 0.11, 0.33)):
        if box(x, y, fx, 0.35 - (0.08 if k in (0, 3) else 0), 0.08, 0.3):
            return 1
    tx, ty = rotated(x + 0.55, y + 0.05, 35)
    return 1 if box(tx, ty, 0, 0, 0.09, 0.25) else 0


def martillo(x, y):
    rx, ry = rotated(x, y, -35)
    return 1 if box(rx, ry, 0, -0.15, 0.08, 0.7) or box(rx, ry, 0, 0.55, 0.42, 0.15) else 0


def tijera(x, y):
    for deg in (30, -30):
        rx, ry = rotated(x, y, deg)
        if box(rx, ry, 0, 0.25, 0.06, 0.6):
            return 1
    for cx in (-0.3, 0.3):
        d = math.hypot(x - cx, y + 0.55)
        if 0.12 <= d <= 0.22:
            return 1
    return 0


def mira(x, y):
    d = math.hypot(x, y)
    if 0.55 <= d <= 0.68 or d <= 0.1:
        return 1
    return 1 if (box(x, y, 0, 0, 0.04, 0.9) or box(x, y, 0, 0, 0.9, 0.04)) and d >= 0.3 else 0


def parado(x, y):  # standing figure
    return 1 if math.hypot(x, y - 0.62) <= 0.2 or box(x, y, 0, 0.05, 0.18, 0.35) or \
        box(x, y, -0.1, -0.6, 0.07, 0.3) or box(x, y, 0.1, -0.6, 0.07, 0.3) else 0


def agachado(x, y):  # crouched figure
    return 1 if math.hypot(x - 0.1, y + 0.05) <= 0.2 or box(x, y, -0.15, -0.35, 0.3, 0.17) or \
        box(x, y, -0.35, -0.7, 0.08, 0.2) or box(x, y, 0.1, -0.7, 0.2, 0.07) else 0


def suave(shape, n=4):
    """shape sampled n x n times a pixel: soft edges for the icons drawn from strokes."""
    d = 1.0 / N

    def f(x, y):
        return sum(shape(x + (i + 0.5 - n / 2) * d * 2 / n, y + (j + 0.5 - n / 2) * d * 2 / n)
                   for i in range(n) for j in range(n)) / (n * n)
    return f


def trazo(x, y, ax, ay, bx, by, r):
    """Within r of the segment a-b."""
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(x - ax - t * vx, y - ay - t * vy) <= r


def carga(x, y):  # the open hand with a thing held in front of it
    if box(x, y, 0.38, -0.42, 0.34, 0.34):  # the thing
        return 1
    if box(x, y, 0.38, -0.42, 0.46, 0.46):  # a clear rim round it, so it reads as in front
        return 0
    return mano(x / 0.85 + 0.2, y / 0.85 - 0.12)


def _curva(t):
    """The flight of the throw icon: a quadratic curve up and forward."""
    (ax, ay), (cx, cy), (bx, by) = (-0.62, -0.5), (-0.35, 0.75), (0.42, 0.42)
    return ((1 - t) ** 2 * ax + 2 * (1 - t) * t * cx + t * t * bx,
            (1 - t) ** 2 * ay + 2 * (1 - t) * t * cy + t * t * by)


_VUELO = [_curva(i / 24) for i in range(25)]


def arrojar(x, y):  # a ball leaving along a curve that ends in an arrow head
    if math.hypot(x + 0.62, y + 0.62) <= 0.2:
        return 1
    if any(trazo(x, y, *_VUELO[i], *_VUELO[i + 1], 0.08) for i in range(20)):
        return 1
    (ex, ey), (px, py) = _VUELO[-1], _VUELO[-6]
    tx, ty = ex - px, ey - py
    n = math.hypot(tx, ty)
    tx, ty = tx / n, ty / n
    # The head: a triangle from just behind the curve's end to a tip past it.
    qx, qy = x - (ex - 0.2 * tx), y - (ey - 0.2 * ty)
    along = qx * tx + qy * ty
    across = -qx * ty + qy * tx
    return 1 if 0 <= along <= 0.45 and abs(across) <= 0.3 * (1 - along / 0.45) else 0


def pausa(x, y):  # two bars
    return 1 if box(x, y, -0.28, 0, 0.14, 0.55) or box(x, y, 0.28, 0, 0.14, 0.55) else 0


def foto(x, y):  # a camera: its body, the lens cut out of it, and the flash on top
    cuerpo = box(x, y, 0, -0.1, 0.8, 0.5)
    visor = box(x, y, -0.35, 0.48, 0.22, 0.12)
    r = math.hypot(x, y + 0.1)
    lente = 1.0 if r < 0.34 else 0.0
    anillo = 1.0 if r < 0.2 else 0.0
    return max(visor, min(cuerpo, 1 - lente + anillo))


def punto(x, y):
    return 1 if math.hypot(x, y) <= 0.35 else 0


# ---- the eyelids ----------------------------------------------------------------------------------
# Each lid is drawn over 0.75 of the screen's height from its edge, so that closed the two overlap by
# half of that past the middle. Opaque down to its rim, then a soft edge; the rim curves, so the lids
# meet at the eye's corners first and part widest in the middle.
PARPADO = 128


def parpado(superior):
    rows = []
    for j in range(PARPADO):
        t = (j + 0.5) / PARPADO  # 0 at the lid's outer edge (the screen's top for the upper lid)
        if not superior:
            t = 1 - t
        row = []
        for i in range(PARPADO):
            x = (i + 0.5) / PARPADO * 2 - 1
            borde = 0.75 + 0.12 * x * x  # where the opaque part ends
            blando = 0.13                # how far the soft edge runs past it
            k = max(0.0, min(1.0, (t - borde) / blando))
            a = 1 - k * k * (3 - 2 * k)
            row.append((255, 255, 255, int(round(a * 255))))
        rows.append(row)
    return rows


# ---- the blood over the screen ----------------------------------------------------------------------
# White on transparent (the image's colour dyes it): thick at the edges and corners, running down from
# the top in drips of their own lengths, clear in the middle so the room stays in sight.
SANGRE_W, SANGRE_H = 384, 216


def sangre():
    import random
    rnd = random.Random(1702)
    # Drips: where, how wide at the top, how far down, each ending in a rounder drop.
    gotas = [(rnd.uniform(0, 1), rnd.uniform(0.003, 0.009), rnd.uniform(0.08, 0.42)) for _ in range(34)]
    rows = []
    for j in range(SANGRE_H):
        v = (j + 0.5) / SANGRE_H  # 0 at the top
        row = []
        for i in range(SANGRE_W):
            u = (i + 0.5) / SANGRE_W
            dx, dy = (u - 0.5) * 2, (v - 0.5) * 2
            borde = max(0.0, min(1.0, (math.hypot(dx * 0.9, dy) - 0.72) / 0.5))
            a = borde * borde * (3 - 2 * borde)
            # A wet band along the top the drips run from.
            a = max(a, 0.8 * max(0.0, 1 - v / 0.07))
            for cx, ancho, largo in gotas:
                if v > largo + 0.03:
                    continue
                w = ancho * (1.0 - 0.5 * v / largo)
                gota = math.hypot((u - cx) / (ancho * 1.6), (v - largo) / (ancho * 1.6 * SANGRE_W / SANGRE_H))
                dentro = max(0.0, 1 - abs(u - cx) / w) if v <= largo else 0.0
                a = max(a, 0.75 * min(1.0, dentro * 2.5), 0.75 * max(0.0, min(1.0, (1 - gota) * 3)))
            row.append((255, 255, 255, int(round(max(0.0, min(1.0, a)) * 255))))
        rows.append(row)
    return rows


# ---- the code note ---------------------------------------------------------------------------------
# The safe's code written in ink on the note, stroke by stroke like a hand would, on a 3:2 sheet.
CODIGO = "2759"
PAPEL_W, PAPEL_H = 192, 128

# Each digit as strokes in a 0..1 box (x right, y up).
TRAZOS = {
    "0": [(0.5, 1, 0.05, 0.5), (0.05, 0.5, 0.5, 0), (0.5, 0, 0.95, 0.5), (0.95, 0.5, 0.5, 1)],
    "1": [(0.3, 0.8, 0.55, 1), (0.55, 1, 0.55, 0)],
    "2": [(0.1, 0.8, 0.4, 1), (0.4, 1, 0.8, 0.95), (0.8, 0.95, 0.85, 0.7), (0.85, 0.7, 0.1, 0), (0.1, 0, 0.9, 0)],
    "3": [(0.1, 1, 0.85, 1), (0.85, 1, 0.4, 0.55), (0.4, 0.55, 0.85, 0.4), (0.85, 0.4, 0.75, 0.08),
          (0.75, 0.08, 0.1, 0.05)],
    "4": [(0.65, 0, 0.65, 1), (0.65, 1, 0.05, 0.3), (0.05, 0.3, 0.95, 0.3)],
    "5": [(0.85, 1, 0.2, 1), (0.2, 1, 0.15, 0.55), (0.15, 0.55, 0.75, 0.6), (0.75, 0.6, 0.85, 0.2),
          (0.85, 0.2, 0.5, 0), (0.5, 0, 0.1, 0.1)],
    "6": [(0.8, 1, 0.2, 0.45), (0.2, 0.45, 0.3, 0.02), (0.3, 0.02, 0.8, 0.1), (0.8, 0.1, 0.75, 0.5),
          (0.75, 0.5, 0.2, 0.45)],
    "7": [(0.1, 1, 0.9, 1), (0.9, 1, 0.35, 0)],
    "8": [(0.5, 0.55, 0.15, 0.8), (0.15, 0.8, 0.5, 1), (0.5, 1, 0.85, 0.8), (0.85, 0.8, 0.5, 0.55),
          (0.5, 0.55, 0.1, 0.25), (0.1, 0.25, 0.5, 0), (0.5, 0, 0.9, 0.25), (0.9, 0.25, 0.5, 0.55)],
    "9": [(0.8, 0.55, 0.25, 0.6), (0.25, 0.6, 0.2, 0.95), (0.2, 0.95, 0.8, 0.95), (0.8, 0.95, 0.8, 0.55),
          (0.8, 0.55, 0.6, 0)],
}


def papel_codigo():
    papel = (235, 228, 205)
    tinta = (25, 30, 70)
    # In sheet heights (the sheet is PAPEL_W / PAPEL_H wide), so the strokes keep their shape.
    ancho_hoja = PAPEL_W / PAPEL_H
    alto, ancho, paso, grueso = 0.5, 0.25, 0.32, 0.03
    x0 = (ancho_hoja - paso * (len(CODIGO) - 1) - ancho) / 2
    y0 = 0.27
    trazos = [(x0 + k * paso + ax * ancho, y0 + ay * alto, x0 + k * paso + bx * ancho, y0 + by * alto)
              for k, c in enumerate(CODIGO) for ax, ay, bx, by in TRAZOS[c]]
    rows = []
    n = 3  # samples a pixel each way
    for j in range(PAPEL_H):
        row = []
        for i in range(PAPEL_W):
            cubre = 0
            for sj in range(n):
                for si in range(n):
                    x = (i + (si + 0.5) / n) / PAPEL_H
                    y = 1 - (j + (sj + 0.5) / n) / PAPEL_H
                    cubre += any(trazo(x, y, *t, grueso) for t in trazos)
            a = cubre / (n * n)
            # The paper's own grain, and a faint ruled line under the code.
            grano = 1 - 0.04 * ((i * 7 + j * 13) % 5) / 4
            base = tuple(c * grano for c in papel)
            if abs((j + 0.5) / PAPEL_H - 0.8) < 0.5 / PAPEL_H * 1.5 and 0.1 < i / PAPEL_W < 0.9:
                base = tuple(c * 0.8 for c in base)
            row.append(tuple(int(round(b * (1 - a) + t * a)) for b, t in zip(base, tinta)) + (255,))
        # The engine's cube lays each face's texture mirrored as seen from outside: the sheet is written
        # mirrored so the note reads right on the table and in hand.
        rows.append(row[::-1])
    return rows


def main():
    out = Path("assets/textures")
    for name, shape in [("icono_agarrar", mano), ("icono_romper", martillo), ("icono_cortar", tijera),
                        ("icono_disparar", mira), ("icono_parado", parado), ("icono_agachado", agachado),
                        ("icono_pausa", pausa), ("punto", punto), ("icono_foto", foto)]:
        png(out / f"{name}.png", icon(shape))
    for name, shape in [("icono_carga", carga), ("icono_arrojar", arrojar)]:
        png(out / f"{name}.png", icon(suave(shape)))
    png(out / "parpado_superior.png", parpado(True))
    png(out / "parpado_inferior.png", parpado(False))
    png(out / "papel_codigo.png", papel_codigo())
    png(out / "sangre_pantalla.png", sangre())


if __name__ == "__main__":
    main()
