#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: first a
# Release build, then the browser build played in headless Chromium, then
# the game again under AddressSanitizer and UndefinedBehaviorSanitizer (with
# the monkey: 100,000 frames of random input per plan), then each fuzz
# harness for a short while (scripts/fuzz.sh); last the Debian package, built
# twice.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --checks
jobs="$(nproc)"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release -DTAMBERLO_WERROR=ON
cmake --build build-test -j"$jobs"
(cd build-test && ctest --output-on-failure -j"$jobs")
# What the walkthrough took, chapter by chapter.
cat build-test/walk/table.md

# The browser build takes its generated content from the Release build.
TAMBERLO_CONTENT_DIR=build-test bash scripts/web.sh
bash tests/web/run.sh build-test

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBERLO_WERROR=ON -DTAMBERLO_SANITIZE=ON
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")

bash scripts/fuzz.sh 30

# The Debian package, built by dpkg-buildpackage from debian/ in build-deb,
# then again in build-deb-again and compared byte for byte; checked (its file
# list, lintian, hardening, the desktop files and software-centre data, also
# with a home on a local web server), installed with apt, started from its
# menu entry and removed.
deb="$(bash scripts/package.sh build-deb | tail -n1)"
bash tests/package/reproducible_test.sh "$deb"
bash tests/package/package_test.sh "$deb"
