#!/usr/bin/env bash
# The display and screenshot keys in a real window under Xvfb, pressed as
# synthetic key events: the window changes at once, the option file keeps it
# (values as the OPTION screen writes them), the next start opens that way,
# and F12 / Print Screen write the picture as a PNG in the pictures folder.
#   display_keys_test.sh GAME
set -euo pipefail
game="$1"
source "$(dirname "$0")/../support/xvfb.sh"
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
unset XDG_PICTURES_DIR
# The system libraries behind the window keep some memory to the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$XDG_CONFIG_HOME" "$HOME/Shots"
printf '# test\nXDG_PICTURES_DIR="$HOME/Shots"\n' > "$XDG_CONFIG_HOME/user-dirs.dirs"
save="$work/save"

start_game() {
  "$game" --save-dir "$save" >>"$work/game.log" 2>&1 &
  game_pid=$!
  win="$(game_window)" || true
  [ -n "$win" ] || fail "no game window"
  timeout 20 xdotool windowfocus --sync "$win" || fail "the game window took no focus"
}
quit_game() {
  local status=0
  quit_by_escape "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}
options() { od -An -tu4 -w40 "$save/Option.Dat" | tr -s ' ' | sed 's/^ //'; }
# Waits for the option file's full-screen and size values, then checks the
# window's size when one is given.
expect() {
  local want="$1" size="${2:-}" got=""
  for _ in $(seq 300); do
    got="$(options | cut -d' ' -f1,2)"
    [ "$got" = "$want" ] && break
    sleep 0.1
  done
  [ "$got" = "$want" ] || fail "option file says '$got', expected '$want'"
  if [ -n "$size" ]; then
    local geo=""
    for _ in $(seq 300); do
      geo="$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')"
      [ "$geo" = "$size" ] && break
      sleep 0.1
    done
    [ "$geo" = "$size" ] || fail "window is $geo, expected $size"
  fi
}

start_game
expect "0 0" 640x480
rest_before="$(options | cut -d' ' -f3-)"
xdotool key F5;        expect "0 1" 960x720
xdotool key F5;        expect "0 2" 1280x960
xdotool key F5;        expect "0 0" 640x480
xdotool key F5;        expect "0 1" 960x720
xdotool key alt+Return; expect "1 0"
xdotool key F11;       expect "0 1" 960x720
xdotool key F11;       expect "1 0"
xdotool key F11;       expect "0 1" 960x720
[ "$(options | cut -d' ' -f3-)" = "$rest_before" ] || fail "the other options changed: $(options)"

shot_count() { find "$HOME/Shots" -name 'tamberlo-*.png' | wc -l; }
for key in F12 Print; do
  before="$(shot_count)"
  xdotool key "$key"
  for _ in $(seq 300); do
    [ "$(shot_count)" -gt "$before" ] && break
    sleep 0.1
  done
  [ "$(shot_count)" -gt "$before" ] || fail "$key wrote no screenshot"
done
shots=("$HOME"/Shots/tamberlo-*.png)
[ "${#shots[@]}" -eq 2 ] || fail "expected two screenshots, found: ${shots[*]}"
for shot in "${shots[@]}"; do
  [[ "$(basename "$shot")" =~ ^tamberlo-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png$ ]] || fail "screenshot name $shot"
  python3 - "$shot" <<'PY' || fail "screenshot $shot is not the 640x480 picture"
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
w, h = struct.unpack('>II', data[16:24])
assert (w, h) == (640, 480), (w, h)
# Not a blank picture: the title screen has many colours.
pos, idat = 8, b''
while pos < len(data):
    n, = struct.unpack('>I', data[pos:pos + 4])
    if data[pos + 4:pos + 8] == b'IDAT':
        idat += data[pos + 8:pos + 8 + n]
    pos += 12 + n
raw = zlib.decompress(idat)
assert len(set(raw[1:1 + 640 * 3])) + len(set(raw[-640 * 3:])) > 8 or len(set(raw)) > 32
PY
done
quit_game

# The next start opens as the keys left it.
start_game
expect "0 1" 960x720
quit_game
echo "display keys: ok"
