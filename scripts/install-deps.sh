#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run.
#   bash scripts/install-deps.sh [--checks]
# --checks adds what the tests and the package need beyond that: the Debian
# packaging and checking tools, and a virtual display for the window tests.
set -euo pipefail
packages=(cmake g++ make pkg-config python3 libsdl2-dev libpng-dev zlib1g-dev
          libogg-dev libvorbis-dev libgtest-dev unifont)
if [ "${1:-}" = "--checks" ]; then
  packages+=(dpkg-dev lintian desktop-file-utils appstream groff-base xvfb xdotool)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
