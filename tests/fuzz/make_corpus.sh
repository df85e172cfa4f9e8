#!/usr/bin/env bash
# Makes the fuzzers' seed corpora with the game itself: slots it saves, the
# option and gallery files it writes, its map files, start and input scripts
# it runs. Usage: tests/fuzz/make_corpus.sh BUILD_DIR (a built Release tree).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:?usage: make_corpus.sh BUILD_DIR}" && pwd)"
game="$build/tamberlo"
out="$here/corpus"
work="$(mktemp -d /tmp/tamberlo-corpus-XXXXXX)"
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out"/{save_slot,option_file,gallery_file,map_file,start_script,input_script}

# Presses, one every ten frames from frame 10: each argument a key or "-".
keys() {
  local frame=10 k
  for k in "$@"; do
    [ "$k" != "-" ] && echo "$frame $k"
    echo "$((frame + 1))"
    frame=$((frame + 10))
  done
}

run() {  # name frames start-text input-text
  local dir="$work/$1"
  mkdir -p "$dir"
  printf '%s' "$3" >"$dir/start.txt"
  printf '%s' "$4" >"$dir/input.txt"
  "$game" --headless --frames "$2" --data-dir "$build/Data" --save-dir "$dir/save" \
    ${3:+--start "$dir/start.txt"} --input "$dir/input.txt" >/dev/null 2>&1 || true
}

# ---- save slots: saved through the command menu ("セーブ", slot, yes) ----
save_keys="$(keys x down down down down z z z - z)"
declare -A slots=(
  [hideout]=$'name ミキ\n'
  [village]=$'map クエール村\nscroll -24 176\ngold 120\nitem 薬草 3\n'
  [world-ship]=$'map フィールド\nscroll 152 160\njoined 1 1\ncompanion 1\nlevel 0 9\nlevel 1 8\nship 200 256\nflag 0 1\nflag 2 1\n'
  [world-airship]=$'map フィールド\nscroll 240 192\nairship 240 264\nship 208 264\nboard airship\nclear 2\nexp 0 5000\n'
  [cave]=$'map 南の洞窟\nscroll 384 424\nlevel 0 5\nitem 毒消し草 2\nitem キラメの翼\npoison 0\nfloat 1\nrepel 1\n'
  [castle]=$'map ルドマン城\nscroll 80 256\njoined 2 1\njoined 3 1\ncompanion 3\nmarried 0\nrow5 1\ntaken 12 0\ngold 99999\n'
)
for name in "${!slots[@]}"; do
  run "slot-$name" 120 "${slots[$name]}" "$save_keys"
  cp "$work/slot-$name/save/Save01.dat" "$out/save_slot/$name.dat"
done

# ---- option files: the first start, then the options screen changed ----
run options-first 5 "" ""
cp "$work/options-first/save/Option.Dat" "$out/option_file/first-start.dat"
# Title: "オプション" (two below the cursor), the volume down three steps,
# then the 960x720 window (which ends the program, as it says).
run options-changed 200 "" "$(keys - - - down down z up left left left down down z)"
cp "$work/options-changed/save/Option.Dat" "$out/option_file/changed.dat"

# ---- gallery files: a story scene seen on the way ----
run gallery 400 $'map サハラの街\nscroll -48 24\njoined 5 1\ncompanion 5\nairship 240 232\n' ""
cp "$work/gallery/save/CG.dat" "$out/gallery_file/scene25.dat"

# ---- map files: the first byte picks the row, the file follows ----
for pair in 0:0000 1:0010 2:0011 3:0020 13:0031 31:0130 61:0220; do
  row="${pair%%:*}" file="${pair#*:}"
  { printf "\\x$(printf %02x "$row")"; cat "$build/Data/$file.dat"; } >"$out/map_file/row$row-$file.dat"
done

# ---- scripts: the benchmark's, the monkey's dungeon, the slots' ----
cp "$root"/scripts/bench/*.start "$out/start_script/"
for name in "${!slots[@]}"; do printf '%s' "${slots[$name]}" >"$out/start_script/$name.start"; done
cp "$root"/scripts/bench/*.input "$out/input_script/"
printf '%s\n' "$save_keys" >"$out/input_script/save.input"
printf '0 wheel=1 mouse=320,240\n5 lmb\n6 rmb wheel=-1\n9 z c a\n12 escape\n' >"$out/input_script/mouse.input"
echo "corpora in $out:"
for d in "$out"/*; do echo "  $(basename "$d"): $(ls "$d" | wc -l) files"; done
