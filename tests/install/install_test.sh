#!/usr/bin/env bash
# Installs the game into a prefix, moves the prefix elsewhere and starts the
# installed program headless from there: it must find its map files wherever
# the prefix went. Also checks the installed desktop files with Debian's
# validators when they are there (CI installs them).
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
expected=(
  bin/tamberlo
  share/tamberlo/Data/0000.dat
  share/applications/org.tamberlo.tamberlo.desktop
  share/metainfo/org.tamberlo.tamberlo.metainfo.xml
  share/man/man6/tamberlo.6
  share/doc/tamberlo/README.md
  share/doc/tamberlo/LICENSE
  share/doc/tamberlo/CC-BY-4.0.txt
)
for size in 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/tamberlo.png")
done
for f in "${expected[@]}"; do
  [ -f "$work/first/$f" ] || fail "not installed: $f"
done
[ -x "$work/first/bin/tamberlo" ] || fail "bin/tamberlo is not executable"
if find "$work/first/share/tamberlo/Data" -type f ! -name '*.dat' | grep -q .; then
  fail "build leftovers installed in Data: $(find "$work/first/share/tamberlo/Data" -type f ! -name '*.dat')"
fi
for size in 32 48 64 128 256; do
  python3 - "$work/first/share/icons/hicolor/${size}x${size}/apps/tamberlo.png" "$size" <<'PY' || fail "icon ${size}"
import struct, sys
head = open(sys.argv[1], 'rb').read(26)
w, h = struct.unpack('>II', head[16:24])
assert head[:8] == b'\x89PNG\r\n\x1a\n' and w == h == int(sys.argv[2]) and head[25] == 6, (w, h, head[25])
PY
done

mkdir -p "$work/elsewhere"
mv "$work/first" "$work/elsewhere/moved"
game="$work/elsewhere/moved/bin/tamberlo"
printf 'map フィールド\nscroll 152 128\n' > "$work/start.txt"
run() {
  "$game" --headless --frames 3 --start "$work/start.txt" --save-dir "$work/save" --state-out "$work/state.json" 2>"$work/err"
}
run || fail "the moved game did not start: $(cat "$work/err")"
python3 -c 'import json, sys; m = json.load(open(sys.argv[1]))["map"]; sys.exit(m["name"] != "フィールド" or m["width"] != 168)' \
  "$work/state.json" || fail "the world map was not loaded"

# It was the moved prefix's Data that it read (unless the prefix the game was
# built for holds one too, which then answers instead).
built_for="$(grep -a -o '[^"]*/share/tamberlo/Data' "$game" | head -n1 || true)"
if [ -n "$built_for" ] && [ -d "$built_for" ]; then
  echo "note: $built_for exists; not checking that the moved Data is the one read"
else
  mv "$work/elsewhere/moved/share/tamberlo/Data" "$work/elsewhere/moved/share/tamberlo/Data.off"
  if run; then fail "started without its Data folder"; fi
  # Told at start-up, naming the file and where it was looked for.
  grep -q '/bin/Data/0000\.dat' "$work/err" && grep -q 'moved/bin/\.\./share/tamberlo/Data' "$work/err" ||
    fail "the missing Data folder was not named: $(cat "$work/err")"
fi

share="$work/elsewhere/moved/share"
if command -v desktop-file-validate >/dev/null; then
  out="$(desktop-file-validate "$share/applications/org.tamberlo.tamberlo.desktop" 2>&1)" || fail "desktop entry: $out"
  [ -z "$out" ] || fail "desktop entry: $out"
else
  echo "note: desktop-file-validate missing (scripts/install-deps.sh installs it)"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$share/metainfo/org.tamberlo.tamberlo.metainfo.xml" >"$work/as" 2>&1 ||
    fail "metainfo: $(cat "$work/as")"
else
  echo "note: appstreamcli missing (scripts/install-deps.sh installs it)"
fi
if command -v groff >/dev/null; then
  out="$(groff -t -man -ww -z "$share/man/man6/tamberlo.6" 2>&1)"
  [ -z "$out" ] || fail "manual page: $out"
fi
echo "installed, moved and started: ok"
