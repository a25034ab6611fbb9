#!/usr/bin/env bash
# Start-up to the first painted window: the editor against the yardstick, a
# bare Qt main window of the same size (and that window with a menu bar, as
# Qt builds it and without the overflow icon that loads Qt's image plugins:
# the least any window that shows text pays), raced in turns by
# tesselink_startup_race. Runs on $DISPLAY, or on its own virtual screen.
#
#   bench/startup-speed.sh [ROUNDS] [OTHER_EDITOR_PROBE...]
#
# OTHER_EDITOR_PROBE: further tesselink_startup_editor builds to race in the
# same rounds (an older build, for before and after side by side).
set -euo pipefail
cd "$(dirname "$0")/.."
ROUNDS=${1:-30}
shift || true
[ -x build/tesselink_startup_race ] || scripts/build.sh
# A runtime folder of its own: no other running editor holds the
# single-instance lock, and nothing is left behind.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"; if [ -n "${xvfb:-}" ]; then kill "$xvfb"; wait "$xvfb" 2>/dev/null; fi' EXIT
export XDG_RUNTIME_DIR=$runtime
if [ -z "${DISPLAY:-}" ]; then
  # A display number nobody holds, and a screen that answers before the race.
  n=97
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  export DISPLAY=:$n
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
fi
build/tesselink_startup_race --rounds "$ROUNDS" build/tesselink_startup_bare "build/tesselink_startup_bare menu" \
  "build/tesselink_startup_bare quiet-menu" \
  "$@" build/tesselink_startup_editor
