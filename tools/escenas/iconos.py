#!/usr/bin/env python3
"""Small flat icons for the house HUD, written as PNG into assets/textures.

Run from the repository root: python3 tools/escenas/iconos.py
"""
import math
import struct
import zlib
from pathlib import Path

N = 64


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0))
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


def carga(x, y):  # a small bag: something is in hand
    return 1 if box(x, y, 0, -0.2, 0.55, 0.5) or (0.18 <= math.hypot(x, y - 0.35) <= 0.3 and y > 0.35) else 0


def punto(x, y):
    return 1 if math.hypot(x, y) <= 0.35 else 0


def main():
    out = Path("assets/textures")
    for name, shape in [("icono_agarrar", mano), ("icono_romper", martillo), ("icono_cortar", tijera),
                        ("icono_disparar", mira), ("icono_parado", parado), ("icono_agachado", agachado),
                        ("icono_carga", carga), ("punto", punto)]:
        png(out / f"{name}.png", icon(shape))


if __name__ == "__main__":
    main()
