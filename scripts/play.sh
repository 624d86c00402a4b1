#!/usr/bin/env bash
# Install what the game needs, build the game and its assets (no tests or tools), and start
# it in a window. A second run starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh game
exec build/src/game/inkhole "$@"
