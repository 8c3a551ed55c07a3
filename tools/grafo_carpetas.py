#!/usr/bin/env python3
"""Prints which game folders include which, and fails when the folders include each other in a circle.

Run from anywhere: python3 tools/grafo_carpetas.py [--files]. With --files it also names the files behind
each edge."""

import os
import re
import sys

FOLDERS = ["game", "items", "player", "pursuer", "escape", "menu", "effects"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/[^"]+"', re.M)


def edges(src):
    found = {}
    for folder in FOLDERS:
        base = os.path.join(src, folder)
        if not os.path.isdir(base):
            continue
        for root, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as f:
                    for target in INCLUDE.findall(f.read()):
                        if target in FOLDERS and target != folder:
                            found.setdefault((folder, target), []).append(os.path.relpath(path, src))
    return found


def circle(graph):
    """One circle of folders as a list, or None."""
    state = {}
    stack = []

    def visit(n):
        state[n] = 1
        stack.append(n)
        for m in sorted(graph.get(n, ())):
            if state.get(m) == 1:
                return stack[stack.index(m):] + [m]
            if m not in state:
                c = visit(m)
                if c:
                    return c
        stack.pop()
        state[n] = 2
        return None

    for n in sorted(graph):
        if n not in state:
            c = visit(n)
            if c:
                return c
    return None


def main():
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    found = edges(src)
    graph = {}
    for (a, b) in found:
        graph.setdefault(a, set()).add(b)
    for folder in FOLDERS:
        print(f"{folder:8} -> {', '.join(sorted(graph.get(folder, ()))) or '(engine only)'}")
        if "--files" in sys.argv:
            for b in sorted(graph.get(folder, ())):
                for f in sorted(set(found[(folder, b)])):
                    print(f"           {b}: {f}")
    c = circle(graph)
    if c:
        print("circle: " + " -> ".join(c))
        for a, b in zip(c, c[1:]):
            print(f"  {a} -> {b}: " + ", ".join(sorted(set(found[(a, b)]))))
        return 1
    print("no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
