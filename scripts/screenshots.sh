#!/usr/bin/env bash
# Takes a screenshot of every window and dialog of the editor, one PNG each,
# so two builds can be compared pixel for pixel (scripts/compare-screenshots.sh).
#
#   scripts/screenshots.sh EDITOR OUTDIR
#
# EDITOR is the editor binary; its data folder and the converter
# tesselink-cli sit beside it. OUTDIR gets one NAME.png per window (PNGs
# already there are removed first). The editor runs on an Xvfb of its own without
# a window manager, with a fresh home, runtime and settings folder, and is
# driven with xdotool. Two runs against the same binary give identical PNGs.
#
# The working folders have fixed names (under /tmp/tesselink-shots), since
# windows show folder names (the animated-cursor builder shows the home
# folder's path); a lock keeps two runs from sharing them.
#
# Needs: Xvfb, xdotool, xprop, ImageMagick (import), python3, flock.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 EDITOR OUTDIR" >&2
    exit 2
fi
EDITOR_BIN=$(realpath "$1")
CLI=$(dirname "$EDITOR_BIN")/tesselink-cli
[ -x "$EDITOR_BIN" ] || { echo "$0: $1 is not an executable" >&2; exit 2; }
[ -x "$CLI" ] || { echo "$0: no tesselink-cli beside $1" >&2; exit 2; }
for tool in Xvfb xdotool xprop import python3 flock; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 2; }
done
mkdir -p "$2"
OUTDIR=$(realpath "$2")
rm -f "$OUTDIR"/*.png  # the shots of an earlier run

WORK=/tmp/tesselink-shots
exec 9>"$WORK.lock"
flock -w 900 9 || { echo "$0: another run still holds $WORK.lock" >&2; exit 1; }

XVFB_PID=
EDITOR_PID=
UNSTABLE=()
STARTED=$SECONDS

cleanup() {
    local status=$?
    trap - EXIT
    trap '' INT TERM HUP PIPE  # the cleaning up is not cut short
    if [ -n "$EDITOR_PID" ] && kill -0 "$EDITOR_PID" 2>/dev/null; then
        kill "$EDITOR_PID" 2>/dev/null || true
        sleep 0.5
        kill -9 "$EDITOR_PID" 2>/dev/null || true
    fi
    if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    if [ "$status" -ne 0 ] && [ -d "$WORK" ]; then
        echo "screenshots: the editor's output:" >&2
        cat "$WORK"/editor-*.log >&2 2>/dev/null || true
    fi
    rm -rf "$WORK"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
trap 'exit 141' PIPE

fail() {
    echo "screenshots: $*" >&2 || true
    exit 1
}

say() { echo "screenshots: $*" >&2 || true; }

rm -rf "$WORK"
mkdir -m 700 "$WORK"
HOME_DIR=$WORK/home
RUN_DIR=$WORK/run
mkdir -m 700 "$HOME_DIR" "$RUN_DIR" "$WORK/config" "$WORK/cache" "$WORK/share" "$WORK/pictures" "$WORK/shot"

# ---------------------------------------------------------------------------
# The fixtures: pictures drawn here, made into an icon of three images, two
# one-image cursors and an animated cursor by the converter, all in the home
# folder (the animated-cursor builder lists its cursors); and a picture larger
# than any icon, which opens through the picture import window.

python3 - "$WORK/pictures" "$HOME_DIR" <<'PYTHON'
import math, struct, sys, zlib

pictures, home = sys.argv[1], sys.argv[2]

def png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))

def badge(side):
    # A disc shading from orange to blue with a white bar, on transparency.
    c, r = (side - 1) / 2, side * 0.45
    def pixel(x, y):
        if math.hypot(x - c, y - c) > r:
            return (0, 0, 0, 0)
        if abs(y - c) < side / 10 and abs(x - c) < r * 0.7:
            return (255, 255, 255, 255)
        t = (x + y) / (2 * side - 2)
        return (int(250 - 200 * t), int(140 - 40 * t), int(30 + 200 * t), 255)
    return pixel

def arrow(shift):
    # An arrow pointer, black with a white edge, its tip at (1 + shift, 1).
    def inside(x, y):
        x -= shift
        head = 1 <= y <= 17 and 1 <= x <= 1 + (y - 1) * 0.7
        stem = 12 <= y <= 24 and 4 + (y - 12) * 0.4 <= x <= 7 + (y - 12) * 0.4
        return head or stem
    def pixel(x, y):
        if not inside(x, y):
            return (0, 0, 0, 0)
        edge = not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        return (255, 255, 255, 255) if edge else (0, 0, 0, 255)
    return pixel

for side in (16, 32, 48):
    png(f"{pictures}/badge{side}.png", side, side, badge(side))
png(f"{pictures}/arrow.png", 32, 32, arrow(0))
png(f"{pictures}/arrow2.png", 32, 32, arrow(4))
png(f"{home}/photo.png", 120, 90, lambda x, y: (2 * x, 255 - 2 * y, (x * y) % 256, 255))
PYTHON
(
    cd "$WORK/pictures"
    "$CLI" pack "$HOME_DIR/icon.ico" badge16.png badge32.png badge48.png
    "$CLI" convert arrow.png "$HOME_DIR/cursor.cur" --hotspot 1,1
    "$CLI" convert arrow2.png "$HOME_DIR/frame2.cur" --hotspot 5,1
    "$CLI" ani "$HOME_DIR/spin.ani" "$HOME_DIR/cursor.cur" "$HOME_DIR/frame2.cur" --interval 100
) >/dev/null || fail "the converter could not make the fixtures"

# ---------------------------------------------------------------------------
# The X server: the first free display from :71 on.

start_xvfb() {
    local n tries
    for n in $(seq 71 170); do
        if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
        Xvfb ":$n" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 9>&- &
        XVFB_PID=$!
        for tries in $(seq 100); do
            if ! kill -0 "$XVFB_PID" 2>/dev/null; then break; fi  # taken meanwhile: try the next
            if xprop -display ":$n" -root >/dev/null 2>&1; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.05
        done
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    done
    fail "no X display could be started"
}
start_xvfb

# ---------------------------------------------------------------------------
# The editor and its windows.

# Only what the editor needs, so nothing of the caller's desktop (theme,
# scale, input method, settings) reaches it.
EDITOR_ENV=(PATH=/usr/bin:/bin HOME="$HOME_DIR" XDG_RUNTIME_DIR="$RUN_DIR" XDG_CONFIG_HOME="$WORK/config"
            XDG_CACHE_HOME="$WORK/cache" XDG_DATA_HOME="$WORK/share" LANG=C.UTF-8 DISPLAY="$DISPLAY"
            QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=1)

# start_editor NAME [ARGUMENT...]: starts the editor (the last one has ended).
start_editor() {
    local log=$WORK/editor-$1.log
    shift
    (cd "$HOME_DIR" && exec env -i "${EDITOR_ENV[@]}" "$EDITOR_BIN" "$@") >"$log" 2>&1 9>&- &
    EDITOR_PID=$!
}

# The editor's visible windows, one id a line.
windows() { xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null | sort -n || true; }

# new_window PATTERN BEFORE: waits for a visible window of the editor that is
# not in BEFORE (a list of ids) and whose name matches the extended regular
# expression PATTERN (any name when empty), and prints its id.
new_window() {
    local pattern=$1 before=$2 deadline=$((SECONDS + 20)) id
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$EDITOR_PID" 2>/dev/null || fail "the editor ended while a window was awaited"
        for id in $(windows); do
            if grep -qx "$id" <<<"$before"; then continue; fi
            if [ -z "$pattern" ] || xdotool getwindowname "$id" 2>/dev/null | grep -Eq -- "$pattern"; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.05
    done
    fail "no new window${pattern:+ named /$pattern/} appeared"
}

# main_window PATTERN: waits for the editor's main window, named by the
# extended regular expression PATTERN, and prints its id.
main_window() {
    local deadline=$((SECONDS + 20)) id
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$EDITOR_PID" 2>/dev/null || fail "the editor ended before its main window showed"
        for id in $(windows); do
            if xdotool getwindowname "$id" 2>/dev/null | grep -Eq -- "$1" &&
                xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | grep -q "not found"; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.05
    done
    fail "the main window (/$1/) did not show"
}

# gone ID [SECONDS]: waits until window ID is no longer visible (10 s at most).
gone() {
    local deadline=$((SECONDS + ${2:-10}))
    while windows | grep -qx "$1"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "window $1 did not close"
        sleep 0.05
    done
}

# keys ID KEY...: gives window ID the keyboard and presses the keys.
keys() {
    local id=$1
    shift
    timeout 10 xdotool windowfocus --sync "$id" || fail "window $id took no focus"
    xdotool key --delay 60 "$@"
}

# type_text TEXT: types TEXT into the control with the keyboard.
type_text() { xdotool type --delay 15 -- "$1"; }

# The pointer rests in the screen's lower left corner, where no window lies
# (the help window fills the screen there with text): no hover effect and
# no tool tip shows in a shot.
# (mousemove --sync would wait long when the pointer is there already.)
park_pointer() { xdotool mousemove 0 1023; }

# shot NAME ID: once window ID looks the same for 0.6 seconds (four
# captures 0.2 s apart, longer than half a caret's blink), keeps it as
# OUTDIR/NAME.png. A window that never settles within 15 s is kept as it
# was last and named at the end.
shot() {
    local name=$1 id=$2 same=0 i
    local now=$WORK/shot/now.png before=$WORK/shot/before.png
    park_pointer
    sleep 0.2
    rm -f "$before"
    for i in $(seq 75); do
        import -window "$id" -strip -define png:exclude-chunks=date,time "$now" 2>/dev/null ||
            fail "window $id of $name could not be captured"
        if [ -e "$before" ] && cmp -s "$now" "$before"; then
            same=$((same + 1))
            if [ "$same" -ge 3 ]; then break; fi
        else
            same=0
        fi
        mv "$now" "$before"
        sleep 0.2
    done
    [ -e "$now" ] || mv "$before" "$now"
    if [ "$same" -lt 3 ]; then
        UNSTABLE+=("$name")
        say "$name kept changing; it was taken as it was last"
    fi
    mv "$now" "$OUTDIR/$name.png"
    say "$name"
}

# ended: waits for the editor to end.
ended() {
    local deadline=$((SECONDS + 10))
    while kill -0 "$EDITOR_PID" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the editor did not end"
        sleep 0.05
    done
    wait "$EDITOR_PID" 2>/dev/null || true
    EDITOR_PID=
}

# quit ID: File > Exit (Ctrl+Q) in main window ID, without a question.
quit() {
    only_windows "$1"
    keys "$1" ctrl+q
    ended
}

# open_menu ID KEY: opens a menu of window ID with KEY and prints the menu's id.
open_menu() {
    local before
    before=$(windows)
    keys "$1" "$2"
    new_window "" "$before"
}

# dialog ID PATTERN KEY...: presses the keys in window ID and prints the id
# of the window named by PATTERN that they open.
dialog() {
    local id=$1 pattern=$2 before
    shift 2
    before=$(windows)
    keys "$id" "$@"
    new_window "$pattern" "$before"
}

# close ID KEY...: closes window ID with the keys and waits until it is gone.
close() {
    local id=$1
    shift
    keys "$id" "$@"
    gone "$id"
}

# only_windows ID...: fails unless the editor shows just these windows, once
# a moment has passed.
only_windows() {
    sleep 0.3
    [ "$(windows)" = "$(printf '%s\n' "$@" | sort -n)" ] ||
        fail "unexpected windows: $(for id in $(windows); do xdotool getwindowname "$id"; done | paste -sd '|')"
}

# choose_file ID PATH: types PATH into file dialog ID and accepts it.
choose_file() {
    local id=$1
    keys "$id" ctrl+a
    type_text "$2"
    sleep 0.3
    keys "$id" Return
    if ! (gone "$id" 2) 2>/dev/null; then
        keys "$id" Return  # the first Return only closed the name completer
        gone "$id"
    fi
}

# ---------------------------------------------------------------------------
# The editor without a document: the main window, its menus and the windows
# that need no document.

start_editor untitled
MAIN=$(main_window '^Tesselink$')
shot main-empty "$MAIN"

for menu in file:alt+f edit:alt+d effects:alt+e animated-cursor:alt+a help:alt+h; do
    id=$(open_menu "$MAIN" "${menu#*:}")
    shot "menu-${menu%%:*}" "$id"
    xdotool key Escape
    gone "$id"
    keys "$MAIN" Escape  # leaves the menu bar
done

# Help > About.
menu=$(open_menu "$MAIN" alt+h)
id=$(dialog "$menu" "^About" a)
shot about "$id"
close "$id" Escape

# File > Icon Size (Ctrl+I).
id=$(dialog "$MAIN" "^Icon Size$" ctrl+i)
shot icon-size "$id"
close "$id" Escape

# File > New Image…, the seventh item that can be chosen.
menu=$(open_menu "$MAIN" alt+f)
id=$(dialog "$menu" "^New Image$" Down Down Down Down Down Down Return)
shot new-image "$id"
close "$id" Escape

# Animated Cursor > Make Cursor Theme…
menu=$(open_menu "$MAIN" alt+a)
id=$(dialog "$menu" "^Make Cursor Theme$" t)
shot cursor-theme "$id"
close "$id" Escape

# Animated Cursor > Create (Ctrl+R): the builder, in the home folder with
# the fixtures' cursors.
id=$(dialog "$MAIN" "^Create Animated Cursor$" ctrl+r)
shot ani-builder "$id"
close "$id" Escape

# Animated Cursor > View (Ctrl+W), showing the fixtures' animated cursor:
# Open (the button has the focus) asks for the file. The cursor plays as
# the mouse pointer, which is not in the shot; a click ends it.
viewer=$(dialog "$MAIN" "^View Animated Cursor$" ctrl+w)
files=$(dialog "$viewer" "" space)
choose_file "$files" "$HOME_DIR/spin.ani"
only_windows "$MAIN" "$viewer"  # no error message
shot ani-viewer "$viewer"
xdotool click 1
close "$viewer" Escape

# More Colors: Qt's colour dialog. (The button has no key; it is clicked.)
before=$(windows)
xdotool mousemove --window "$MAIN" 516 386 click 1
id=$(new_window "" "$before")
shot colour-dialog "$id"
close "$id" Escape

# The text tool (T), then a click on the canvas: the text dialog. Its text
# box has the keyboard, where a caret could blink: Tab moves it on to Font….
keys "$MAIN" t
xdotool mousemove --window "$MAIN" 230 260
before=$(windows)
xdotool click 1
id=$(new_window "^Text Editing$" "$before")
keys "$id" Tab
shot text "$id"
# Font… (it has the keyboard now): Qt's font dialog with the text colour added.
font=$(dialog "$id" "" space)
shot font-dialog "$font"
close "$font" Escape
close "$id" Escape

# The region tool (I), a region dragged on the canvas and a right click on
# it: the Edit popup menu. (The region's outline crawls on the canvas; the
# menu does not.)
keys "$MAIN" i
xdotool mousemove --window "$MAIN" 180 230 mousedown 1
xdotool mousemove --window "$MAIN" 230 270
xdotool mousemove --window "$MAIN" 290 320 mouseup 1
xdotool mousemove --window "$MAIN" 240 280
before=$(windows)
xdotool click 3
id=$(new_window "" "$before")
shot edit-popup "$id"
xdotool key Escape
gone "$id"
keys "$MAIN" Escape  # no region any more

# Help > Contents (F1): the help window, which fills the screen. It has no
# key that closes it; it goes with the editor.
id=$(dialog "$MAIN" "" F1)
shot help "$id"

# File > Exit (Ctrl+Q) asks about the changes the text tool made.
id=$(dialog "$MAIN" "^Save Changes$" ctrl+q)
shot save-changes "$id"
keys "$id" alt+n
ended

# ---------------------------------------------------------------------------
# An icon of three images from the command line, and Save As of it as an
# icon: after the file dialog the depth question.

start_editor icon "$HOME_DIR/icon.ico"
MAIN=$(main_window '^icon\.ico - ')
shot main-icon "$MAIN"

files=$(dialog "$MAIN" "" ctrl+u)
choose_file "$files" "$HOME_DIR/saved.ico"
id=$(new_window "^Save As$" "$MAIN")
shot save-depth "$id"
close "$id" Escape
quit "$MAIN"

# ---------------------------------------------------------------------------
# A cursor from the command line, and Save As of it as a cursor: the file
# dialog's type (Tab from the name box reaches it) is Cursors before the
# name is typed, then the question about true colour and the hot-spot dialog.

start_editor cursor "$HOME_DIR/cursor.cur"
MAIN=$(main_window '^cursor\.cur - ')
shot main-cursor "$MAIN"

files=$(dialog "$MAIN" "" ctrl+u)
keys "$files" Tab Down Down shift+Tab
choose_file "$files" "$HOME_DIR/saved.cur"
id=$(new_window "^Cursor Colors$" "$MAIN")
shot cursor-colours "$id"
keys "$id" Return  # Yes, in true colour
gone "$id"
id=$(new_window "^Set Cursor Hotspots$" "$MAIN")
shot hot-spot "$id"
close "$id" Escape
quit "$MAIN"

# ---------------------------------------------------------------------------
# A picture larger than any icon from the command line: the picture import
# window, as it opens and with the whole picture chosen (a double click).

start_editor photo "$HOME_DIR/photo.png"
MAIN=$(main_window '^Tesselink$')
id=$(new_window '^Click and Drag' "$MAIN")
shot picture-import "$id"
xdotool mousemove --window "$id" 320 210 click --repeat 2 --delay 80 1
shot picture-import-chosen "$id"
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove --window "$id" $((WIDTH - 58)) $((HEIGHT - 23)) click 1  # Cancel
gone "$id"
quit "$MAIN"

[ "${#UNSTABLE[@]}" -eq 0 ] || fail "these windows kept changing: ${UNSTABLE[*]}"
say "$(find "$OUTDIR" -maxdepth 1 -name '*.png' | wc -l) shots in $OUTDIR, $((SECONDS - STARTED)) s"
