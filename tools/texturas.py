#!/usr/bin/env python3
"""Writes the house's surface pictures into assets/textures/: floorboards, tiles, wallpaper, fabric,
plaster, rust and metal, each 256x256 and seamless, and a normal map (NAME_n.png) for the surfaces
that catch light at a low angle (floors, tiles, walls, plaster); and the tape noise of the camera's VHS
look (ruido_vhs).

Everything is drawn from seeded value noise, so a rerun writes the same bytes. Standard library only.
Run from the repository root:  python3 tools/texturas.py
"""

import math
import os
import random
import struct
import sys
import zlib

N = 256
OUT = os.path.join("assets", "textures")


# ---- PNG ------------------------------------------------------------------------------------------


def png(path, pixels, size=N):
    """Writes rows of (r, g, b) floats in 0..1 as an 8-bit RGB PNG, through a temporary file."""
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            r, g, b = pixels[y * size + x]
            raw += bytes((_byte(r), _byte(g), _byte(b)))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def _byte(v):
    return max(0, min(255, int(v * 255 + 0.5)))


# ---- noise ----------------------------------------------------------------------------------------


class Ruido:
    """Tileable value noise: a lattice of `cells` per side, wrapped, smoothly interpolated."""

    def __init__(self, seed, cells):
        rnd = random.Random(seed)
        self.cells = cells
        self.grid = [rnd.random() for _ in range(cells * cells)]

    def at(self, u, v):
        c = self.cells
        x, y = u * c, v * c
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        g = self.grid
        a = g[(y0 % c) * c + x0 % c]
        b = g[(y0 % c) * c + (x0 + 1) % c]
        d = g[((y0 + 1) % c) * c + x0 % c]
        e = g[((y0 + 1) % c) * c + (x0 + 1) % c]
        return (a + (b - a) * fx) + ((d + (e - d) * fx) - (a + (b - a) * fx)) * fy


class Fractal:
    def __init__(self, seed, cells, octaves):
        self.layers = [Ruido(seed * 31 + i, cells << i) for i in range(octaves)]

    def at(self, u, v):
        total, amp, norm = 0.0, 1.0, 0.0
        for layer in self.layers:
            total += layer.at(u, v) * amp
            norm += amp
            amp *= 0.5
        return total / norm


def mezcla(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def escala(c, k):
    return tuple(x * k for x in c)


def normales(height, strength):
    """A tangent-space normal map from a wrapped height field (x to the right, y up the picture)."""
    out = []
    for y in range(N):
        for x in range(N):
            dx = height[y * N + (x + 1) % N] - height[y * N + (x - 1) % N]
            dy = height[((y - 1) % N) * N + x] - height[((y + 1) % N) * N + x]
            nx, ny, nz = -dx * strength, -dy * strength, 1.0
            k = 1.0 / math.sqrt(nx * nx + ny * ny + nz * nz)
            out.append((nx * k * 0.5 + 0.5, ny * k * 0.5 + 0.5, nz * k * 0.5 + 0.5))
    return out


# ---- the pictures ---------------------------------------------------------------------------------


def madera():
    """Old floorboards: four planks across, staggered joints, grain along each plank, dark gaps."""
    grano = Fractal(1, 4, 4)
    fino = Ruido(2, 64)
    mancha = Fractal(3, 3, 3)
    rnd = random.Random(4)
    tablas = 4
    juntas = [rnd.random() for _ in range(tablas)]
    tonos = [0.75 + 0.35 * rnd.random() for _ in range(tablas * 2)]
    claro, oscuro = (0.52, 0.34, 0.19), (0.26, 0.15, 0.07)
    color, altura = [], []
    for y in range(N):
        v = y / N
        tabla = int(v * tablas)
        dentro = v * tablas - tabla
        for x in range(N):
            u = x / N
            # Each plank is cut once along its length, at its own place, so the joints stagger.
            w = (u + juntas[tabla]) % 1.0
            pieza = tabla * 2 + (1 if w > 0.5 else 0)
            anillos = math.sin((dentro * 9 + grano.at(u * 0.25 + pieza * 0.37, v) * 6 + pieza) * math.pi * 2)
            t = 0.5 + 0.3 * anillos + 0.25 * (fino.at(u * 0.1, v) - 0.5)
            c = escala(mezcla(oscuro, claro, max(0.0, min(1.0, t))), tonos[pieza])
            c = escala(c, 0.8 + 0.3 * mancha.at(u, v))
            h = 0.6 + 0.1 * anillos
            borde = min(dentro, 1 - dentro) * N / tablas
            corte = min(abs(w - 0.5), w, 1 - w) * N
            if borde < 1.5 or corte < 1.0:
                c, h = escala(c, 0.25), 0.0
            elif borde < 3:
                h *= borde / 3
            color.append(c)
            altura.append(h)
    return color, altura


def baldosa():
    """Bathroom and kitchen tiles: 4x4 glazed squares, each its own shade, grey grout, some grime."""
    rnd = random.Random(11)
    tonos = [0.88 + 0.12 * rnd.random() for _ in range(16)]
    sucio = Fractal(12, 4, 4)
    vidriado = Ruido(13, 32)
    blanco, junta = (0.86, 0.88, 0.84), (0.42, 0.41, 0.38)
    color, altura = [], []
    lado = N // 4
    for y in range(N):
        for x in range(N):
            u, v = x / N, y / N
            tx, ty = x % lado, y % lado
            borde = min(tx, ty, lado - 1 - tx, lado - 1 - ty)
            s = sucio.at(u, v)
            if borde < 2:
                c, h = escala(junta, 0.7 + 0.4 * s), 0.0
            else:
                k = tonos[(y // lado) * 4 + x // lado]
                c = escala(blanco, k * (0.92 + 0.08 * vidriado.at(u, v)))
                c = mezcla(c, (0.45, 0.4, 0.3), max(0.0, s - 0.55) * 1.4)
                h = min(1.0, 0.5 + borde / 6.0)
            color.append(c)
            altura.append(h)
    return color, altura


def pared():
    """Faded wallpaper: narrow stripes with a repeated lozenge between them, water stains and wear."""
    mancha = Fractal(21, 2, 4)
    papel = Ruido(22, 128)
    fondo, dibujo, linea = (0.55, 0.5, 0.38), (0.36, 0.3, 0.24), (0.44, 0.22, 0.2)
    color, altura = [], []
    for y in range(N):
        for x in range(N):
            u, v = x / N, y / N
            # Four columns a picture; a lozenge in the middle of each, two rows of them.
            cu = (u * 4) % 1.0
            cv = (v * 2) % 1.0
            rombo = abs(cu - 0.5) * 2 + abs(cv - 0.5) * 1.2
            flor = 0.5 + 0.5 * math.cos(rombo * math.pi * 3)
            c, h = fondo, 0.5
            if rombo < 0.85:
                c = mezcla(fondo, dibujo, flor * 0.8)
                h = 0.5 + 0.25 * flor
            franja = min(cu, 1 - cu)
            if franja < 0.03:
                c, h = linea, 0.7
            c = escala(c, 0.9 + 0.15 * papel.at(u, v))
            m = mancha.at(u, v)
            # Water marks run down from the top, browner and darker.
            c = mezcla(c, (0.3, 0.24, 0.15), max(0.0, m - 0.5) * 1.6 * (1.2 - v * 0.6))
            color.append(c)
            altura.append(h + 0.2 * papel.at(u, v))
    return color, altura


def tela():
    """Fabric: a plain weave of threads in a muted check."""
    hilo = Ruido(31, 64)
    color = []
    for y in range(N):
        for x in range(N):
            u, v = x / N, y / N
            urdimbre = (x // 2 + y // 2) % 2 == 0
            cuadro = ((x * 4 // N) + (y * 4 // N)) % 2
            linea = (x * 16 // N) % 4 == 0 or (y * 16 // N) % 4 == 0
            base = (0.42, 0.16, 0.14) if cuadro else (0.3, 0.12, 0.12)
            if linea:
                base = (0.5, 0.42, 0.28)
            k = (1.0 if urdimbre else 0.8) * (0.85 + 0.3 * hilo.at(u, v))
            color.append(escala(base, k))
    return color, None


def yeso():
    """Plaster: off-white, rough, with hairline cracks and damp patches."""
    grueso = Fractal(41, 4, 5)
    grieta = Fractal(42, 3, 4)
    humedad = Fractal(43, 2, 3)
    color, altura = [], []
    for y in range(N):
        for x in range(N):
            u, v = x / N, y / N
            g = grueso.at(u, v)
            c = escala((0.8, 0.78, 0.72), 0.85 + 0.25 * g)
            # A crack is where the crack noise crosses its middle.
            r = abs(grieta.at(u, v) - 0.5)
            h = g
            if r < 0.003:
                c, h = escala(c, 0.7), g - 0.15
            d = humedad.at(u, v)
            c = mezcla(c, (0.48, 0.45, 0.36), max(0.0, d - 0.58) * 2.0)
            color.append(c)
            altura.append(h)
    return color, altura


def oxido():
    """Rust over dark steel: orange-brown blooms, pits, and the metal showing where it is thin."""
    flor = Fractal(51, 4, 5)
    poro = Ruido(52, 96)
    color = []
    for y in range(N):
        for x in range(N):
            u, v = x / N, y / N
            f = flor.at(u, v)
            metal = escala((0.3, 0.3, 0.32), 0.8 + 0.3 * poro.at(u, v))
            rojo = mezcla((0.36, 0.15, 0.06), (0.62, 0.32, 0.12), poro.at(u + 0.3, v))
            c = mezcla(metal, rojo, max(0.0, min(1.0, (f - 0.35) * 3)))
            if poro.at(u * 2, v * 2) > 0.82:
                c = escala(c, 0.5)
            color.append(c)
    return color, None


def metal():
    """Brushed steel: fine lines along the picture, a few scratches across."""
    rnd = random.Random(61)
    cepillo = [0.9 + 0.2 * rnd.random() for _ in range(N)]
    mancha = Fractal(62, 3, 3)
    rayas = [(rnd.random(), rnd.random(), (rnd.random() - 0.5) * 0.6) for _ in range(14)]
    color = []
    for y in range(N):
        for x in range(N):
            u, v = x / N, y / N
            c = escala((0.55, 0.56, 0.58), cepillo[y] * (0.85 + 0.2 * mancha.at(u, v)))
            for (a, b, k) in rayas:
                d = abs(((v - b - k * (u - a)) + 0.5) % 1.0 - 0.5)
                if d < 0.002 and abs(u - a) < 0.15:
                    c = escala(c, 1.25)
            color.append(c)
    return color, None


def ruido_vhs():
    """Tape noise for the VHS pass: red is fine grain smeared along the lines, green the rare bright
    dropouts (short streaks, mostly nothing), blue a slow wobble of the grain. Wraps both ways."""
    rnd = random.Random(811)
    grano = Fractal(812, 64, 2)
    lento = Ruido(813, 8)
    colour = []
    caidas = [0.0] * (N * N)
    for _ in range(14):
        y, x, largo = rnd.randrange(N), rnd.randrange(N), rnd.randrange(6, 40)
        fuerza = rnd.uniform(0.5, 1.0)
        for k in range(largo):
            caidas[y * N + (x + k) % N] = fuerza * (1 - k / largo) ** 0.5
    for y in range(N):
        for x in range(N):
            u, v = x / N, y / N
            g = 0.5 + (rnd.random() - 0.5) * 0.7 + (grano.at(u * 0.25, v) - 0.5) * 0.6
            colour.append((g, caidas[y * N + x], lento.at(u, v)))
    return colour, None


def pared_pesadilla():
    """The wallpaper of the nightmare option: the same paper gone dark, blood run down it from the top in
    long drips, smeared hand prints and rows of scratched tally marks."""
    color, altura = pared()
    rnd = random.Random(71)
    sangre, seca = (0.42, 0.02, 0.02), (0.16, 0.01, 0.01)
    gotas = [(rnd.random(), 0.25 + 0.7 * rnd.random(), 0.004 + 0.01 * rnd.random()) for _ in range(22)]
    manos = [(0.2 + 0.6 * rnd.random(), 0.3 + 0.5 * rnd.random(), rnd.random()) for _ in range(3)]
    mancha = Fractal(72, 3, 4)
    out = []
    for y in range(N):
        for x in range(N):
            u, v = x / N, y / N
            c = escala(color[y * N + x], 0.45)
            m = mancha.at(u, v)
            # A wash of old blood over the whole paper, thicker towards the top.
            c = mezcla(c, seca, max(0.0, m - 0.45) * 1.5 * (1.1 - v * 0.7))
            for (gu, largo, ancho) in gotas:
                d = abs(((u - gu) + 0.5) % 1.0 - 0.5)
                if v < largo and d < ancho * (1.0 + 0.6 * (1 - v / largo)):
                    c = mezcla(c, sangre, 0.85 * (1 - 0.5 * v / largo))
            for (hu, hv, giro) in manos:
                du, dv = u - hu, v - hv
                palma = (du * du) / 0.0016 + (dv * dv) / 0.0025 < 1
                dedos = any(abs(du - (k - 1.5) * 0.022) < 0.007 and -0.11 < dv < -0.04 + abs(k - 1.5) * 0.012
                            for k in range(4))
                if palma or dedos:
                    c = mezcla(c, sangre, 0.7 + 0.2 * giro)
            # Tally marks scratched in rows of five, pale where the paper is torn.
            fila = (v * 6) % 1.0
            if 0.35 < fila < 0.6 and (u * 40) % 1.0 < 0.08 and int(u * 40) % 6 != 5 and int(v * 6) % 2 == 1:
                c = (0.62, 0.56, 0.46)
            out.append(c)
    return out, altura


def piel_pesadilla():
    """The other skin of the pursuers: grey, bloodless, mottled with bruises, dark veins branching over
    it and a stitched seam across."""
    grano = Fractal(81, 4, 4)
    vena = Fractal(82, 3, 5)
    golpe = Fractal(83, 2, 3)
    color = []
    for y in range(N):
        for x in range(N):
            u, v = x / N, y / N
            c = escala((0.5, 0.56, 0.5), 0.75 + 0.3 * grano.at(u, v))
            c = mezcla(c, (0.22, 0.12, 0.26), min(1.0, max(0.0, golpe.at(u, v) - 0.5) * 3.0))
            if abs(vena.at(u, v) - 0.5) < 0.022:
                c = escala(mezcla(c, (0.2, 0.08, 0.22), 0.8), 0.8)
            # A seam across the middle with its stitches.
            costura = abs(v - 0.5 - 0.05 * math.sin(u * math.pi * 4))
            if costura < 0.006 or (costura < 0.03 and (u * 24) % 1.0 < 0.12):
                c = (0.12, 0.05, 0.05)
            color.append(c)
    return color, None


def tela_pesadilla():
    """The clothes of the nightmare option: the fabric soaked dark with blood from the top, spattered."""
    color, _ = tela()
    rnd = random.Random(91)
    empapado = Fractal(92, 3, 4)
    gotas = [(rnd.random(), rnd.random(), 0.005 + 0.03 * rnd.random() ** 2) for _ in range(60)]
    out = []
    for y in range(N):
        for x in range(N):
            u, v = x / N, y / N
            c = escala(color[y * N + x], 0.6)
            e = empapado.at(u, v) + 0.35 * (1 - v)
            c = mezcla(c, (0.3, 0.01, 0.01), min(1.0, max(0.0, e - 0.55) * 2.5))
            for (gu, gv, r) in gotas:
                du, dv = ((u - gu) + 0.5) % 1.0 - 0.5, ((v - gv) + 0.5) % 1.0 - 0.5
                if du * du + dv * dv < r * r:
                    c = (0.38, 0.02, 0.02)
            out.append(c)
    return out, None


PICTURES = [
    ("madera", madera, 2.0),
    ("baldosa", baldosa, 4.0),
    ("pared", pared, 2.0),
    ("tela", tela, 0),
    ("yeso", yeso, 2.0),
    ("oxido", oxido, 0),
    ("metal", metal, 0),
    ("ruido_vhs", ruido_vhs, 0),
    ("pared_pesadilla", pared_pesadilla, 0),
    ("piel_pesadilla", piel_pesadilla, 0),
    ("tela_pesadilla", tela_pesadilla, 0),
]


def main():
    if not os.path.isdir(OUT):
        sys.exit("run from the repository root: no " + OUT)
    for name, draw, strength in PICTURES:
        colour, height = draw()
        png(os.path.join(OUT, name + ".png"), colour)
        if height and strength:
            png(os.path.join(OUT, name + "_n.png"), normales(height, strength))
        print(name)


if __name__ == "__main__":
    main()
