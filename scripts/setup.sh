#!/usr/bin/env bash
# Install what is missing (Debian 12), then configure and build.
#   scripts/setup.sh game          the game and its assets only, in build/ (scripts/play.sh)
#   scripts/setup.sh tests         everything, with the tests and tools, in build/
#   scripts/setup.sh tests asan    everything in the sanitizer build, build-asan/
# INKHOLE_JOBS=N builds with N jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-tests}"
preset="${2:-default}"
jobs="${INKHOLE_JOBS:-$(nproc)}"

# The game and its asset build: the libraries it links, the picture renderer and the MP3
# encoder the assets are made with, and the fonts of the game and of its pictures.
packages=(
  build-essential cmake pkg-config
  libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev
  librsvg2-bin lame
  fonts-cabinsketch fonts-comic-neue fonts-comfortaa
)
case "$what" in
  game) ;;
  tests)
    # The tests and benchmarks, the terrain tool's shape splitting, the contact sheet's
    # labels, the window tests' display and the frame-timing tour (python3), the fuzz build
    # (clang) and the second generator.
    packages+=(
      libgtest-dev libgmock-dev libbenchmark-dev libcgal-dev
      fonts-dejavu-core xvfb python3
      clang libclang-rt-14-dev ninja-build
    ) ;;
  *) echo "usage: scripts/setup.sh game|tests [PRESET]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi

cmake --preset "$preset" >/dev/null
if [ "$what" = game ]; then
  cmake --build --preset "$preset" --target game -j "$jobs"
else
  cmake --build --preset "$preset" -j "$jobs"
fi
