#!/usr/bin/env bash
# scripts/screenshots.sh still makes its five pictures, the same on a second run.
#   screenshots_test.sh GAME
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bash "$here/../../scripts/screenshots.sh" --game "$game" --out "$work/a" >/dev/null
bash "$here/../../scripts/screenshots.sh" --game "$game" --out "$work/b" >/dev/null
for name in title field town battle menu; do
  f="$work/a/$name.png"
  [ -f "$f" ] || { echo "FAIL: no $name.png"; exit 1; }
  cmp -s "$f" "$work/b/$name.png" || { echo "FAIL: $name.png differs between runs"; exit 1; }
  python3 - "$f" <<'PY' || { echo "FAIL: $name.png is not a 640x480 PNG"; exit 1; }
import struct, sys
head = open(sys.argv[1], 'rb').read(24)
assert head[:8] == b'\x89PNG\r\n\x1a\n' and struct.unpack('>II', head[16:24]) == (640, 480)
PY
done
# Each a different picture (a failed start would give the title five times).
[ "$(md5sum "$work"/a/*.png | cut -d' ' -f1 | sort -u | wc -l)" -eq 5 ] || { echo "FAIL: pictures repeat"; exit 1; }
echo "screenshots: ok"
