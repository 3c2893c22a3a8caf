#!/usr/bin/env bash
# Builds the workbook reader fuzz targets with clang and runs each for a bounded time.
#   tests/fuzz/run_fuzzers.sh [SECONDS_PER_TARGET [TARGET...]]   (default 300; xlsx xls text)
# Seeds come from tests/fixtures/workbook; findings (crash-*, leak-*, timeout-*) land in
# build-fuzz/findings/<target>/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${VUDAD_FUZZ_BUILD_DIR:-$here/build-fuzz}"
seconds="${1:-300}"
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(xlsx xls text)

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVUDAD_FUZZ=ON -DVUDAD_BUILD_UI=OFF -DVUDAD_BUILD_BENCH=OFF >/dev/null
ninja -C "$build" -j2 fuzz_xlsx fuzz_xls fuzz_text

fixtures="$here/tests/fixtures/workbook"
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  case "$target" in
    xlsx) cp -n "$fixtures"/*.xlsx "$here"/tests/fuzz/seeds/xlsx/* "$corpus"/ ;;
    xls) cp -n "$fixtures"/*.xls "$corpus"/ ;;
    text) cp -n "$fixtures"/*.csv "$corpus"/ ;;
  esac
  echo "== fuzz_$target for ${seconds}s"
  ( cd "$findings" && ASAN_OPTIONS=detect_leaks=1 "$build/tests/fuzz/fuzz_$target" "$corpus" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1 ) \
    2>&1 | grep -E "^#[0-9]+.*(DONE|INITED)|stat::number_of_executed_units|ERROR|SUMMARY|Test unit written" || true
  echo "   findings: $(ls "$findings" | wc -l) file(s) in $findings"
done
