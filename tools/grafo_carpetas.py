#!/usr/bin/env python3
"""Prints which game folders include which and checks the layering of the game's folders.

Each folder may include only folders of lower layers:
    game  <-  items, effects  <-  player  <-  pursuer  <-  escape  <-  menu
An include against the layering fails the check, unless its pair of folders is in PENDIENTES (an edge
still being taken apart; the check names those that no longer occur). Circles through the pending edges
are printed; a circle without them fails.

    python3 tools/grafo_carpetas.py            # the graph, then the check
    python3 tools/grafo_carpetas.py --files    # with the files behind each edge
"""

import os
import re
import sys

CAPAS = [["game"], ["items", "effects"], ["player"], ["pursuer"], ["escape"], ["menu"]]
CAPA = {carpeta: i for i, capa in enumerate(CAPAS) for carpeta in capa}
CARPETAS = [c for capa in CAPAS for c in capa]

# Includes up the layers that are still to be replaced by services or narrow faces in game/.
PENDIENTES = {
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_]+)/[^"]+"', re.M)


def aristas(src):
    encontradas = {}
    for carpeta in CARPETAS:
        base = os.path.join(src, carpeta)
        for raiz, _, archivos in os.walk(base):
            for nombre in sorted(archivos):
                if not nombre.endswith((".h", ".cpp")):
                    continue
                ruta = os.path.join(raiz, nombre)
                with open(ruta, encoding="utf-8") as f:
                    for destino in INCLUDE.findall(f.read()):
                        if destino in CAPA and destino != carpeta:
                            encontradas.setdefault((carpeta, destino), set()).add(os.path.relpath(ruta, src))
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


def main():
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    encontradas = aristas(src)
    grafo = {}
    for a, b in encontradas:
        grafo.setdefault(a, set()).add(b)
    for carpeta in CARPETAS:
        print(f"{carpeta:8} -> {', '.join(sorted(grafo.get(carpeta, ()))) or '(engine only)'}")
        if "--files" in sys.argv:
            for b in sorted(grafo.get(carpeta, ())):
                for f in sorted(encontradas[(carpeta, b)]):
                    print(f"             {b}: {f}")

    fallos = []
    for (a, b), archivos in sorted(encontradas.items()):
        if CAPA[b] >= CAPA[a] and (a, b) not in PENDIENTES:
            fallos.append(f"{a} may not include {b}: " + ", ".join(sorted(archivos)))
    for par in sorted(PENDIENTES):
        if par not in encontradas:
            print(f"note: {par[0]} -> {par[1]} no longer occurs; take it out of PENDIENTES")

    c = circulo(grafo)
    if c:
        print("circle (through pending edges): " + " -> ".join(c))
    sin_pendientes = {a: {b for b in bs if (a, b) not in PENDIENTES} for a, bs in grafo.items()}
    c = circulo(sin_pendientes)
    if c:
        fallos.append("circle: " + " -> ".join(c))

    for f in fallos:
        print("FAIL " + f)
    if not fallos:
        print("layering holds")
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
