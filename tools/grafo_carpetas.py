#!/usr/bin/env python3
"""Prints which folders of the code include which, and checks that they stay in layers.

Each folder may include only folders of lower layers (and never one of its own layer):
    the engine's modules:  core  <-  io, input  <-  physics, render, audio  <-  animation, navigation, ui
                           <-  model  <-  app
    the game's folders:    game  <-  items, effects, ads  <-  player  <-  pursuer  <-  escape, household  <-  menu
                           <-  bot (the automated player)
The engine never includes the game. An include against the layers fails the check, and so does a circle
or a folder the layers do not place.

    python3 tools/grafo_carpetas.py            # the graphs, then the check
    python3 tools/grafo_carpetas.py --files    # with the files behind each edge
"""

import os
import re
import sys

MOTOR = [["core"], ["io", "input"], ["physics", "render", "audio"], ["animation", "navigation", "ui"], ["model"],
         ["app"]]
JUEGO = [["game"], ["items", "effects", "ads"], ["player"], ["pursuer"], ["escape", "household"], ["menu"], ["bot"]]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def capas(niveles):
    return {carpeta: i for i, nivel in enumerate(niveles) for carpeta in nivel}


def aristas(base, carpetas, destino_de):
    """{(from, to): files} for the includes between the folders under `base`; `destino_de` maps an include
    path to the folder it names (or None)."""
    encontradas = {}
    for carpeta in carpetas:
        for raiz, _, archivos in os.walk(os.path.join(base, carpeta)):
            for nombre in sorted(archivos):
                if not nombre.endswith((".h", ".cpp")):
                    continue
                ruta = os.path.join(raiz, nombre)
                with open(ruta, encoding="utf-8") as f:
                    for incluido in INCLUDE.findall(f.read()):
                        destino = destino_de(incluido)
                        if destino and destino != carpeta:
                            encontradas.setdefault((carpeta, destino), set()).add(os.path.relpath(ruta, base))
    return encontradas


def circulo(grafo):
    """One circle of folders as a list ending where it starts, or None."""
    estado, pila = {}, []

    def visitar(n):
        estado[n] = 1
        pila.append(n)
        for m in sorted(grafo.get(n, ())):
            if estado.get(m) == 1:
                return pila[pila.index(m):] + [m]
            if m not in estado:
                c = visitar(m)
                if c:
                    return c
        pila.pop()
        estado[n] = 2
        return None

    for n in sorted(grafo):
        if n not in estado:
            c = visitar(n)
            if c:
                return c
    return None


def revisar(titulo, niveles, encontradas, ajenas=()):
    """Prints one graph and returns its failures. `ajenas` are folders it may never include at all."""
    capa = capas(niveles)
    grafo = {}
    for a, b in encontradas:
        grafo.setdefault(a, set()).add(b)
    print(titulo)
    for nivel in niveles:
        for carpeta in nivel:
            print(f"  {carpeta:10} -> {', '.join(sorted(grafo.get(carpeta, ()))) or '-'}")
            if "--files" in sys.argv:
                for b in sorted(grafo.get(carpeta, ())):
                    for f in sorted(encontradas[(carpeta, b)]):
                        print(f"               {b}: {f}")
    fallos = []
    for (a, b), archivos in sorted(encontradas.items()):
        if b in ajenas or capa[b] >= capa[a]:
            fallos.append(f"{a} may not include {b}: " + ", ".join(sorted(archivos)))
    c = circulo(grafo)
    if c:
        fallos.append("circle: " + " -> ".join(c))
    return fallos


def main():
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    motor = [c for nivel in MOTOR for c in nivel]
    juego = [c for nivel in JUEGO for c in nivel]

    def del_motor(incluido):
        partes = incluido.split("/")
        if len(partes) > 2 and partes[0] == "engine" and partes[1] in motor:
            return partes[1]
        return partes[0] if partes[0] in juego else None

    def del_juego(incluido):
        carpeta = incluido.split("/")[0]
        return carpeta if carpeta in juego else None

    fallos = []
    for base, niveles in ((os.path.join(src, "engine"), motor), (src, juego + ["engine"])):
        for carpeta in sorted(os.listdir(base)):
            if os.path.isdir(os.path.join(base, carpeta)) and carpeta not in niveles:
                fallos.append(f"{os.path.relpath(os.path.join(base, carpeta), src)}: a folder the layers do not place")
    fallos += revisar("engine modules", MOTOR, aristas(os.path.join(src, "engine"), motor, del_motor), ajenas=juego)
    fallos += revisar("game folders", JUEGO, aristas(src, juego, del_juego))
    for f in fallos:
        print("FAIL " + f)
    if not fallos:
        print("layering holds")
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
