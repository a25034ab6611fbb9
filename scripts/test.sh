#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Widget tests run on
# Qt's offscreen platform.
#
#   scripts/test.sh              the build in ./build, as CI runs it
#   scripts/test.sh --sanitize   the same suite built with AddressSanitizer and
#                                UndefinedBehaviorSanitizer in ./build-sanitize
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
export QT_QPA_PLATFORM=offscreen
if [ "${1:-}" = "--sanitize" ]; then
  # -fno-sanitize=vptr: g++ 12's vptr check miscompiles calls through
  # member-function pointers (the call reaches the wrong object).
  flags="-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSELINK_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  cmake --build build-sanitize
  # Leaks are reported for the program's own code; the libraries the
  # windows load (fontconfig, Qt's plugins) keep caches for the process.
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # g++ 12's std::stable_sort takes its buffer with operator new and gives
  # it back through a path AddressSanitizer sees as free(): a report about
  # the library, not the program.
  export ASAN_OPTIONS="alloc_dealloc_mismatch=0"
  cd build-sanitize && ctest --output-on-failure -j2
  exit
fi
scripts/build.sh
cd build && ctest --output-on-failure -j2
