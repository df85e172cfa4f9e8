#!/usr/bin/env bash
# Builds the Debian package of the game with dpkg-buildpackage from debian/,
# in a copy of the source (its tracked and new files) under OUT_DIR, so the
# result is the package a clean clone gives:
#   OUT_DIR/tamberlo_VERSION_ARCH.deb, its -dbgsym, .dsc, .tar.xz, .changes
#   bash scripts/package.sh [OUT_DIR]     (default: build-deb; emptied first)
# Prints the .deb's path last. TAMBERLO_HOMEPAGE=URL sets the project's home.
# Install it with: sudo apt install ./OUT_DIR/tamberlo_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build-deb}")"
bash scripts/install-deps.sh --checks

version="$(dpkg-parsechangelog -SVersion)"
src="$out/tamberlo-$version"
rm -rf "$out"
mkdir -p "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # (a file deleted but not yet committed is listed and missing: no matter)
  git ls-files -z --cached --others --exclude-standard |
    tar -c --null -T - --ignore-failed-read 2>/dev/null | tar -x -C "$src"
else
  tar -c --exclude-vcs --exclude='./build*' --exclude='./obj-*' . | tar -x -C "$src"
fi

# ccache, when there, makes a second build of the same source cheap, also
# in another folder beside this one: the objects hold no build path
# (dpkg-buildflags' -ffile-prefix-map), so they are the same wherever the
# source was, and ccache may take paths relative to a folder above both.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_NOHASHDIR=1
  # debhelper gives the build a HOME of its own: name the usual cache.
  CCACHE_DIR="$(ccache -k cache_dir)"
  export CCACHE_DIR
  case "$out" in
    "${CCACHE_BASEDIR:-/nowhere}"/*) ;;
    *) export CCACHE_BASEDIR="$(dirname "$out")" ;;
  esac
fi
(cd "$src" && dpkg-buildpackage -us -uc -j"$(nproc)") >"$out/build.log" 2>&1 ||
  { tail -n 40 "$out/build.log" >&2; echo "package.sh: dpkg-buildpackage failed, see $out/build.log" >&2; exit 1; }
deb="$out/tamberlo_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "package.sh: no $deb" >&2; exit 1; }
echo "$deb"
