#!/usr/bin/env bash
# Plays the whole story with the autopilot (tests/walk), as the test run does,
# and prints the chapter table. Options go to the walkthrough program:
#
#   --chapter N            start at chapter N, from the save the last run kept
#                          for it (build-test/walk/chapters/NN)
#   --until N              stop after chapter N (after its save and restart)
#   --capture DIR          write the pictures, DIR/session-NN/frame-*.png
#   --capture-every K      only every K-th frame (with --capture)
#   --replay               play the recorded input again through the headless
#                          runner and compare the end state
#   --verbose              a line per goal; WALK_TRACE=1 a line per frame
#   --fast                 draw no pixels in the walkthrough itself
#
# The input it played is in build-test/walk/record/session-NN.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release -DTAMBERLO_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)" --target tamberlo tamberlo_walk
exec build-test/tests/tamberlo_walk --out build-test/walk "$@"
