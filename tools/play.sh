#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (see the README's command line).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target noche
# The menus are still to come: with no arguments the game starts a night in the house at the easy
# difficulty, with the keyboard and mouse at a desk.
if [ $# -eq 0 ]; then set -- --scene Scene --difficulty Facil --keyboard; fi
exec build/release/src/noche "$@"
