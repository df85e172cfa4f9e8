#!/usr/bin/env bash
# Builds the fuzz harnesses (clang's libFuzzer, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60), one
# after the other (or only the TARGETs named), from the seed corpora in
# tests/fuzz/corpus/. Any finding (crash, sanitizer report, hang, failed
# check) fails the run; its input is kept in build-fuzz/findings/TARGET/ and
# can be replayed with
#   build-fuzz/tests/fuzz/fuzz_TARGET FILE
# Long runs: nice -n 19 bash scripts/fuzz.sh 3600 [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -ne 0 ] || targets=(save_slot option_file gallery_file map_file start_script input_script)
bash scripts/install-deps.sh --fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBERLO_FUZZ=ON \
  -DTAMBERLO_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"${JOBS:-$(nproc)}" --target fuzz_all game_data

# Longest input each loader needs to see: its file and a little more.
declare -A max_len=([save_slot]=24700 [option_file]=64 [gallery_file]=512 [map_file]=66000
                    [start_script]=2048 [input_script]=4096)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for target in "${targets[@]}"; do
  [ -n "${max_len[$target]:-}" ] || { echo "no fuzz target $target"; exit 2; }
  corpus=build-fuzz/corpus/$target findings=build-fuzz/findings/$target
  mkdir -p "$corpus" "$findings"
  echo "== fuzz_$target for ${seconds}s"
  if ! build-fuzz/tests/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
      -max_len="${max_len[$target]}" -close_fd_mask=3 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "tests/fuzz/corpus/$target" >"$findings/log.txt" 2>&1; then
    failed+=("$target")
    tail -n 60 "$findings/log.txt"
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$findings/log.txt" | sed "s/^/   /" || true
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz findings in: ${failed[*]} (inputs in build-fuzz/findings/)"
  exit 1
fi
echo "fuzz: no findings"
