#!/usr/bin/env python3
"""Time from the game's start to its first drawn menu frame, in a window.

Runs the game N times from the start (the loader, then the menu), each with a fresh data directory as
on a first launch, and reads the `scene_shown` event of the menu: seconds since the process started,
as the kernel counts it (to its 10 ms tick). Prints every run and the median.

    bench/arranque.py [--runs N] [--game PATH] [--scene Menu] [--xvfb]

Without --xvfb the window opens on $DISPLAY (or SDL_VIDEODRIVER's choice); with it the script starts a
virtual display of its own for the runs and stops it after.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def start_xvfb():
    for n in range(90, 140):
        if Path(f"/tmp/.X{n}-lock").exists():
            continue
        proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(50):
            if Path(f"/tmp/.X11-unix/X{n}").exists():
                return proc, f":{n}"
            if proc.poll() is not None:
                break
            time.sleep(0.05)
        proc.kill()
    sys.exit("arranque: no virtual display could start")


def one_run(game, scene, env):
    with tempfile.TemporaryDirectory() as tmp:
        events = Path(tmp) / "events.jsonl"
        data = Path(tmp) / "data"
        subprocess.run([str(game), "--seconds", "2", "--events", str(events), "--data-dir", str(data)],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        for line in events.read_text().splitlines():
            e = json.loads(line)
            if e.get("ev") == "scene_shown" and e.get("scene") == scene:
                return e.get("since_start")
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=9)
    ap.add_argument("--game", type=Path, default=ROOT / "build/release/src/noche")
    ap.add_argument("--scene", default="Menu")
    ap.add_argument("--xvfb", action="store_true")
    args = ap.parse_args()
    if not args.game.is_file():
        sys.exit(f"arranque: no game at {args.game} (build it first)")
    env = dict(os.environ)
    xvfb = None
    if args.xvfb:
        if not shutil.which("Xvfb"):
            sys.exit("arranque: Xvfb is not installed")
        xvfb, env["DISPLAY"] = start_xvfb()
        env.pop("SDL_VIDEODRIVER", None)
    try:
        times = []
        for i in range(args.runs):
            t = one_run(args.game, args.scene, env)
            if t is None:
                sys.exit(f"arranque: run {i + 1} never showed {args.scene}")
            times.append(t)
            print(f"run {i + 1}: {t * 1000:.0f} ms")
        print(f"{args.scene} first shown after {statistics.median(times) * 1000:.0f} ms (median of {len(times)}; "
              f"min {min(times) * 1000:.0f}, max {max(times) * 1000:.0f})")
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    main()
