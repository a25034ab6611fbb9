#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into ./build-fuzz and runs each, one after the
# other, for SECONDS (default 60) or FUZZ_RUNS inputs, whichever ends first,
# starting from the test files in ../shared/testdata and the inputs kept
# before. Inputs that crash, leak, take over 3 seconds or run out of memory
# are kept as tests/data/fuzz-regressions/<target>-<kind>-<hash>, which the
# normal test suite replays once its outcome is written in outcomes.txt there.
#
#   [FUZZ_RUNS=N] scripts/fuzz.sh [SECONDS] [TARGET ...]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
RUNS=${FUZZ_RUNS:--1}
shift || true

need=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
fi
scripts/setup-deps.sh

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTESSELINK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz

TESTDATA=${TESSELINK_TESTDATA:-$(cd .. && pwd)/shared/testdata}
REGRESSIONS=$PWD/tests/data/fuzz-regressions
mkdir -p "$REGRESSIONS"

# The starting inputs of each target: the test sets' files of its kind.
starting_inputs() {
  find "$REGRESSIONS" -type f -name "$1-*"
  case "$1" in
    ico|icoentries) find "$TESTDATA" -type f \( -iname '*.ico' -o -iname '*.cur' \) ;;
    bmp) find "$TESTDATA" -type f -iname '*.bmp' ;;
    png) find "$TESTDATA" -type f -iname '*.png' -size -64k ;;
    jpeg) find "$TESTDATA" -type f \( -iname '*.jpg' -o -iname '*.jpeg' \) ;;
    gif) find "$TESTDATA" -type f -iname '*.gif' ;;
    ani) find "$TESTDATA" -type f -iname '*.ani' ;;
    pe) find "$TESTDATA" -type f \( -iname '*.exe' -o -iname '*.dll' \) -size -2M ;;
    ini) find data -type f \( -name '*.ini' -o -name '*.skn' \) ;;
    wmf) find "$TESTDATA" -type f -iname '*.wmf' ;;
    xpm) find data "$TESTDATA" -type f -iname '*.xpm' ;;
    inf) find "$TESTDATA" -type f -iname '*.inf' -size -64k ;;
    xcursor|xcursorconvert) find /usr/share/icons -path '*/cursors/*' -type f -size -64k 2>/dev/null | head -n 200 ;;
  esac
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in build-fuzz/fuzz/fuzz_*; do targets+=("${t##*/fuzz_}"); done
fi
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  while IFS= read -r f; do cp -n "$f" "$corpus/" 2>/dev/null || true; done < <(starting_inputs "$target")
  echo "== fuzz_$target for ${SECONDS_EACH}s"
  build-fuzz/fuzz/fuzz_"$target" "$corpus" -max_total_time="$SECONDS_EACH" -runs="$RUNS" -timeout=3 \
    -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$REGRESSIONS/$target-" \
    2>&1 | grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY)" || true
done
