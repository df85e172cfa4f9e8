#!/usr/bin/env bash
# Random keys, mouse and wheel on the sanitizer build: FRAMES (default
# 1000000) split over the three plans (title and new game, a dungeon with
# battles, the gallery), one after the other. Fails on a sanitizer report,
# a file error or a state that stays the same for 3,000 frames while every
# key is pressed. SEED (default 1) picks other random keys.
#   nice -n 19 bash scripts/monkey.sh 3000000 7
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-1000000}"
seed="${2:-1}"
bash scripts/install-deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBERLO_WERROR=ON -DTAMBERLO_SANITIZE=ON \
  "${launcher[@]}" >/dev/null
cmake --build build-asan -j"${JOBS:-$(nproc)}" --target tamberlo_monkey game_data
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
per_plan=$(( (frames + 2) / 3 ))
for plan in title dungeon gallery; do
  build-asan/tests/tamberlo_monkey --plan "$plan" --frames "$per_plan" --seed "$seed"
done
