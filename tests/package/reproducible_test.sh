#!/usr/bin/env bash
# Builds the Debian package a second time, with scripts/package.sh from the
# same source in another folder, and checks that both packages (the game
# and its debug symbols) are the same bytes, and that neither holds the
# folder it was built in.
#   reproducible_test.sh DIR/tamberlo_VERSION_ARCH.deb   (package.sh's output)
# The second build is made in DIR-again; with ccache its compiling is served
# from the first build's (the folder is not in the objects: checked here).
set -euo pipefail
deb="$(realpath "$1")"
first="$(dirname "$deb")"
second="$first-again"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

bash "$here/../../scripts/package.sh" "$second" >/dev/null
name="$(basename "$deb")"
dbgsym="${name/tamberlo_/tamberlo-dbgsym_}"
status=0
for f in "$name" "$dbgsym"; do
  [ -f "$first/$f" ] && [ -f "$second/$f" ] || fail "$f is missing from a build"
  if ! cmp -s "$first/$f" "$second/$f"; then
    echo "FAIL: the two builds' $f differ; in:" >&2
    for side in first second; do
      dir="${!side}"
      mkdir -p "$work/$side/$f"
      dpkg-deb -R "$dir/$f" "$work/$side/$f"
      (cd "$work/$side/$f" && find . -printf '%p %m %TY-%Tm-%Td %TT\n' | LC_ALL=C sort) >"$work/$side/$f.list"
    done
    diff -rq "$work/first/$f" "$work/second/$f" >&2 || true
    diff "$work/first/$f.list" "$work/second/$f.list" >&2 || true
    status=1
  fi
done
[ "$status" -eq 0 ] || exit 1

# No build folder in any file of either build (compile paths are mapped to
# "." by dpkg-buildflags' -ffile-prefix-map).
for side in "$first" "$second"; do
  for f in "$name" "$dbgsym"; do
    rm -rf "$work/x" && dpkg-deb -R "$side/$f" "$work/x"
    if grep -rlaF "$side" "$work/x" >&2; then fail "$side is named in $f's files above"; fi
  done
done
echo "reproducible: ok ($name and $dbgsym are the same bytes from $first and $second)"
