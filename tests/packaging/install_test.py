#!/usr/bin/python3
"""A player's install into a prefix of their own, started the way a desktop menu starts it.

  install_test.py BUILD_DIR SCRATCH_DIR

The build is installed into a prefix whose name holds a space, an apostrophe and a dollar sign;
GLib's own launcher (gio launch) runs the installed desktop entry from / with a PATH that lacks
the prefix, on a virtual display; the game must reach its first board and quit on Escape with
status 0. The installed tree, moved and one file short, must hand the game's failure back.
The scratch folder is emptied first and kept afterwards, for a look when a check fails.
"""
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "demo"))

import game_driver  # noqa: E402
from x_session import DriverError, VirtualDisplay  # noqa: E402

APP_ID = "io.github.przesuwanka.Przesuwanka"
# What a menu's session usually has on its PATH, and nothing of the prefix.
MENU_PATH = "/usr/local/bin:/usr/bin:/bin"
PR_SET_CHILD_SUBREAPER = 36

BUILD_DIR = SCRATCH = None


class AdoptedGame:
    """The game once gio has started it and left: as this process is a subreaper, the orphan
    becomes its child, so it can be waited for like one the test started itself."""

    def __init__(self, pid):
        self.pid = pid
        self.returncode = None

    def poll(self):
        if self.returncode is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.returncode = os.waitstatus_to_exitcode(status)
        return self.returncode

    def wait(self, timeout=None):
        deadline = None if timeout is None else time.monotonic() + timeout
        while self.poll() is None:
            if deadline is not None and time.monotonic() > deadline:
                raise subprocess.TimeoutExpired("przesuwanka", timeout)
            time.sleep(0.02)
        return self.returncode

    def kill(self):
        os.kill(self.pid, signal.SIGKILL)


def children():
    """The pids whose parent is this process."""
    mine = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == os.getpid():
            mine.append(int(entry))
    return mine


def adopt(executable, stderr_path, timeout=game_driver.START_TIMEOUT):
    """Waits for the launched game to run the installed executable, as a child of this process."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for pid in children():
            try:
                if os.readlink("/proc/%d/exe" % pid) == executable:
                    return AdoptedGame(pid)
            except OSError:
                pass
        pid, status = os.waitpid(-1, os.WNOHANG)
        if pid:
            with open(stderr_path, errors="replace") as stderr:
                raise AssertionError("the menu's command ended with status %d before the game "
                                     "ran: %s" % (os.waitstatus_to_exitcode(status), stderr.read()))
        time.sleep(0.02)
    raise AssertionError("no process ran %s within %.0f s" % (executable, timeout))


def desktop_value(path, key):
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            if line.startswith(key + "="):
                return line.rstrip("\n").split("=", 1)[1]
    raise AssertionError("%s has no %s line" % (path, key))


class PlayerInstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(SCRATCH, ignore_errors=True)
        cls.prefix = os.path.join(SCRATCH, "player's $HOME", ".local")
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", cls.prefix], check=True,
                       stdout=subprocess.DEVNULL)
        cls.game_dir = os.path.join(cls.prefix, "lib", "games", "przesuwanka")
        cls.launcher = os.path.join(cls.prefix, "games", "przesuwanka")
        cls.desktop = os.path.join(cls.prefix, "share", "applications", APP_ID + ".desktop")

    def test_the_menu_entry_is_valid_and_its_icon_is_installed(self):
        subprocess.run(["desktop-file-validate", self.desktop], check=True)
        # A file manager offers the game for the pictures the image add-on reads, and hands the
        # picture over after the launcher's path.
        self.assertTrue(desktop_value(self.desktop, "Exec").endswith(" %f"))
        offered = desktop_value(self.desktop, "MimeType").split(";")
        for picture in ("image/png", "image/jpeg", "image/bmp", "image/x-tga",
                        "image/vnd.zbrush.pcx", "image/webp"):
            self.assertIn(picture, offered)
        icon = desktop_value(self.desktop, "Icon")
        for size in (48, 64, 128, 256):
            path = os.path.join(self.prefix, "share", "icons", "hicolor",
                                "%dx%d" % (size, size), "apps", icon + ".png")
            self.assertTrue(os.path.isfile(path), path)

    def test_the_menu_entry_starts_the_game_from_anywhere(self):
        out = os.path.join(SCRATCH, "from-the-menu")
        os.makedirs(out, exist_ok=True)
        stderr_path = os.path.join(out, "przesuwanka-stderr.txt")
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        with open(os.path.join(out, "log.txt"), "w") as log, \
                game_driver.GameDriver(self.game_dir, log=log, shots_dir=out) as game:
            game.open_display()
            environment = {"PATH": MENU_PATH, "DISPLAY": game.display_name,
                           "HOME": os.path.join(SCRATCH, "player's $HOME")}
            for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
                if name in os.environ:
                    environment[name] = os.environ[name]
            with open(stderr_path, "wb") as stderr:
                subprocess.run(["gio", "launch", self.desktop], cwd="/", env=environment,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=stderr, check=True)
            game.stderr_path = stderr_path
            game.game = adopt(os.path.join(self.game_dir, "przesuwanka"), stderr_path)
            try:
                game.find_window()
                game.wait_for_board(1, game_driver.START_TIMEOUT)
                self.assertEqual(game.quit_with_escape(), 0)
            except DriverError as failure:
                self.fail("%s (log and screenshots: %s)" % (failure, out))

    def test_the_launcher_passes_arguments_and_the_games_failure_on(self):
        version = subprocess.run([self.launcher, "--version"], cwd="/", capture_output=True,
                                 text=True, env={"PATH": MENU_PATH})
        self.assertEqual(version.returncode, 0, version.stderr)
        self.assertRegex(version.stdout, r"^przesuwanka [0-9]+\.[0-9]+\.[0-9]+\n$")

        moved = os.path.join(SCRATCH, "moved")
        shutil.copytree(self.prefix, moved, symlinks=True)
        os.remove(os.path.join(moved, "lib", "games", "przesuwanka", "cgr.png"))
        display = VirtualDisplay()
        self.addCleanup(display.stop)
        # The failure is read on stderr, with no message box waiting for a player.
        broken = subprocess.run([os.path.join(moved, "games", "przesuwanka")], cwd="/",
                                capture_output=True, text=True, timeout=120,
                                env={"PATH": MENU_PATH, "DISPLAY": display.name,
                                     "PRZESUWANKA_NO_MESSAGE_BOX": "1"})
        self.assertEqual(broken.returncode, 1, broken.stderr)
        self.assertRegex(broken.stderr, r"(?m)^przesuwanka: cgr\.png in .* is missing")

    def test_the_launcher_makes_a_relative_picture_whole(self):
        """The picture is named from the player's folder; the game runs in its own. A stand-in
        for the game shows the folder it runs in and the arguments it gets."""
        stand_in = os.path.join(SCRATCH, "stand-in")
        shutil.rmtree(stand_in, ignore_errors=True)
        shutil.copytree(self.prefix, stand_in, symlinks=True)
        game = os.path.join(stand_in, "lib", "games", "przesuwanka", "przesuwanka")
        with open(game, "w") as script:
            script.write('#!/bin/sh\npwd\nprintf "%s\\n" "$@"\n')
        start = os.path.join(SCRATCH, "player's $HOME", "photos of a trip")
        os.makedirs(start, exist_ok=True)
        cases = [
            (["cat.jpg"], [start + "/cat.jpg"]),
            (["--scale", "2", "sea side/dune.png", "--fullscreen"],
             ["--scale", "2", start + "/sea side/dune.png", "--fullscreen"]),
            (["--scale=3", "../map.webp"], ["--scale=3", start + "/../map.webp"]),
            (["/srv/pictures/cat.jpg"], ["/srv/pictures/cat.jpg"]),
            (["--fullscreen", "--", "-dash.png"], ["--fullscreen", "--", start + "/-dash.png"]),
            (["--help"], ["--help"]),
        ]
        for given, wanted in cases:
            with self.subTest(given=given):
                run = subprocess.run([os.path.join(stand_in, "games", "przesuwanka"), *given],
                                     cwd=start, capture_output=True, text=True, check=True,
                                     env={"PATH": MENU_PATH})
                self.assertEqual(run.stdout.split("\n")[:-1], [os.path.dirname(game), *wanted])

    def test_a_relative_picture_reaches_the_game_whole(self):
        start = os.path.join(SCRATCH, "player's $HOME", "photos of a trip")
        os.makedirs(start, exist_ok=True)
        display = VirtualDisplay()
        self.addCleanup(display.stop)
        run = subprocess.run([self.launcher, "no such photo.jpg"], cwd=start,
                             capture_output=True, text=True, timeout=120,
                             env={"PATH": MENU_PATH, "DISPLAY": display.name,
                                  "PRZESUWANKA_NO_MESSAGE_BOX": "1"})
        self.assertNotEqual(run.returncode, 0)
        self.assertIn(os.path.join(start, "no such photo.jpg"), run.stderr)


if __name__ == "__main__":
    BUILD_DIR, SCRATCH = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
