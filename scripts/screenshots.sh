#!/usr/bin/env bash
# Makes the pictures of the game shown in the README and the software-centre
# data: the title, the world map, a town, a battle and the command menu, with
# the headless runner. The same build gives the same pictures on every run.
#   bash scripts/screenshots.sh [--game PROGRAM] [--out DIR]
# Defaults: build/tamberlo (built when missing) and docs/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
game=""
out="docs/screenshots"
while [ $# -gt 0 ]; do
  case "$1" in
    --game) game="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "usage: $0 [--game PROGRAM] [--out DIR]" >&2; exit 2 ;;
  esac
done
if [ -z "$game" ]; then
  game="build/tamberlo"
  if [ ! -x "$game" ]; then
    bash scripts/install-deps.sh
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j"$(nproc)" --target tamberlo game_data
  fi
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shot NAME FRAME START_SCRIPT INPUT_SCRIPT: the picture of frame FRAME.
shot() {
  local name="$1" frame="$2" args=(--headless --frames "$(($2 + 1))" --save-dir "$work/save-$1"
                                    --capture "$work/$1" --capture-at "$2")
  if [ -n "$3" ]; then printf '%s\n' "$3" > "$work/$name.start"; args+=(--start "$work/$name.start"); fi
  if [ -n "$4" ]; then printf '%s\n' "$4" > "$work/$name.input"; args+=(--input "$work/$name.input"); fi
  "$game" "${args[@]}"
  cp "$work/$name/frame-$(printf '%06d' "$frame").png" "$out/$name.png"
}

world='map フィールド
scroll 160 176
face 3
companion 1
ship 200 256'

shot title 30 "" ""
shot field 2 "$world" ""
shot town 2 'map クエール村
scroll 0 0
companion 1' ""
# The battle waits on its first message; one press opens the command menu.
shot battle 119 "$world
level 0 12
hp 0 80
battle -1" '70 z
73'
shot menu 39 'map クエール村
scroll 40 40
face 3
companion 1
gold 1250
item 薬草 3' '5 x
7'
echo "screenshots in $out: $(cd "$out" && echo *.png)"
