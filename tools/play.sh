#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (see the README's command line).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target noche
# The menus are still to come: with no arguments the game starts in the furnished test block, where the
# touch controls (or the mouse and W/A/S/D) walk, look, run, jump and crouch.
if [ $# -eq 0 ]; then set -- --scene Prueba; fi
exec build/release/src/noche "$@"
