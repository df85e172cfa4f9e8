# Sourced by the tests that need a real window: starts a private Xvfb on a
# free display, points DISPLAY at it and stops it when the shell exits.
# Exits 77 (skipped) when Xvfb or xdotool is missing.
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
xvfb_dir="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$xvfb_dir/display" 2>"$xvfb_dir/log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$xvfb_dir/display" ] && break
  sleep 0.1
done
if [ ! -s "$xvfb_dir/display" ]; then
  echo "Xvfb did not start: $(cat "$xvfb_dir/log")" >&2
  kill "$xvfb_pid" 2>/dev/null || true
  exit 1
fi
export DISPLAY=":$(cat "$xvfb_dir/display")"
stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$xvfb_dir"
}
# The game's window: waits for it to be shown, prints its id.
game_window() {
  timeout 60 xdotool search --sync --onlyvisible --name '^TAMBERLO' | head -n1
}
# Holds Escape until the game (process PID) has ended, however slow its
# frames: the game reads Escape as a held key. Returns the game's exit
# status, 124 when it did not end within a minute.
quit_by_escape() {
  local pid="$1" status=0
  xdotool keydown Escape
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  xdotool keyup Escape
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 124
  fi
  wait "$pid" || status=$?
  return "$status"
}
