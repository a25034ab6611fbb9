#!/usr/bin/env python3
"""The editor on Wayland: GUI checks under a headless sway.

    wayland_gui_test.py EDITOR

Starts sway headless (as `nobody` when run as root: sway refuses root),
then the editor on it, and drives it with wtype (keys), sway's seat
commands (the pointer), wl-copy/wl-paste (the clipboard) and grim
(screenshots). Exits 77 (skipped) with one line when the compositor or a
tool cannot start.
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
TOOLS = ["sway", "swaymsg", "grim", "wtype", "wl-copy", "wl-paste", "setpriv"]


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


# --- a pointer: the wlroots virtual-pointer protocol, spoken on the socket --

class VirtualPointer:
    """A mouse of our own on the compositor's seat (a headless sway has none)."""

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
        name = globals_.get("zwlr_virtual_pointer_manager_v1")
        if name is None:
            raise RuntimeError("the compositor offers no virtual pointer")
        interface = self.pack_string("zwlr_virtual_pointer_manager_v1")
        self.manager = self.new_id()
        self.send(2, 0, struct.pack("<I", name) + interface + struct.pack("<II", 1, self.manager))  # bind
        self.device = self.new_id()
        self.send(self.manager, 0, struct.pack("<II", 0, self.device))  # create_virtual_pointer(no seat)
        self.round_trip(lambda *_: None)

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

    def send(self, obj, opcode, body):
        self.sock.sendall(struct.pack("<II", obj, (8 + len(body)) << 16 | opcode) + body)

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
        self.send(self.device, 1, struct.pack("<IIIII", self.now(), x, y, self.width, self.height))
        self.send(self.device, 4, b"")  # frame
        self.round_trip(lambda *_: None)

    def click(self, x, y):
        self.move(x, y)
        for state in (1, 0):
            self.send(self.device, 2, struct.pack("<III", self.now(), 0x110, state))  # BTN_LEFT
            self.send(self.device, 4, b"")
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
        config = self.write("sway.conf", b"xwayland disable\noutput HEADLESS-1 resolution 1280x800\n"
                                         b"seat * hide_cursor 0\n")
        self.sway = self.start("sway", "-c", config, log="sway.log")
        if not wait_for(lambda: self.sockets() is not None, 10):
            skip("sway did not start (" + self.log_tail("sway.log") + ")")
        self.env["WAYLAND_DISPLAY"], self.env["SWAYSOCK"] = self.sockets()
        try:
            self.pointer = VirtualPointer(os.path.join(self.runtime, self.env["WAYLAND_DISPLAY"]), 1280, 800)
        except (OSError, RuntimeError) as e:
            skip(f"no pointer ({e})")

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

    def sway_msg(self, *arguments):
        return self.run("swaymsg", *arguments).stdout

    def windows(self):
        found = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(json.loads(self.sway_msg("-t", "get_tree")))
        return found

    def window(self, title_part):
        for w in self.windows():
            if title_part in (w.get("name") or ""):
                return w
        return None

    # Each wtype is a new keyboard with its own key map: it waits for the
    # editor to take the key map before the first key.
    def keys(self, *arguments):
        self.run("wtype", "-s", "150", *arguments)

    def click(self, x, y):
        self.pointer.click(x, y)

    def clipboard_png(self):
        result = self.run("wl-paste", "--no-newline", "--type", "image/png")
        return result.stdout if result.returncode == 0 else b""

    # Ctrl+`first` and Ctrl+C until the clipboard's PNG has a size `wanted`
    # takes (keys sent before the editor has the focus are lost).
    def copy_until(self, first, wanted):
        size = None
        for _ in range(20):
            self.keys("-M", "ctrl", first, "-m", "ctrl")
            self.keys("-M", "ctrl", "c", "-m", "ctrl")
            size = wait_for(lambda: png_size(self.clipboard_png()), 0.25)
            if wanted(size):
                break
        return size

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


def checks(s):
    blue = (255, 0, 0, 255)  # BGRA
    first = s.write("first.ico", icon_file(24, blue))
    second = s.write("second.ico", icon_file(20, blue))
    s.start(s.editor, first, log="editor.log")

    main = wait_for(lambda: s.window("first.ico"), 15)
    if not check(main is not None, "the main window's title shows the file's name"):
        print("  windows: " + str([w.get("name") for w in s.windows()]) + "; " + s.log_tail("editor.log"))
        return
    check(main.get("app_id") == "org.tesselink.Tesselink", "the window's app id is the desktop file's name")

    # A second start hands its file over to the first: no second main window.
    second_start = s.run(s.editor, second, timeout=15)
    check(second_start.returncode == 0, "a second start ends at once")
    check(wait_for(lambda: s.window("second.ico"), 10) is not None, "the first window opens the second start's file")
    check(len([w for w in s.windows() if w.get("app_id") == "org.tesselink.Tesselink"]) == 1,
          "still one main window")

    pointer_show(s)

    # Copy: the whole picture goes to the clipboard as a PNG of its size.
    copied = s.copy_until("a", lambda size: size == (20, 20))
    check(copied == (20, 20), f"Ctrl+A, Ctrl+C puts the 20x20 picture on the clipboard as PNG (got {copied})")

    # Paste: a picture another program copied shows in the window.
    green = (0, 200, 0)
    window = s.window("second.ico")
    before = count_colour(s, content_rect(window), green)
    small = s.write("small.png", png_file(8, 6, green + (255,)))
    s.start("sh", "-c", f"exec wl-copy --type image/png < {small}", log="wl-copy.log").wait(5)
    wait_for(lambda: png_size(s.clipboard_png()) == (8, 6), 5)
    time.sleep(0.5)
    s.keys("-M", "ctrl", "v", "-m", "ctrl")
    shown = wait_for(lambda: count_colour(s, content_rect(window), green), 5)
    check(before == 0 and shown > 8 * 6, f"Ctrl+V pastes the green PNG of wl-copy ({shown} green pixels shown)")


def count_colour(s, rect, colour):
    x, y, width, height = rect
    shot = s.run("grim", "-g", f"{x},{y} {width}x{height}", "-t", "ppm", "-").stdout
    pixels = shot.split(b"\n", 3)[3] if shot.startswith(b"P6") else b""
    wanted = bytes(colour)
    return sum(1 for i in range(0, len(pixels) - 2, 3) if pixels[i:i + 3] == wanted)

def content_rect(window):
    r, w = window["rect"], window["window_rect"]
    return r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"]


def pointer_show(s):
    """The viewer plays a cursor over the program's windows until a click in them."""
    magenta = (255, 0, 255, 255)  # BGRA
    cursor = s.write("magenta.cur", icon_file(32, magenta, hot_spot=(0, 0)))
    s.keys("-M", "ctrl", "w", "-m", "ctrl")
    viewer = wait_for(lambda: s.window("View Animated Cursor"), 10)
    if not check(viewer is not None, "Ctrl+W opens the animated cursor viewer"):
        print("  windows: " + str([w.get("name") for w in s.windows()]))
        return
    x, y, width, height = content_rect(viewer)
    s.click(x + 80, y + 28)  # "Open .ani file"
    if not check(wait_for(lambda: s.window("Open"), 10) is not None, "its Open button opens a file dialog"):
        print("  windows: " + str([w.get("name") for w in s.windows()]))
        return
    time.sleep(0.5)
    s.keys(cursor)
    s.keys("-k", "Return")
    grown = wait_for(lambda: (v := s.window("View Animated Cursor")) and content_rect(v)[3] > height and v, 10)
    check(bool(grown), "the viewer shows how to end the show in a line under its buttons")
    s.pointer.move(x + width // 2, y + 6)
    shows = wait_for(lambda: pointer_colour(s, x + width // 2 + 4, y + 10) == (255, 0, 255), 5)
    check(bool(shows), "the cursor plays over the viewer")
    s.click(x + width // 2, y + 6)
    ended = wait_for(lambda: pointer_colour(s, x + width // 2 + 4, y + 10) != (255, 0, 255), 5)
    check(bool(ended), "a click in the viewer ends the show")
    back = wait_for(lambda: (v := s.window("View Animated Cursor")) and content_rect(v)[3] == height, 5)
    check(bool(back), "the viewer takes its hint line away")
    s.keys("-k", "Escape")
    check(wait_for(lambda: s.window("View Animated Cursor") is None, 5), "Escape closes the viewer after the show")


def pointer_colour(s, x, y):
    """The colour at (x, y) of a screenshot with the pointer in it."""
    shot = s.run("grim", "-c", "-g", f"{x},{y} 1x1", "-t", "ppm", "-").stdout
    return tuple(shot[-3:]) if shot.startswith(b"P6") else None

if __name__ == "__main__":
    sys.exit(main())
