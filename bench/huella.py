#!/usr/bin/env python3
"""What the game takes: peak memory (max RSS) of the house headless and in a window, of the menu in a
window, and the size of the installed game; then what the house holds near the end of a run, in a window
and headless, by kind: the GL driver's code (Mesa and the LLVM it compiles shaders with), the game's code,
other libraries, and the heap and anonymous memory (the game's data; in a window also the driver's:
pictures, render targets, compiled shaders).

    bench/huella.py [--game PATH] [--build DIR] [--window offscreen|DISPLAY]

The window runs use SDL's offscreen driver unless --window names an X display (Xvfb :N). With Mesa's
llvmpipe a window costs about 100 MiB before the game draws anything (the driver's code and its JIT);
bench/huella.py --driver prints that floor, a bare context drawing one triangle, when a C compiler and
SDL2/epoxy are at hand, and what the house takes above it.

A machine without a sound device (a virtual display, CI) plays silently and never opens OpenAL; a
player's has one. The row "with a sound device" opens OpenAL Soft's null output (ALSOFT_DRIVERS=null),
which mixes like a real device and plays nothing, so what sound costs shows here too.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

BARE_GL = r"""
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
int main(void) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
    if (!w || !SDL_GL_CreateContext(w)) return 1;
    const char* vs = "#version 300 es\nlayout(location=0) in vec2 p; void main(){gl_Position=vec4(p,0.,1.);}";
    const char* fs = "#version 300 es\nprecision mediump float; out vec4 o; void main(){o=vec4(1.);}";
    GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER), p = glCreateProgram();
    glShaderSource(v, 1, &vs, 0); glCompileShader(v); glShaderSource(f, 1, &fs, 0); glCompileShader(f);
    glAttachShader(p, v); glAttachShader(p, f); glLinkProgram(p); glUseProgram(p);
    float tri[] = {-1, -1, 1, -1, 0, 1};
    GLuint b, a; glGenVertexArrays(1, &a); glBindVertexArray(a); glGenBuffers(1, &b);
    glBindBuffer(GL_ARRAY_BUFFER, b); glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0); glVertexAttribPointer(0, 2, GL_FLOAT, 0, 0, 0);
    for (int i = 0; i < 120; ++i) { glClear(GL_COLOR_BUFFER_BIT); glDrawArrays(GL_TRIANGLES, 0, 3); SDL_GL_SwapWindow(w); }
    return 0;
}
"""


def peak_mb(cmd, env):
    """Max RSS of one child process, in MiB (it is waited for alone)."""
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"huella: {' '.join(map(str, cmd))} failed ({proc.returncode})")
    return usage.ru_maxrss / 1024.0


# Libraries that come with the GL driver: Mesa's software renderer and what it loads to compile shaders.
DRIVER_LIBS = ("libLLVM", "swrast_dri", "libgallium", "libglapi", "libGLX", "libGL.", "libEGL", "libgbm", "libdrm",
               "libz3", "libxcb", "libX11", "libwayland", "libepoxy", "libGLdispatch", "libelf", "libsensors")


def resident_by_kind(cmd, env, at):
    """Resident MiB by kind, read from /proc/PID/smaps `at` seconds into the run, which is then stopped."""
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    kinds = {}
    try:
        time.sleep(at)
        where = None
        with open(f"/proc/{proc.pid}/smaps") as f:
            for line in f:
                head = line.split()
                if "-" in head[0] and len(head) >= 5 and not head[0].endswith(":"):
                    path = head[5] if len(head) > 5 else ""
                    name = os.path.basename(path)
                    if not path or path.startswith("["):
                        where = "heap and anonymous"
                    elif name.startswith(DRIVER_LIBS):
                        where = "GL driver's code"
                    elif name == os.path.basename(cmd[0]):
                        where = "game's code"
                    else:
                        where = "other libraries and files"
                elif head[0] == "Rss:" and where:
                    kinds[where] = kinds.get(where, 0) + int(head[1]) / 1024.0
    except OSError:
        pass
    proc.terminate()
    proc.wait()
    return kinds


def window_env(window):
    env = dict(os.environ)
    if window == "offscreen":
        env["SDL_VIDEODRIVER"] = "offscreen"
    else:
        env["DISPLAY"] = window
        env.pop("SDL_VIDEODRIVER", None)
    return env


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", type=Path, default=ROOT / "build/release")
    ap.add_argument("--window", default="offscreen")
    ap.add_argument("--driver", action="store_true", help="also measure a bare GL context drawing a triangle")
    args = ap.parse_args()
    game = args.build / "src" / "noche"
    if not game.is_file():
        sys.exit(f"huella: no game at {game} (build it first)")
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        def data(name):
            return str(tmp / name)
        rows = [
            ("house, headless, 20 s", peak_mb([game, "--headless", "--scene", "Scene", "--seconds", "20",
                                              "--data-dir", data("a")], dict(os.environ))),
            ("house, window, 10 s", peak_mb([game, "--scene", "Scene", "--seconds", "10", "--data-dir", data("b")],
                                            window_env(args.window))),
            ("menu, window, 4 s", peak_mb([game, "--seconds", "4", "--data-dir", data("c")], window_env(args.window))),
            ("house, window, with a sound device", peak_mb([game, "--scene", "Scene", "--seconds", "10", "--data-dir",
                                                            data("f")], dict(window_env(args.window), ALSOFT_DRIVERS="null"))),
        ]
        if args.driver and shutil.which("cc"):
            src, exe = tmp / "bare.c", tmp / "bare"
            src.write_text(BARE_GL)
            flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2", "epoxy"], capture_output=True,
                                   text=True).stdout.split()
            if subprocess.run(["cc", str(src), "-o", str(exe), *flags]).returncode == 0:
                rows.append(("bare GL context, one triangle", peak_mb([exe], window_env(args.window))))
        prefix = tmp / "prefix"
        subprocess.run(["cmake", "--install", str(args.build), "--prefix", str(prefix)], check=True,
                       stdout=subprocess.DEVNULL)
        size = sum(f.stat().st_size for f in prefix.rglob("*") if f.is_file())
        kinds = resident_by_kind([game, "--scene", "Scene", "--seconds", "10", "--data-dir", data("d")],
                                 window_env(args.window), 9.0)
        alone = resident_by_kind([game, "--headless", "--scene", "Scene", "--seconds", "100000", "--data-dir",
                                  data("e")], dict(os.environ), 3.0)
        for what, mb in rows:
            print(f"{what:36} peak {mb:6.1f} MiB")
        bare = dict(rows).get("bare GL context, one triangle")
        if bare:
            house = dict(rows)["house, window, 10 s"]
            print(f"{'house above the bare context':36}      {house - bare:6.1f} MiB (the game's, and the driver's for it)")
        print(f"{'installed game':36} {size / 2**20:11.1f} MiB ({size / 1e6:.1f} MB)")
        # Headless, the game holds the same data without a driver: what the window holds more on the heap
        # is the driver's (pictures, targets, compiled shaders, its own state) and the window's.
        print("house, resident (window at 9 s):  window  headless")
        for what, mb in sorted(kinds.items(), key=lambda k: -k[1]):
            print(f"  {what:30} {mb:8.1f} {alone.get(what, 0.0):8.1f} MiB")


if __name__ == "__main__":
    main()
