#!/usr/bin/env python3
"""The editor on Wayland: GUI checks under a headless sway.

    wayland_gui_test.py EDITOR

Starts sway headless (as `nobody` when run as root: sway refuses root),
then the editor on it, and drives it with a virtual keyboard and pointer
of its own, wl-copy/wl-paste (the clipboard) and grim
(screenshots). Keys are typed only once sway's tree shows the window meant
to take them focused, and every result is waited for by polling (the tree,
the clipboard, a screenshot) up to a deadline, never by a fixed pause: a
loaded machine only makes the run slower. Exits 77 (skipped) with one line
when the compositor or a tool cannot start.
"""
import json
import os
import pwd
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIPPED = 77
TOOLS = ["sway", "swaymsg", "grim", "wl-copy", "wl-paste", "setpriv"]


def skip(why):
    print(f"SKIPPED: the Wayland GUI checks need a headless sway: {why}")
    sys.exit(SKIPPED)


# --- files made for the checks ---------------------------------------------

def icon_file(side, bgra, hot_spot=None):
    """An .ico (or a .cur with hot_spot) of one 32-bit picture of one colour."""
    pixels = bytes(bgra) * (side * side)
    mask = bytes(((side + 31) // 32 * 4) * side)
    header = struct.pack("<IiiHHIIiiII", 40, side, side * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + pixels + mask
    kind, planes, bits = (1, 1, 32) if hot_spot is None else (2, hot_spot[0], hot_spot[1])
    entry = struct.pack("<BBBBHHII", side % 256, side % 256, 0, 0, planes, bits, len(image), 22)
    return struct.pack("<HHH", 0, kind, 1) + entry + image


def png_file(width, height, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes(rgba) * width for _ in range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def png_size(data):
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    return struct.unpack(">II", data[16:24])


# --- input: the virtual pointer and keyboard protocols, spoken on the socket --

# The keys the checks type, each its own key code in a key map of our own.
KEY_NAMES = {c: c for c in "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"}
KEY_NAMES.update({"/": "slash", ".": "period", "-": "minus", "_": "underscore", "Return": "Return",
                  "Escape": "Escape", "F1": "F1", "Control_L": "Control_L"})
CONTROL_MASK = 4  # the Control modifier's bit in an XKB key map


class FakeInput:
    """A mouse and a keyboard of our own on the compositor's seat (a headless
    sway has none). The keyboard lives as long as the session: a keyboard
    made afresh for each typing (as wtype makes one) loses its first keys
    while the compositor takes in its key map."""

    def __init__(self, path, width, height):
        self.width, self.height = width, height
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buffer = b""
        self.next_id = 3  # new ids follow one another: 2 the registry, 3 the first sync, ...
        self.send(1, 1, struct.pack("<I", 2))  # wl_display.get_registry -> 2
        globals_ = {}
        self.round_trip(lambda obj, op, body: obj == 2 and op == 0 and globals_.__setitem__(
            self.string(body, 4), struct.unpack("<I", body[:4])[0]))
        for needed in ("zwlr_virtual_pointer_manager_v1", "zwp_virtual_keyboard_manager_v1", "wl_seat"):
            if needed not in globals_:
                raise RuntimeError(f"the compositor offers no {needed}")
        pointers = self.bind(globals_, "zwlr_virtual_pointer_manager_v1")
        self.pointer = self.new_id()
        self.send(pointers, 0, struct.pack("<II", 0, self.pointer))  # create_virtual_pointer(no seat)
        seat = self.bind(globals_, "wl_seat")
        keyboards = self.bind(globals_, "zwp_virtual_keyboard_manager_v1")
        self.keyboard = self.new_id()
        self.send(keyboards, 0, struct.pack("<II", seat, self.keyboard))  # create_virtual_keyboard
        self.codes = {name: i + 1 for i, name in enumerate(KEY_NAMES)}
        keymap = self.keymap().encode() + b"\0"
        fd = os.memfd_create("keymap")
        try:
            os.write(fd, keymap)
            self.send(self.keyboard, 0, struct.pack("<II", 1, len(keymap)), fd)  # keymap(XKB v1, fd, size)
        finally:
            os.close(fd)
        # A first key makes this the seat's keyboard, its key map sent with
        # the focus to each window from then on.
        self.press("Control_L")

    def keymap(self):
        codes = "".join(f"<K{code}> = {code + 8};\n" for code in self.codes.values())
        symbols = "".join(f"key <K{code}> {{[ {KEY_NAMES[name]} ]}};\n" for name, code in self.codes.items())
        return (f"xkb_keymap {{\nxkb_keycodes \"keys\" {{\nminimum = 8;\nmaximum = {len(self.codes) + 9};\n{codes}}};\n"
                "xkb_types \"keys\" { include \"complete\" };\nxkb_compatibility \"keys\" { include \"complete\" };\n"
                f"xkb_symbols \"keys\" {{\n{symbols}}};\n}};\n")

    def bind(self, globals_, interface):
        obj = self.new_id()
        self.send(2, 0, struct.pack("<I", globals_[interface]) + self.pack_string(interface) + struct.pack("<II", 1, obj))
        return obj

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    @staticmethod
    def pack_string(text):
        data = text.encode() + b"\0"
        return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)

    @staticmethod
    def string(body, offset):
        length = struct.unpack("<I", body[offset:offset + 4])[0]
        return body[offset + 4:offset + 4 + length - 1].decode()

    def send(self, obj, opcode, body, fd=None):
        message = struct.pack("<II", obj, (8 + len(body)) << 16 | opcode) + body
        if fd is None:
            self.sock.sendall(message)
        else:
            self.sock.sendmsg([message], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, struct.pack("i", fd))])

    def round_trip(self, on_event):
        callback = self.new_id()
        self.send(1, 0, struct.pack("<I", callback))  # wl_display.sync
        while True:
            while len(self.buffer) < 8 or len(self.buffer) < struct.unpack("<I", self.buffer[4:8])[0] >> 16:
                chunk = self.sock.recv(65536)
                if not chunk:
                    raise RuntimeError("the compositor closed the connection")
                self.buffer += chunk
            obj, word = struct.unpack("<II", self.buffer[:8])
            size, opcode = word >> 16, word & 0xFFFF
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            if obj == 1 and opcode == 0:  # wl_display.error
                raise RuntimeError("protocol error: " + self.string(body, 8))
            if obj == callback and opcode == 0:  # the sync's done
                return
            on_event(obj, opcode, body)

    def now(self):
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def move(self, x, y):
        self.send(self.pointer, 1, struct.pack("<IIIII", self.now(), x, y, self.width, self.height))
        self.send(self.pointer, 4, b"")  # frame
        self.round_trip(lambda *_: None)

    def click(self, x, y):
        self.move(x, y)
        for state in (1, 0):
            self.send(self.pointer, 2, struct.pack("<III", self.now(), 0x110, state))  # BTN_LEFT
            self.send(self.pointer, 4, b"")
        self.round_trip(lambda *_: None)

    def press(self, name):
        for state in (1, 0):
            self.send(self.keyboard, 1, struct.pack("<III", self.now(), self.codes[name], state))
        self.round_trip(lambda *_: None)

    def type(self, text):
        for c in text:
            self.press(c)

    def ctrl(self, name):
        self.send(self.keyboard, 1, struct.pack("<III", self.now(), self.codes["Control_L"], 1))
        self.send(self.keyboard, 2, struct.pack("<IIII", CONTROL_MASK, 0, 0, 0))  # modifiers
        self.press(name)
        self.send(self.keyboard, 1, struct.pack("<III", self.now(), self.codes["Control_L"], 0))
        self.send(self.keyboard, 2, struct.pack("<IIII", 0, 0, 0, 0))
        self.round_trip(lambda *_: None)


# --- the session --------------------------------------------------------------

class Session:
    def __init__(self, editor):
        self.editor = editor
        self.folder = tempfile.mkdtemp(prefix="tesselink-wayland-")
        os.chmod(self.folder, 0o755)
        if os.geteuid() == 0:
            user = pwd.getpwnam("nobody")
            self.as_user = ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--init-groups"]
        else:
            user = pwd.getpwuid(os.geteuid())
            self.as_user = []
        self.uid, self.gid = user.pw_uid, user.pw_gid
        self.runtime = self.own_folder("runtime", 0o700)
        self.home = self.own_folder("home", 0o755)
        self.env = {
            "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime, "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C.UTF-8", "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
            "WLR_RENDERER": "pixman", "QT_QPA_PLATFORM": "wayland",
        }
        self.processes = []

    def own_folder(self, name, mode):
        path = os.path.join(self.folder, name)
        os.mkdir(path)
        os.chown(path, self.uid, self.gid)
        os.chmod(path, mode)
        return path

    def write(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as f:
            f.write(data)
        os.chmod(path, 0o644)
        return path

    def start(self, *command, log):
        out = open(os.path.join(self.folder, log), "wb")
        p = subprocess.Popen(self.as_user + list(command), env=self.env, stdout=out, stderr=subprocess.STDOUT,
                             stdin=subprocess.DEVNULL)
        self.processes.append(p)
        return p

    def run(self, *command, data=None, timeout=10):
        return subprocess.run(self.as_user + list(command), env=self.env, input=data, capture_output=True,
                              timeout=timeout)

    def start_sway(self):
        # A window that asks to be activated is given the focus (sway's
        # default only marks it urgent), so the checks see the editor ask.
        config = self.write("sway.conf", b"xwayland disable\noutput HEADLESS-1 resolution 1280x800\n"
                                         b"seat * hide_cursor 0\nfocus_on_window_activation focus\n")
        self.sway = self.start("sway", "-c", config, log="sway.log")
        if not wait_for(lambda: self.sockets() is not None, 10):
            skip("sway did not start (" + self.log_tail("sway.log") + ")")
        self.env["WAYLAND_DISPLAY"], self.env["SWAYSOCK"] = self.sockets()
        try:
            self.input = FakeInput(os.path.join(self.runtime, self.env["WAYLAND_DISPLAY"]), 1280, 800)
        except (OSError, RuntimeError) as e:
            skip(f"no virtual keyboard and pointer ({e})")

    def sockets(self):
        names = os.listdir(self.runtime)
        display = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
        ipc = [n for n in names if n.startswith("sway-ipc.")]
        if self.sway.poll() is not None:
            skip("sway ended at once (" + self.log_tail("sway.log") + ")")
        return (display[0], os.path.join(self.runtime, ipc[0])) if display and ipc else None

    def log_tail(self, log):
        with open(os.path.join(self.folder, log), "rb") as f:
            lines = f.read().decode(errors="replace").strip().splitlines()
        return lines[-1] if lines else "no output"

    # The program's windows in sway's tree, lowest first (sway lists floating
    # windows in their stacking order).
    def windows(self):
        found = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        tree = self.run("swaymsg", "-t", "get_tree").stdout
        walk(json.loads(tree) if tree else {})
        return found

    def window(self, title_part):
        for w in self.windows():
            if title_part in (w.get("name") or ""):
                return w
        return None

    def focused(self, title_part):
        """The window of that title when it has the keyboard focus."""
        w = self.window(title_part)
        return w if w and w.get("focused") else None

    def placed(self, title_part, focused=False):
        """The window once sway has placed it: its title bar drawn above its
        rectangle (sway may list a new window a moment before, with the title
        bar inside the rectangle) and the same in two reads in a row."""
        def now():
            w = self.focused(title_part) if focused else self.window(title_part)
            settled = w and w["rect"]["height"] - w["window_rect"]["height"] <= 4
            return settled and (w["rect"], w["window_rect"], w)
        first = now()
        time.sleep(0.1)
        second = now()
        return first and second and first[:2] == second[:2] and second[2]

    def describe(self):
        return "windows: " + ", ".join(f"{w.get('name')!r}{' (focused)' if w.get('focused') else ''}"
                                       for w in self.windows())

    # Keys go to the window that has the focus: they are typed once that is
    # the window meant, and not at all when it does not get the focus.
    def keys_to(self, title_part, text=None, key=None, ctrl=""):
        if not wait_for(lambda: self.focused(title_part), 10):
            print(f"  no window {title_part!r} with the focus to type into; " + self.describe())
            return False
        if text:
            self.input.type(text)
        if key:
            self.input.press(key)
        for letter in ctrl:
            self.input.ctrl(letter)
        return True

    # A command's key, pressed until `done()` shows its result (at most three
    # times, each waited for up to three seconds). Qt takes a window's
    # shortcuts only once it has taken in the focus, a round trip with the
    # compositor after sway's tree shows it: a key pressed in between is
    # typed but runs no command. Only for commands that may run twice.
    def command(self, title_part, done, **keys):
        for attempt in range(3):
            if not self.keys_to(title_part, **keys):
                return None
            result = wait_for(done, 3)
            if result:
                if attempt:
                    print(f"  (the command's key {keys} was taken the {attempt + 1}. time)")
                return result
        return None

    def click(self, x, y):
        self.input.click(x, y)

    def shot(self, rect):
        """The pixels (RGB) of a part of the screen, without the pointer."""
        x, y, width, height = rect
        ppm = self.run("grim", "-g", f"{x},{y} {width}x{height}", "-t", "ppm", "-").stdout
        return ppm.split(b"\n", 3)[3] if ppm.startswith(b"P6") else b""

    def clipboard_png(self):
        result = self.run("wl-paste", "--no-newline", "--type", "image/png")
        return result.stdout if result.returncode == 0 else b""

    def close(self):
        for p in reversed(self.processes):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(3)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return condition()


# --- the checks --------------------------------------------------------------

failures = []


def check(ok, what):
    print(("ok      " if ok else "FAILED  ") + what)
    if not ok:
        failures.append(what)
    return ok


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    missing = [t for t in TOOLS if not shutil.which(t)]
    if missing:
        skip("missing " + ", ".join(missing))
    if os.geteuid() == 0:
        try:
            pwd.getpwnam("nobody")
        except KeyError:
            skip("no user 'nobody' to run sway as")
    started = time.monotonic()
    session = Session(os.path.abspath(sys.argv[1]))
    try:
        if session.run("test", "-x", session.editor).returncode != 0:
            skip(f"{session.editor} cannot be run as uid {session.uid} (a folder above it is closed to that user)")
        session.start_sway()
        checks(session)
    finally:
        session.close()
    print(f"{len(failures)} failed, {time.monotonic() - started:.1f} s")
    return 1 if failures else 0


MAIN = "Quor Glimmerpane"  # every main window's title ends so


def checks(s):
    first = s.write("first.ico", icon_file(24, (255, 0, 0, 255)))  # blue (BGRA)
    s.start(s.editor, first, log="editor.log")

    main = wait_for(lambda: s.focused("first.ico"), 20)
    if not check(main is not None, "the main window's title shows the file's name"):
        print("  " + s.describe() + "; " + s.log_tail("editor.log"))
        return
    check(main.get("app_id") == "org.tesselink.Tesselink", "the window's app id is the desktop file's name")

    # Each step leaves the main window with the focus; after a failed one
    # the rest is left out (a window left open would only make each of
    # them wait for its deadline).
    for step in (dialog_over_main, second_start, pointer_show, copy_and_paste, help_window):
        if failures:
            print("  the later steps are left out")
            return
        step(s)


def second_start(s):
    """A second start hands its file over to the first: no second main window."""
    second = s.write("second.ico", icon_file(20, (255, 0, 0, 255)))
    started = s.run(s.editor, second, timeout=15)
    check(started.returncode == 0, "a second start ends at once")
    check(wait_for(lambda: s.window("second.ico"), 10) is not None, "the first window opens the second start's file")
    check(len([w for w in s.windows() if w.get("app_id") == "org.tesselink.Tesselink"]) == 1,
          "still one main window")


def help_window(s):
    """The help window fills the screen (sway floats it at the size given)."""
    shown = s.command(MAIN, lambda: s.focused("Tesselink Help"), key="F1")
    size = shown and (shown["rect"]["width"], shown["rect"]["height"])
    check(bool(size) and size[0] >= 1280 - 8 and size[1] >= 800 - 40, f"F1 shows the help filling the screen ({size})")


def centre(window):
    r = window["rect"]
    return r["x"] + r["width"] / 2, r["y"] + r["height"] / 2


def dialog_over_main(s):
    """A dialog opens over the main window and keeps the keys after a click on the main window."""
    dialog = s.command(MAIN, lambda: s.focused("Icon Size"), ctrl="i")
    if not check(dialog is not None, "Ctrl+I opens the Icon Size dialog with the focus"):
        print("  " + s.describe())
        return
    main = s.window(MAIN)

    # Sway may list the dialog a moment before it has its last size.
    def middles():
        main, dialog = s.window(MAIN), s.window("Icon Size")
        return main and dialog and (centre(main), centre(dialog))

    def centred():
        m = middles()
        return m and abs(m[0][0] - m[1][0]) <= 2 and abs(m[0][1] - m[1][1]) <= 2
    centred_now = wait_for(centred, 3)
    check(bool(centred_now), f"the dialog's middle is the main window's (main, dialog: {middles()})")
    names = [w.get("name") for w in s.windows()]
    check(names.index(dialog["name"]) > names.index(main["name"]), "the dialog is above the main window")

    # A click on the main window outside the dialog: the blocked window has
    # the focus for a moment, then the editor asks for the dialog's again.
    r = main["rect"]
    s.click(r["x"] + 20, r["y"] + r["height"] - 20)
    check(wait_for(lambda: s.focused("Icon Size"), 5) is not None,
          "after a click on the main window the dialog has the focus again")
    s.keys_to("Icon Size", key="Escape")
    check(wait_for(lambda: s.window("Icon Size") is None and s.focused(MAIN), 5),
          "Escape closes the dialog and gives the main window the focus")


def pointer_show(s):
    """The viewer plays a cursor over the program's windows until a click in them."""
    magenta = (255, 0, 255, 255)  # BGRA
    cursor = s.write("magenta.cur", icon_file(32, magenta, hot_spot=(0, 0)))
    viewer = s.command(MAIN, lambda: s.placed("View Animated Cursor", focused=True), ctrl="w")
    if not check(viewer is not None, "Ctrl+W opens the animated cursor viewer"):
        print("  " + s.describe())
        return
    x, y, width, height = content_rect(viewer)
    hovered = click_button(s, (x + 12, y + 14, 150, 30))  # "Open .ani file"
    # The first file dialog reads the MIME database and the folder: on a
    # loaded machine that takes seconds.
    clicked = time.monotonic()
    opened = wait_for(lambda: s.focused("Open"), 25)
    if opened and time.monotonic() - clicked > 5:
        print(f"  (the file dialog came after {time.monotonic() - clicked:.1f} s)")
    if not check(opened is not None,
                 "its Open button opens a file dialog" + ("" if hovered else " (it never showed the pointer over it)")):
        print("  " + s.describe())
        return
    s.keys_to("Open", text=cursor, key="Return")
    check(wait_for(lambda: s.window("Open") is None, 10), "the file dialog takes the typed name and closes")
    grown = wait_for(lambda: (v := s.window("View Animated Cursor")) and content_rect(v)[3] > height and v, 10)
    if not check(bool(grown), "the viewer shows how to end the show in a line under its buttons"):
        print("  " + s.describe())
        return
    s.input.move(x + width // 2, y + 6)
    shows = wait_for(lambda: pointer_colour(s, x + width // 2 + 4, y + 10) == (255, 0, 255), 5)
    check(bool(shows), "the cursor plays over the viewer")
    s.click(x + width // 2, y + 6)
    ended = wait_for(lambda: pointer_colour(s, x + width // 2 + 4, y + 10) != (255, 0, 255), 5)
    check(bool(ended), "a click in the viewer ends the show")
    back = wait_for(lambda: (v := s.window("View Animated Cursor")) and content_rect(v)[3] == height, 5)
    check(bool(back), "the viewer takes its hint line away")
    s.keys_to("View Animated Cursor", key="Escape")
    check(wait_for(lambda: s.window("View Animated Cursor") is None, 5), "Escape closes the viewer after the show")


def click_button(s, rect):
    """Clicks the middle of a button once it shows the pointer over it: by
    then the window takes the pointer's events. False when it never did."""
    x, y, width, height = rect
    before = s.shot(rect)
    s.input.move(x + width // 2, y + height // 2)
    hovered = wait_for(lambda: s.shot(rect) != before, 5)
    s.click(x + width // 2, y + height // 2)
    return bool(hovered)


def copy_and_paste(s):
    # Copy: the whole picture goes to the clipboard as a PNG of its size.
    copied = s.command(MAIN, lambda: png_size(s.clipboard_png()) == (20, 20) and (20, 20), ctrl="ac") or \
        png_size(s.clipboard_png())
    check(copied == (20, 20), f"Ctrl+A, Ctrl+C puts the 20x20 picture on the clipboard as PNG (got {copied})")

    # Paste: a picture another program copied shows in the window. Sway
    # tells the focused editor of the new clipboard before any later key.
    green = (0, 200, 0)
    if not wait_for(lambda: s.focused(MAIN), 5):
        check(False, "the main window has the focus before the paste")
        return
    window = s.window(MAIN)
    before = count_colour(s, content_rect(window), green)
    small = s.write("small.png", png_file(8, 6, green + (255,)))
    s.start("sh", "-c", f"exec wl-copy --type image/png < {small}", log="wl-copy.log").wait(5)
    wait_for(lambda: png_size(s.clipboard_png()) == (8, 6), 5)
    shown = s.command(MAIN, lambda: count_colour(s, content_rect(window), green), ctrl="v")
    check(before == 0 and shown > 8 * 6, f"Ctrl+V pastes the green PNG of wl-copy ({shown} green pixels shown)")


def count_colour(s, rect, colour):
    pixels = s.shot(rect)
    wanted = bytes(colour)
    return sum(1 for i in range(0, len(pixels) - 2, 3) if pixels[i:i + 3] == wanted)


def content_rect(window):
    r, w = window["rect"], window["window_rect"]
    return r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"]


def pointer_colour(s, x, y):
    """The colour at (x, y) of a screenshot with the pointer in it."""
    shot = s.run("grim", "-c", "-g", f"{x},{y} 1x1", "-t", "ppm", "-").stdout
    return tuple(shot[-3:]) if shot.startswith(b"P6") else None


if __name__ == "__main__":
    sys.exit(main())
