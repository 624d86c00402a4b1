#!/usr/bin/env bash
# Set everything up (the game, the tests and the tools) and run the whole test suite.
#   scripts/test.sh [asan]     (INKHOLE_JOBS=N: N build and test jobs, default every core)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/setup.sh tests "$preset"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --preset "$preset" -j "${INKHOLE_JOBS:-$(nproc)}"
