#!/usr/bin/python3
"""A picture named on the command line: a 24-megapixel camera-sized JPEG plays, its tiles on the
board; every picture the game cannot play is refused in one line that names it and says why,
with status 1, before any window opens: the X server sees no window made at all.

    player_pictures_test.py <game folder>
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "demo"))
import game_driver  # noqa: E402
import screen_reading  # noqa: E402
from Xlib import X, display as xdisplay  # noqa: E402
from x_session import DriverError, VirtualDisplay  # noqa: E402

CONVERT = "convert-im6.q16"
END_TIMEOUT = 20.0
EMPTY_COLOUR = (1, 99, 18)

# The middle 4000 x 4000 square of a 6000 x 4000 picture in nine blocks of colours far apart,
# magenta beside it: each tile of level 1 is one block, and a wrong crop would show magenta.
BLOCKS = [(230, 40, 40), (40, 200, 40), (40, 40, 220), (230, 230, 40), (40, 220, 220),
          (220, 40, 220), (250, 250, 250), (30, 30, 30), (240, 140, 20)]


def camera_picture(path):
    """As a camera writes it: its Exif block first, where a JPEG written otherwise has JFIF."""
    draw = []
    for i, (r, g, b) in enumerate(BLOCKS):
        x, y = 1000 + i % 3 * 1333, i // 3 * 1333
        draw += ["-fill", "rgb(%d,%d,%d)" % (r, g, b),
                 "-draw", "rectangle %d,%d %d,%d" % (x, y, x + 1332, y + 1332)]
    subprocess.run([CONVERT, "-size", "6000x4000", "xc:magenta", *draw, "-quality", "92",
                    path], check=True)
    tiff = b"II" + struct.pack("<HIH", 42, 8, 1) + struct.pack("<HHIHHI", 0x0112, 3, 1, 1, 0, 0)
    block = b"Exif\0\0" + tiff
    with open(path, "rb") as picture:
        written = picture.read()
    with open(path, "wb") as picture:
        picture.write(written[:2] + b"\xff\xe1" + struct.pack(">H", len(block) + 2) + block
                      + written[2:])


def near(a, b, tolerance=14):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def plays_and_shows_its_tiles(game_dir, picture, scale, failures):
    """At the scale given the window enlarges the picture's tiles as it enlarges the rest."""
    with game_driver.GameDriver(game_dir, scale=scale) as game:
        try:
            game.launch(["--scale", str(scale), picture])
            game.find_window()

            def dealt(shot):
                # The middle of every cell, away from the number in its corner.
                seen = [shot.getpixel(screen_reading.cell_centre(1, k))[:3] for k in range(9)]
                blocks = [next((i for i, c in enumerate(BLOCKS) if near(s, c)), None)
                          for s in seen]
                empty = [k for k, s in enumerate(seen) if s == EMPTY_COLOUR]
                shown = [b for b in blocks if b is not None]
                if len(empty) == 1 and len(shown) == 8 and len(set(shown)) == 8:
                    return blocks
                return None

            blocks = game.wait_for(dealt, "the picture's eight tiles dealt", 30.0)
            status = game.quit_with_escape()
        except DriverError as error:
            failures.append("a 24-megapixel JPEG did not play at scale %d: %s" % (scale, error))
            return
    if status != 0:
        failures.append("the picture game ended with status %d, not 0" % status)
    else:
        print("ok   a 24-megapixel JPEG plays at scale %d, its tiles dealt: %s" % (scale, blocks))


def cut_in_half(path):
    subprocess.run([CONVERT, "-size", "600x600", "plasma:", path], check=True)
    os.truncate(path, os.path.getsize(path) // 2)


def make_sparse(path, size):
    with open(path, "wb") as out:
        out.truncate(size)


def png_declaring(path, width, height):
    """A small PNG whose header declares a vast picture: refused from the header, never
    decoded."""
    subprocess.run([CONVERT, "-size", "300x300", "xc:gray", path], check=True)
    with open(path, "r+b") as picture:
        picture.seek(16)
        picture.write(width.to_bytes(4, "big") + height.to_bytes(4, "big"))


# Each picture the game must refuse: its name, how it is made in the folder (or None), and what
# the refusal must say after the name.
REFUSED = [
    ("brak.jpg", None, "is missing"),
    ("katalog.png", lambda p: os.mkdir(p), "is a directory, not a file"),
    ("rura.jpg", lambda p: os.mkfifo(p), "is a named pipe (FIFO), not a file"),
    ("/dev/zero", None, "is a device, not a file"),
    ("pusty.png", lambda p: open(p, "wb").close(), "is empty"),
    ("notatka.png", lambda p: open(p, "w").write("not a picture\n" * 40),
     "is not a picture the game can read (PNG, JPEG, BMP, TGA, PCX or WebP)"),
    ("ucięty.png", lambda p: cut_in_half(p), "is damaged: it cannot be read whole as a picture"),
    ("ucięty.jpg", lambda p: cut_in_half(p), "is damaged: it cannot be read whole as a picture"),
    ("mały.png", lambda p: subprocess.run([CONVERT, "-size", "299x800", "xc:navy", p],
                                          check=True),
     "is 299 x 800 pixels; the board's tiles need a picture of at least 300 x 300 pixels"),
    ("szeroki.png", lambda p: png_declaring(p, 16385, 300),
     "is 16385 x 300 pixels; the game plays pictures of at most 16384 pixels a side"),
    ("olbrzym.png", lambda p: png_declaring(p, 200000, 200000),
     "is 200000 x 200000 pixels; the game plays pictures of at most 16384 pixels a side"),
    ("ciężki.bmp", lambda p: make_sparse(p, (64 << 20) + 1),
     "is 67108865 bytes; the game reads files of at most 64 MiB"),
]


def refused_before_the_window(game_dir, folder, name, making, expected, failures):
    path = name if os.path.isabs(name) else os.path.join(folder, name)
    if making:
        making(path)
    server = VirtualDisplay()
    watcher = None
    try:
        # Every window made on the screen is told to whoever watches the root for it.
        watcher = xdisplay.Display(server.name)
        watcher.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        watcher.sync()
        environment = dict(os.environ, DISPLAY=server.name)
        environment.pop("GDK_SCALE", None)
        started = time.monotonic()
        run = subprocess.run([os.path.join(game_dir, "przesuwanka"), path], cwd=game_dir,
                             env=environment, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             timeout=END_TIMEOUT)
        said = run.stderr.decode("utf-8", "replace").splitlines()
        watcher.sync()
        windows_made = 0
        while watcher.pending_events():
            if watcher.next_event().type == X.CreateNotify:
                windows_made += 1
        wanted = "przesuwanka: %s %s" % (path, expected)
        if run.returncode != 1 or said != [wanted]:
            failures.append("%s: status %d (1 wanted), stderr %r (wanted %r)"
                            % (name, run.returncode, said, wanted))
        elif windows_made:
            failures.append("%s was refused only after %d window(s) opened" % (name, windows_made))
        else:
            print("ok   refused in %.1f s before any window: %s"
                  % (time.monotonic() - started, said[0]))
    except subprocess.TimeoutExpired:
        failures.append("%s: the game did not end within %.0f s" % (name, END_TIMEOUT))
    finally:
        if watcher is not None:
            watcher.close()
        server.stop()


def main():
    game_dir = os.path.abspath(sys.argv[1])
    failures = []
    folder = tempfile.mkdtemp()
    try:
        picture = os.path.join(folder, "aparat.jpg")
        camera_picture(picture)
        for scale in (1, 2):
            plays_and_shows_its_tiles(game_dir, picture, scale, failures)
        for name, making, expected in REFUSED:
            refused_before_the_window(game_dir, folder, name, making, expected, failures)
        if os.geteuid() != 0:
            locked = os.path.join(folder, "zamknięty.png")
            subprocess.run([CONVERT, "-size", "400x400", "xc:navy", locked], check=True)
            os.chmod(locked, 0)
            refused_before_the_window(game_dir, folder, locked, None,
                                      "cannot be opened: Permission denied", failures)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
