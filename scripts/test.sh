#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: first a
# Release build, then again under AddressSanitizer and UndefinedBehaviorSanitizer;
# last the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --checks
jobs="$(nproc)"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release -DTAMBERLO_WERROR=ON
cmake --build build-test -j"$jobs"
(cd build-test && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBERLO_WERROR=ON -DTAMBERLO_SANITIZE=ON
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")

# The Debian package, made from the Release build: its file list, lintian, the
# desktop files, then installed with apt, started from its menu entry and removed.
deb="$(bash scripts/package.sh build-test | tail -n1)"
bash tests/package/package_test.sh "$deb"
