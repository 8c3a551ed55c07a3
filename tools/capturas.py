#!/usr/bin/env python3
"""Takes the pictures of the house shown in the README (docs/*.png).

Each picture is a short run of the game in an offscreen window: the player is stood in a room and
turned to look over it, and the screen is saved a moment later. Run from the repository's root after a
release build:  python3 tools/capturas.py [name ...]
(ImageMagick's `convert`, where installed, shrinks them for the repository.)
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

RAIZ = Path(__file__).resolve().parent.parent
JUEGO = RAIZ / "build/release/src/noche"

# name: (where the player stands [x, y, z], where it looks [pitch, yaw, 0], seconds into the night)
VISTAS = {
    "hall": ([-4.0, 1.05, 4.5], [5, 0, 0]),
    "sala": ([-1.5, 1.05, 1.0], [8, 300, 0]),
    "comedor": ([1.5, 1.05, 0.5], [8, 45, 0]),
    "cocina": ([-2.0, 1.05, -3.5], [10, 250, 0]),
    "estudio": ([0.8, 1.05, -11.0], [10, 225, 0]),
    "dormitorio": ([-3.0, 4.05, -11.0], [12, 235, 0]),
    "bodega": ([-1.5, -1.95, -10.0], [10, 240, 0]),
}
SEGUNDOS = 9.0


def capturar(nombre, donde, mirada, carpeta):
    linea = {"events": [
        {"t": SEGUNDOS - 1.0, "cmd": "teleport", "object": "Jugador", "position": donde},
        {"t": SEGUNDOS - 1.0, "cmd": "look", "object": "Jugador", "rotation": [0, mirada[1], 0]},
        {"t": SEGUNDOS - 1.0, "cmd": "look", "object": "Camara", "rotation": mirada},
    ]}
    with tempfile.TemporaryDirectory() as tmp:
        linea_path = Path(tmp) / "linea.json"
        linea_path.write_text(json.dumps(linea))
        salida = carpeta / f"{nombre}.png"
        env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"))
        subprocess.run([str(JUEGO), "--scene", "Scene", "--difficulty", "Facil", "--keyboard", "--input", str(linea_path),
                        "--screenshot", f"{salida}@{SEGUNDOS}", "--seconds", str(SEGUNDOS + 0.5),
                        "--data-dir", tmp], check=True, env=env, stdout=subprocess.DEVNULL)
        # Smaller pictures for the repository: half-size palette PNGs are a quarter of the game's own.
        if shutil.which("convert"):
            subprocess.run(["convert", str(salida), "-resize", "960x540", "-colors", "256", "+dither", str(salida)],
                           check=True)
        print(salida.relative_to(RAIZ))


def main():
    carpeta = RAIZ / "docs"
    carpeta.mkdir(exist_ok=True)
    nombres = sys.argv[1:] or list(VISTAS)
    for n in nombres:
        if n not in VISTAS:
            sys.exit(f"unknown view {n!r}; views: {', '.join(VISTAS)}")
        capturar(n, *VISTAS[n], carpeta)


if __name__ == "__main__":
    main()
