#!/usr/bin/env bash
# Taps, holds and Escape in a real window under Xvfb, pressed as synthetic
# key events. The OPTION screen's volume (kept in the option file at every
# step of 5) shows the presses: 20 ms taps count each, a 150 ms hold moves
# once, a held key repeats after a delay. Then, in a game begun from a start
# script: Escape and the close button ask before quitting; いいえ, cancel and
# a second Escape play on, はい ends the game with status 0.
#   input_window_test.sh GAME
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/xvfb.sh"
work="$(mktemp -d)"
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/game.log" ] && cat "$work/game.log" >&2; exit 1; }

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$XDG_CONFIG_HOME"
save="$work/save"

start_game() {
  "$game" --save-dir "$save" "$@" >>"$work/game.log" 2>&1 &
  game_pid=$!
  win="$(game_window)" || true
  [ -n "$win" ] || fail "no game window"
  timeout 20 xdotool windowfocus --sync "$win" || fail "the game window took no focus"
  sleep 1
}
# A key held for the given milliseconds, then a rest of 400 ms.
press() {
  local key="$1" ms="${2:-20}"
  xdotool keydown "$key" sleep "$(printf '0.%03d' "$ms")" keyup "$key"
  sleep 0.4
}
hold() {
  xdotool keydown "$1" sleep "$2" keyup "$1"
  sleep 0.4
}
volume() { od -An -tu4 -j32 -N4 "$save/Option.Dat" | tr -d ' '; }
running() { kill -0 "$game_pid" 2>/dev/null; }
# Waits up to 10 s for the game to end; its status must be 0.
expect_ended() {
  for _ in $(seq 100); do running || break; sleep 0.1; done
  running && fail "$1: the game still runs"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "$1: the game ended with status $status"
}
expect_running() {
  sleep 1
  running || fail "$1: the game ended"
}

# ---- presses against the 96 ms frames of the OPTION screen ----------------
start_game
v0="$(volume)"
# From NEW GAME (no save yet) down to OPTION, open it, up to the volume (the
# cursor wraps to the message speed, the row under it).
press Down; press Down; press Down; press z; press Up; press Up
press Left
v1="$(volume)"
[ "$v1" -eq $((v0 - 5)) ] || fail "a 20 ms tap of Left: volume $v0 -> $v1"
for _ in 1 2 3 4; do press Left 20; done
v2="$(volume)"
[ "$v2" -eq $((v1 - 20)) ] || fail "four 20 ms taps of Left: volume $v1 -> $v2, expected four steps"
for ms in 10 30 50; do press Right "$ms"; done
v3="$(volume)"
[ "$v3" -eq $((v2 + 15)) ] || fail "taps of 10, 30 and 50 ms: volume $v2 -> $v3, expected three steps"
for ms in 100 150; do press Left "$ms"; done
v4="$(volume)"
[ "$v4" -eq $((v3 - 10)) ] || fail "holds of 100 and 150 ms: volume $v3 -> $v4, expected one step each"
hold Left 1.0
v5="$(volume)"
steps=$(((v4 - v5) / 5))
# One step, then after 250 ms one a frame: about eight more in the second.
[ "$steps" -ge 6 ] && [ "$steps" -le 11 ] || fail "a 1 s hold moved $steps steps ($v4 -> $v5)"
echo "volume: $v0 -1 tap-> $v1 -4 taps-> $v2 +3 taps-> $v3 -2 holds-> $v4 -1 s hold-> $v5 ($steps steps)"
# Fast-forward: with Tab held up to four frames run in one frame's time, so
# a held key repeats up to four times as often. A 1.5 s hold makes at most
# 15 steps without it; with it, the 20 from 100 down to 0 (fewer frames are
# run together on a busy machine, so the margin is wide).
hold Right 2.5
v6="$(volume)"
[ "$v6" -eq 100 ] || fail "a 2.5 s hold of Right: volume $v5 -> $v6, expected 100"
xdotool keydown Tab keydown Left sleep 1.5 keyup Left keyup Tab
sleep 0.4
v7="$(volume)"
[ "$v7" -eq 0 ] || fail "a 1.5 s hold of Left with Tab: volume $v6 -> $v7, expected 0 (fast-forward)"
echo "fast-forward: a 1.5 s hold of Left with Tab: volume $v6 -> $v7"
quit_by_escape "$game_pid" || fail "Escape on the OPTION screen did not end the game"
game_pid=""

# ---- Escape and the close button in a game --------------------------------
printf 'map アジト\n' >"$work/start.txt"
start_game --start "$work/start.txt"
press Escape
expect_running "Escape with unsaved play"
xdotool key F12
press z
expect_running "decide on いいえ"
press Escape; press x
expect_running "cancel"
press Escape; press Escape
expect_running "a second Escape"
python3 "$here/close_window.py" "$win"
expect_running "the close button with unsaved play"
press Up; press z
expect_ended "はい after the close button"

# The box in the screenshot taken while it was up.
shot="$(find "$work" -name 'tamberlo-*.png' | head -n1)"
[ -n "$shot" ] || fail "no screenshot of the box"
[ -n "${INPUT_WINDOW_SHOT:-}" ] && cp "$shot" "$INPUT_WINDOW_SHOT"
echo "input window: ok"
