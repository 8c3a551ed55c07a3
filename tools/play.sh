#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (see the README's command line).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target noche
# With no arguments the game starts as a player starts it: the loader, then the menu.
exec build/release/src/noche "$@"
