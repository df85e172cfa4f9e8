#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run.
#   bash scripts/install-deps.sh [--checks] [--fuzz] [--web] [--browser]
# --checks adds what the tests and the package need beyond that: the Debian
# packaging and checking tools, and a virtual display for the window tests.
# --fuzz adds clang's libFuzzer for the fuzz harnesses (scripts/fuzz.sh),
# --web adds what the browser build needs (scripts/web.sh), --browser the
# browser its test runs in (tests/web).
set -euo pipefail
packages=(cmake g++ make pkg-config python3 libsdl2-dev libpng-dev zlib1g-dev
          libogg-dev libvorbis-dev libgtest-dev unifont)
for arg in "$@"; do
  case "$arg" in
    --checks) packages+=(dpkg-dev debhelper devscripts ccache lintian desktop-file-utils appstream appstream-compose groff-base xvfb xdotool) ;;
    --web) packages+=(emscripten libstb-dev) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev llvm) ;;  # libFuzzer and its symbolizer
    --browser)
      packages+=(chromium)
      command -v node >/dev/null 2>&1 || packages+=(nodejs)
      command -v npm >/dev/null 2>&1 || packages+=(npm) ;;
    *) echo "install-deps.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
