#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAMBERLO_TESTS=OFF
cmake --build build -j"$(nproc)" --target tamberlo game_data
exec ./build/tamberlo "$@"
