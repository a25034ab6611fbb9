#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Widget tests run on
# Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build && ctest --output-on-failure -j2
