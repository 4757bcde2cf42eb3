"""A virtual X display of our own, the game's window on it, screenshots and real XTest input."""
import os
import select
import subprocess
import time

from PIL import Image
from Xlib import X, XK, display as xdisplay
from Xlib.error import XError
from Xlib.ext import xtest


class DriverError(Exception):
    """Something the game should have shown or done did not happen in time."""


class VirtualDisplay:
    """An Xvfb server on a display number it picks itself (-displayfd), so several can run at once."""

    def __init__(self, screen="1024x768x24", timeout=30.0, backing_store=True):
        """Without backing store the server keeps nothing of a covered or hidden window, as on
        a desktop with no compositor: the window must draw itself again when it is uncovered."""
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-noreset",
             "-nolisten", "tcp"] + ([] if backing_store else ["-bs"]),
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + timeout
        try:
            # Xvfb writes its display number once it accepts connections.
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise DriverError("Xvfb did not report a display number within %.0f s" % timeout)
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise DriverError("Xvfb exited before it was ready (status %s)"
                                      % self.process.poll())
                number += chunk
        except BaseException:
            self.stop()
            raise
        finally:
            os.close(read_end)
        self.name = ":" + number.decode().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def _window_title(connection, window):
    net_wm_name = connection.intern_atom("_NET_WM_NAME")
    utf8 = connection.intern_atom("UTF8_STRING")
    for read in (lambda: window.get_full_text_property(net_wm_name, utf8), window.get_wm_name):
        try:
            title = read()
        except XError:
            return None
        if title:
            return title if isinstance(title, str) else title.decode("utf-8", "replace")
    return None


class XConnection:
    """One client connection: finds windows by title, grabs the screen, sends XTest input."""

    def __init__(self, name):
        self.name = name
        self.display = xdisplay.Display(name)
        if not self.display.has_extension("XTEST"):
            raise DriverError("the X server %s has no XTEST extension" % name)
        self.root = self.display.screen().root

    def close(self):
        self.display.close()

    def find_window(self, title):
        """The window with this title and its place on the root: (window, x, y, width, height)."""
        pending = [self.root]
        while pending:
            window = pending.pop()
            try:
                children = window.query_tree().children
            except XError:
                continue
            for child in children:
                if _window_title(self.display, child) == title:
                    try:
                        geometry = child.get_geometry()
                        origin = self.root.translate_coords(child, 0, 0)
                    except XError:
                        continue
                    return child, origin.x, origin.y, geometry.width, geometry.height
                pending.append(child)
        return None

    def grab(self, x, y, width, height):
        """What the screen shows in this rectangle of the root, as an RGB picture."""
        image = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (width, height), image.data, "raw", "BGRX")

    def move_pointer(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        self.display.sync()

    def button(self, down, number=1):
        xtest.fake_input(self.display, X.ButtonPress if down else X.ButtonRelease, number)
        self.display.sync()

    def key(self, down, keysym_name):
        code = self.display.keysym_to_keycode(XK.string_to_keysym(keysym_name))
        xtest.fake_input(self.display, X.KeyPress if down else X.KeyRelease, code)
        self.display.sync()


if __name__ == "__main__":
    # For shell scripts: starts a virtual display, prints its name and the server's process id,
    # and leaves it running for the caller to stop.
    started = VirtualDisplay()
    print(started.name, started.process.pid, flush=True)
