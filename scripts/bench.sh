#!/usr/bin/env bash
# The benchmark: fixed scenarios run headless for a fixed number of frames,
# each in its own process. For every mode it prints the CPU time per frame
# (start-up left out; worker threads included), that time as a multiple of
# one full-screen 640x480x4 memcpy timed in the same process, frames per
# second of work, the median frame (main thread CPU; steadier than the mean
# on a busy machine) and its multiple of the memcpy, the worst single frame,
# peak memory and the CPU spent starting up. The benchmark reads the thread's
# CPU clock twice a frame; the cost of those readings is measured and taken
# off, so the figures are the game's work alone. Then the start-up alone (--headless --frames 1)
# and, when a display (or SDL's offscreen driver) is at hand, the wall time
# until the windowed game's first title frame.
#
#   bash scripts/bench.sh [MODE...]
#
# Uses ./build (a Release build; configured here when missing), or the
# program named by TAMBERLO_EXE. CPU times are steadier than wall times on a
# shared machine; the load is printed with the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
scenarios="$here/scripts/bench"

exe=${TAMBERLO_EXE:-}
if [ -z "$exe" ]; then
  build=${TAMBERLO_BUILD:-build}
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  [ "$type" = Release ] || echo "note: $build is a '$type' build, not Release" >&2
  cmake --build "$build" -j"$(nproc)" --target tamberlo game_data >/dev/null
  exe="$build/tamberlo"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# name, frames, start script, input script; "gallery" modes start with every
# scene seen.
table=(
  "title      600  -         title.input"
  "world      800  world     world.input"
  "town      1900  town      town.input"
  "airship   1900  airship   airship.input"
  "battle     800  battle    battle.input"
  "scene      600  gallery   scene.input"
  "pageturn  3700  gallery   pageturn.input"
  "travel    1600  travel    travel.input"
  "encounter  400  encounter encounter.input"
)

field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2"; }

seen_all() {
  # CG.dat: 100 little-endian ints; scenes 1-41 seen.
  python3 -c "import struct,sys; open(sys.argv[1],'wb').write(struct.pack('<100i',*([0]+[1]*41+[0]*58)))" "$1/CG.dat"
}

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
echo "machine: $(nproc) cores, ${cpu:-unknown CPU}"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
printf '%-10s %6s %9s %8s %8s %9s %8s %9s %6s %8s %9s\n' mode frames "us/frame" "x memcpy" "frames/s" \
  "median us" "x memcpy" "worst us" "@frame" "peak MB" "start ms"

for row in "${table[@]}"; do
  read -r name frames start input <<<"$row"
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  save="$tmp/save-$name"
  mkdir -p "$save"
  args=(--headless --bench --frames "$frames" --save-dir "$save" --input "$scenarios/$input")
  case $start in
    -) ;;
    gallery) seen_all "$save" ;;
    *) args+=(--start "$scenarios/$start.start") ;;
  esac
  line=$("$exe" "${args[@]}" | tail -1)
  printf '%-10s %6s %9s %8s %8s %9s %8s %9s %6s %8.1f %9s\n' "$name" "$(field frames "$line")" \
    "$(field us_per_frame "$line")" "$(field ratio "$line")" "$(field fps "$line")" \
    "$(field median_us "$line")" "$(field median_ratio "$line")" \
    "$(field worst_us "$line")" "$(field worst_frame "$line")" \
    "$(awk -v k="$(field peak_rss_kb "$line")" 'BEGIN{print k/1024}')" "$(field startup_cpu_ms "$line")"
done

echo
[ -n "${line:-}" ] && echo "clock reading: $(field clock_read_ns "$line") ns each (a system call; the two per frame are taken off the times above)"
# Start-up alone: the median of five runs of one frame.
startups=()
for _ in 1 2 3 4 5; do
  mkdir -p "$tmp/save-start"
  line=$("$exe" --headless --bench --frames 1 --save-dir "$tmp/save-start" | tail -1)
  startups+=("$(field startup_cpu_ms "$line")")
done
echo "start-up (--headless --frames 1): $(printf '%s\n' "${startups[@]}" | sort -n | sed -n 3p) ms CPU (median of 5)"

# The windowed game's first title frame, wall clock from the process start.
mkdir -p "$tmp/save-window"
if line=$(SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-$([ -n "${DISPLAY:-}" ] && echo x11 || echo offscreen)} \
          SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
          "$exe" --windowed --bench --frames 3 --save-dir "$tmp/save-window" 2>/dev/null | tail -1) && [ -n "$line" ]; then
  # The title picture is drawn on the second frame (the first is black).
  echo "windowed first title frame: $(field first_frames_ms "$line" | cut -d, -f2) ms wall," \
       "$(field first_frames_cpu_ms "$line" | cut -d, -f2) ms CPU (start-up $(field startup_cpu_ms "$line") ms CPU)" \
       "(video: ${SDL_VIDEODRIVER:-$([ -n "${DISPLAY:-}" ] && echo x11 || echo offscreen)})"
else
  echo "windowed first title frame: no display available"
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
