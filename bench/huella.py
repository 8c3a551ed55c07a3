#!/usr/bin/env python3
"""What the game takes: peak memory (max RSS) of the house headless and in a window, of the menu in a
window, and the size of the installed game.

    bench/huella.py [--game PATH] [--build DIR] [--window offscreen|DISPLAY]

The window runs use SDL's offscreen driver unless --window names an X display (Xvfb :N). With Mesa's
llvmpipe a window costs about 100 MiB before the game draws anything (the driver's code and its JIT);
bench/huella.py --driver prints that floor, a bare context drawing one triangle, when a C compiler and
SDL2/epoxy are at hand.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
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
        for what, mb in rows:
            print(f"{what:32} peak {mb:6.1f} MiB")
        print(f"{'installed game':32} {size / 2**20:11.1f} MiB ({size / 1e6:.1f} MB)")


if __name__ == "__main__":
    main()
