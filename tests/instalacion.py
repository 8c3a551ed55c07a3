#!/usr/bin/env python3
"""The installed game plays from its own tree: `cmake --install` into a fresh prefix, then the installed
program must read the installed assets and clips (a scene removed from the installed tree no longer
loads), play the house headless without a missing sound, and (unless told not to) come stripped.

    instalacion.py CMAKE BUILD_DIR [--unstripped]
"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path


def main():
    cmake, build = sys.argv[1], Path(sys.argv[2])
    stripped = "--unstripped" not in sys.argv[3:]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        prefix = Path(tmp) / "prefix"
        subprocess.run([cmake, "--install", str(build), "--prefix", str(prefix)], check=True,
                       stdout=subprocess.DEVNULL)
        game = prefix / "bin" / "noche"
        assets = prefix / "share" / "noche" / "assets"
        for needed in [game, assets / "project" / "scenes.json", assets / "scenes" / "Scene.json",
                       assets / "sounds" / "manifest.json"]:
            if not needed.exists():
                failures.append(f"not installed: {needed.relative_to(prefix)}")
        if failures:
            sys.exit("\n".join(failures))

        env = {"PATH": "/usr/bin:/bin"}  # no NOCHE_ASSETS_DIR: the program finds its tree itself
        def run(*args):
            events = Path(tmp) / "events.jsonl"
            r = subprocess.run([str(game), "--headless", "--data-dir", str(Path(tmp) / "data"),
                                "--events", str(events), *args], env=env, capture_output=True, text=True,
                               timeout=120)
            lines = [json.loads(l) for l in events.read_text().splitlines()] if events.exists() else []
            return r.returncode, lines

        status, events = run("--scene", "Scene", "--seconds", "3")
        if status != 0:
            failures.append(f"the installed house did not play (status {status})")
        missing = [e["text"] for e in events if e["ev"] == "log" and "Audio:" in e.get("text", "")]
        if missing:
            failures.append("sound problems: " + "; ".join(missing[:3]))
        if not any(e["ev"] == "sound" for e in events):
            failures.append("the installed house played no sound")

        # Taken from the installed tree, not from the sources the build knows of.
        (assets / "scenes" / "Prueba.json").unlink()
        status, _ = run("--scene", "Prueba", "--seconds", "0.5")
        if status != 1:
            failures.append(f"a scene missing from the installed tree still loaded (status {status})")

        if stripped:
            sections = subprocess.run(["readelf", "-S", "-W", str(game)], capture_output=True, text=True).stdout
            if ".symtab" in sections:
                failures.append("the installed program is not stripped")
    if failures:
        sys.exit("\n".join(failures))
    print("installed tree plays")


if __name__ == "__main__":
    main()
