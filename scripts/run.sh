#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor. Without a display
# the editor starts on a virtual screen (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Tesselink on a virtual screen (Xvfb, 1280x1024x24)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/tesselink "$@"
fi
exec ./build/tesselink "$@"
