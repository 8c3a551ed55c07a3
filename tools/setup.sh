#!/usr/bin/env bash
# Installs the Debian packages the build needs (only what is missing).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libglm-dev
  libopenal-dev libstb-dev libsndfile1-dev
  libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev librecast-dev libtinygltf-dev
  libsdl2-dev libepoxy-dev libstb-dev libgles-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0 libgles2
  fonts-dejavu-core
  # tools/fuzz.sh: clang with libFuzzer and its sanitizers
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
