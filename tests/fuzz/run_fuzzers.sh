#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# each for a bounded time, several at once. Exits non-zero when any target finds a crash,
# a leak, a hang or runaway memory, and prints the report and the input that caused it.
#   tests/fuzz/run_fuzzers.sh [SECONDS_PER_TARGET [TARGET...]]
#     (default 300 s; targets xlsx xls text settings format jet_sql)
# VUDAD_FUZZ_BUILD_DIR chooses the build tree (default build-fuzz beside build; .ci/run uses
# its AddressSanitizer tree, which is configured the same way). VUDAD_FUZZ_JOBS: how many
# targets run at once (default: the number of processors).
# Seeds are tests/fuzz/seeds/<target>/ (and the workbook fixtures for the readers); the
# growing corpus is kept in <build>/fuzz-corpus/<target>/, findings land in
# <build>/fuzz-findings/<target>/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${VUDAD_FUZZ_BUILD_DIR:-${VUDAD_BUILD_DIR:-$here/build}-fuzz}"
seconds="${1:-300}"
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(xlsx xls text settings format jet_sql)
jobs="${VUDAD_FUZZ_JOBS:-$(nproc)}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
    -DVUDAD_FUZZ=ON -DVUDAD_BUILD_UI=OFF -DVUDAD_BUILD_BENCH=OFF >/dev/null
fi
grep -q '^VUDAD_FUZZ:BOOL=ON' "$build/CMakeCache.txt" || {
  echo "run_fuzzers: $build is not configured with -DVUDAD_FUZZ=ON" >&2
  exit 2
}
ninja -C "$build" "${targets[@]/#/fuzz_}" >/dev/null

symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] || symbolizer="$(command -v llvm-symbolizer || true)"
export ASAN_SYMBOLIZER_PATH="$symbolizer"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

fixtures="$here/tests/fixtures/workbook"
run_one() {
  local target="$1"
  local corpus="$build/fuzz-corpus/$target" findings="$build/fuzz-findings/$target"
  mkdir -p "$corpus" "$findings"
  cp -n "$here/tests/fuzz/seeds/$target"/* "$corpus"/ 2>/dev/null || true
  case "$target" in
    xlsx) cp -n "$fixtures"/*.xlsx "$corpus"/ ;;
    xls) cp -n "$fixtures"/*.xls "$corpus"/ ;;
    text) cp -n "$fixtures"/*.csv "$corpus"/ ;;
  esac
  "$build/tests/fuzz/fuzz_$target" "$corpus" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1 -artifact_prefix="$findings/" \
    >"$build/fuzz-$target.log" 2>&1
}

failed=()
report() {
  local target="$1" status="$2"
  local log="$build/fuzz-$target.log" runs corpus
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  corpus="$(ls "$build/fuzz-corpus/$target" | wc -l)"
  if [ "$status" -eq 0 ]; then
    echo "fuzz_$target: ${runs:-?} inputs in ${seconds}s, no finding (corpus $corpus files)"
  else
    failed+=("$target")
    echo "fuzz_$target: FINDING (exit $status) after ${runs:-?} inputs; report:"
    grep -v -E '^#[0-9]+|^INFO:|^(MS|Done|stat::)' "$log" | tail -n 60 | sed 's/^/  | /'
    echo "  inputs: $(ls "$build/fuzz-findings/$target" | sed "s|^|$build/fuzz-findings/$target/|" | tr '\n' ' ')"
    echo "  replay: $build/tests/fuzz/fuzz_$target <input>"
  fi
}

declare -A target_of
running=0
reap_one() {
  local done_pid status=0
  wait -n -p done_pid || status=$?
  report "${target_of[$done_pid]}" "$status"
  running=$((running - 1))
}
for target in "${targets[@]}"; do
  while [ "$running" -ge "$jobs" ]; do reap_one; done
  echo "fuzz_$target: running for ${seconds}s"
  run_one "$target" &
  target_of[$!]="$target"
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do reap_one; done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}"
  exit 1
fi
echo "fuzzing: ${#targets[@]} targets, no finding"
