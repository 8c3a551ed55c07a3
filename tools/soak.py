#!/usr/bin/env python3
"""Soak: the automated player plays night after night in one headless process for a while, and this checks
that the game holds up: no crash, no non-finite number in any event line, and peak memory flat after the
first night (under 1 MB of growth a night). Prints the memory after each night.

    python3 tools/soak.py [--minutes 60] [--difficulty Facil] [--seed 1]

Run from the repository root after a release build (or give --binary). Exit status 1 when a check fails.
"""
import argparse
import json
import math
import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def memoria(pid):
    """(resident, peak resident) in kB, from /proc; None once the process is gone."""
    try:
        campos = dict(l.split(":", 1) for l in Path(f"/proc/{pid}/status").read_text().splitlines() if ":" in l)
        return int(campos["VmRSS"].split()[0]), int(campos["VmHWM"].split()[0])
    except (OSError, KeyError, ValueError):
        return None


def finitos(valor):
    """False where a number is not finite; the log writes those as null inside places and figures."""
    if isinstance(valor, float):
        return math.isfinite(valor)
    if isinstance(valor, list):
        return all(v is not None and finitos(v) for v in valor)
    if isinstance(valor, dict):
        return all(finitos(v) for v in valor.values())
    return True


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--minutes", type=float, default=60.0)
    ap.add_argument("--difficulty", default="Facil")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--binary", default=str(ROOT / "build/release/src/noche"))
    args = ap.parse_args()

    with tempfile.TemporaryDirectory() as carpeta:
        eventos = Path(carpeta) / "ev.jsonl"
        orden = [args.binary, "--headless", "--scene", "Scene", "--autoplay", "--nights", "0",
                 "--difficulty", args.difficulty, "--seed", str(args.seed),
                 "--seconds", str(10 ** 9), "--events", str(eventos), "--data-dir", str(Path(carpeta) / "datos")]
        proceso = subprocess.Popen(orden, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        fin = time.monotonic() + 60.0 * args.minutes
        leido = 0
        resto = ""
        noches = []  # (night, result, in-game seconds, rss kB, peak kB)
        malas = []
        inicio = None
        while time.monotonic() < fin and proceso.poll() is None:
            time.sleep(0.5)
            if not eventos.exists():
                continue
            with open(eventos, encoding="utf-8") as f:
                f.seek(leido)
                trozo = f.read()
                leido = f.tell()
            resto += trozo
            *lineas, resto = resto.split("\n")
            for linea in lineas:
                e = json.loads(linea)
                if not finitos(e):
                    malas.append(linea)
                if e["ev"] == "scene_loaded" and e["scene"] == "Scene":
                    inicio = e["t"]
                if e["ev"] == "bot" and e["what"] == "state" and e["value"] in ("won", "lost"):
                    m = memoria(proceso.pid) or (0, 0)
                    noches.append((len(noches) + 1, e["value"], e["t"] - (inicio or 0.0), *m))
                    n = noches[-1]
                    print(f"night {n[0]}: {n[1]} in {n[2]:.0f} s of play; RSS {n[3] / 1024:.1f} MB, "
                          f"peak {n[4] / 1024:.1f} MB", flush=True)
        estado = proceso.poll()
        if estado is None:
            proceso.send_signal(signal.SIGTERM)
            try:
                proceso.wait(10)
            except subprocess.TimeoutExpired:
                proceso.kill()
                proceso.wait()
        errores = proceso.stderr.read().decode(errors="replace") if proceso.stderr else ""

    fallos = []
    if estado is not None:
        fallos.append(f"the game ended by itself with status {estado} before the time was up: {errores[-2000:]}")
    if malas:
        fallos.append(f"{len(malas)} event lines with a number that is not finite, the first: {malas[0]}")
    if len(noches) >= 3:
        # From the end of the first night on: the peak may only creep.
        crece = (noches[-1][4] - noches[0][4]) / 1024 / (len(noches) - 1)
        print(f"peak after the first night: {noches[0][4] / 1024:.1f} MB -> {noches[-1][4] / 1024:.1f} MB over "
              f"{len(noches) - 1} nights, {crece:.3f} MB a night")
        if crece >= 1.0:
            fallos.append(f"peak memory grows {crece:.2f} MB a night")
    else:
        fallos.append(f"only {len(noches)} nights ended: too few to judge the memory")
    ganadas = sum(1 for n in noches if n[1] == "won")
    print(f"{len(noches)} nights, {ganadas} won, in {args.minutes:g} minutes")
    for f in fallos:
        print("FAIL: " + f)
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
