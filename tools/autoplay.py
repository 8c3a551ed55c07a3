#!/usr/bin/env python3
"""Plays the house's night with the automated player, headless, over seeds and difficulties, and prints how
many nights it won and the median in-game time to win; the table also goes to bench/informes/autoplay.md.

    python3 tools/autoplay.py [--seeds 10] [--difficulties Facil,Normal,...] [--extra-locks] [--jobs 4]

Run from the repository root after a release build (or give --binary). A benchmark-like report: it measures,
it never fails on a figure.
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DIFICULTADES = ["Facil", "Normal", "Dificil", "Extrema", "Fantasma"]
# A night that is neither won nor lost in this much in-game time counts as not won.
LIMITE = 1500


def jugar(binario, dificultad, semilla, extra, carpeta):
    eventos = Path(carpeta) / f"{dificultad}-{int(extra)}-{semilla}.jsonl"
    datos = Path(carpeta) / f"datos-{dificultad}-{int(extra)}-{semilla}"
    orden = [str(binario), "--headless", "--scene", "Scene", "--autoplay", "--difficulty", dificultad,
             "--seed", str(semilla), "--seconds", str(LIMITE), "--events", str(eventos), "--data-dir", str(datos)]
    if extra:
        orden.append("--extra-locks")
    r = subprocess.run(orden, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    inicio, ganada, horas, trabas = None, None, 0, 0
    for linea in eventos.read_text().splitlines():
        e = json.loads(linea)
        if e["ev"] == "scene_loaded" and e["scene"] == "Scene" and inicio is None:
            inicio = e["t"]
        elif e["ev"] == "exit_opened" and ganada is None:
            ganada = e["t"] - (inicio or 0.0)
        elif e["ev"] == "hour":
            horas = e["hour"]
        elif e["ev"] == "lock_released":
            trabas = e["count"]
    return {"dificultad": dificultad, "semilla": semilla, "ganada": ganada, "horas": horas, "trabas": trabas,
            "estado": r.returncode}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--difficulties", default=",".join(DIFICULTADES))
    ap.add_argument("--extra-locks", action="store_true")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--binary", default=str(ROOT / "build/release/src/noche"))
    ap.add_argument("--report", default=str(ROOT / "bench/informes/autoplay.md"))
    args = ap.parse_args()
    dificultades = [d for d in args.difficulties.split(",") if d]
    with tempfile.TemporaryDirectory() as carpeta, concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        trabajos = [pool.submit(jugar, args.binary, d, s, args.extra_locks, carpeta)
                    for d in dificultades for s in range(1, args.seeds + 1)]
        resultados = [t.result() for t in trabajos]

    filas = ["| difficulty | won | median time to win (s) | captures (mean) | seeds not won |",
             "|---|---|---|---|---|"]
    for d in dificultades:
        de = [r for r in resultados if r["dificultad"] == d]
        tiempos = [r["ganada"] for r in de if r["ganada"] is not None]
        perdidas = [f'{r["semilla"]} ({r["trabas"]} locks, {r["horas"]} h' +
                    (f', exit status {r["estado"]})' if r["estado"] else ')') for r in de if r["ganada"] is None]
        mediana = f"{statistics.median(tiempos):.0f}" if tiempos else "-"
        capturas = statistics.mean(r["horas"] for r in de) if de else 0
        filas.append(f"| {d} | {len(tiempos)}/{len(de)} | {mediana} | {capturas:.1f} | {', '.join(perdidas) or '-'} |")
    tabla = "\n".join(filas)
    print(tabla)
    titulo = "with the extra locks" if args.extra_locks else "without the extra locks"
    informe = Path(args.report)
    texto = informe.read_text() if informe.exists() else "# The automated player's nights\n\n"
    seccion = f"## Seeds 1..{args.seeds}, {titulo}\n"
    partes = texto.split("## ")
    partes = [p for p in partes if not p.startswith(seccion[3:])]
    texto = "## ".join(partes).rstrip() + "\n\n" + seccion + "\n" + \
        "`python3 tools/autoplay.py" + (" --extra-locks" if args.extra_locks else "") + \
        "`: nights won of those played, the median in-game time from the house's start to the exit door " \
        "opening, the captures (hours) a night cost, and the seeds not won (locks released, hours).\n\n" + tabla + "\n"
    tmp = informe.with_suffix(".tmp")
    tmp.parent.mkdir(parents=True, exist_ok=True)
    tmp.write_text(texto)
    os.replace(tmp, informe)
    return 0


if __name__ == "__main__":
    sys.exit(main())
