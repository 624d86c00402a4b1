#!/usr/bin/env bash
# Set everything up and start the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/src/game/inkhole "$@"
