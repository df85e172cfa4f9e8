#!/usr/bin/env bash
# The browser build's test: plays build-web/www in headless Chromium.
#   tests/web/run.sh NATIVE_BUILD_DIR
# NATIVE_BUILD_DIR holds a desktop build (its tamberlo and Data): the
# headless runner makes the title picture and the slot file the test
# compares with, and times the native frames.
set -euo pipefail
cd "$(dirname "$0")/../.."
native="$(cd "${1:?usage: tests/web/run.sh NATIVE_BUILD_DIR}" && pwd)"
bash scripts/install-deps.sh --browser
[ -f build-web/www/index.html ] || { echo "build-web/www is missing: run scripts/web.sh first" >&2; exit 1; }

# The test's tools from the npm registry, exactly as locked; no browser download.
export PUPPETEER_SKIP_DOWNLOAD=1
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run() { "$native/tamberlo" --headless --data-dir "$native/Data" "$@"; }

# The title menu as the headless runner draws it.
run --frames 6 --save-dir "$work/title-save" --capture "$work/title" --capture-at 5
# A slot saved by the desktop game: slot 1, in the world with 4321 gold and a companion.
printf 'map 0\nscroll 152 128\ngold 4321\ncompanion 2\n' > "$work/start.txt"
printf '2 x\n3\n4 down\n8\n10 z\n11\n14 z\n15\n17 z\n18\n' > "$work/save.txt"
run --frames 22 --save-dir "$work/save" --start "$work/start.txt" --input "$work/save.txt"
# The same save made facing the innkeeper of クエール村, with 100 gold.
printf 'map クエール村\nscroll 0 -32\nface 3\ngold 100\n' > "$work/inn.txt"
run --frames 22 --save-dir "$work/inn" --start "$work/inn.txt" --input "$work/save.txt"
# The same save made in the hideout, where no battle breaks a walk.
: > "$work/hideout.txt"
run --frames 22 --save-dir "$work/hideout" --start "$work/hideout.txt" --input "$work/save.txt"
# The native frame time of the field while the hero walks about the hideout,
# as the browser test measures it: the processor time of 2000 frames less
# that of 200 (wall time says little on a busy machine).
: > "$work/hideout.txt"
for f in $(seq 0 120 1999); do printf '%d left\n%d right\n' "$f" $((f + 60)); done > "$work/walk.txt"
native_ms=$(python3 - "$native" "$work" <<'PY'
import resource, subprocess, sys
native, work = sys.argv[1:3]
def cpu(frames):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run([native + "/tamberlo", "--headless", "--frames", str(frames), "--data-dir", native + "/Data",
                    "--save-dir", work + "/walk-save", "--start", work + "/hideout.txt", "--input", work + "/walk.txt"],
                   check=True, stdout=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime
print(max((cpu(2000) - cpu(200)) / 1800 * 1000, 0.001))
PY
)

TAMBERLO_WEB_DIR="$PWD/build-web/www" \
TAMBERLO_TITLE_PNG="$work/title/frame-000005.png" \
TAMBERLO_SLOT_FILE="$work/save/Save01.dat" \
TAMBERLO_INN_SLOT="$work/inn/Save01.dat" \
TAMBERLO_HIDEOUT_SLOT="$work/hideout/Save01.dat" \
TAMBERLO_NATIVE_MS="$native_ms" \
  node --test --test-reporter=tap tests/web/browser.test.mjs
