#!/usr/bin/python3
"""Valid files of unusual shape play: a font collection in place of a font, WAVs with odd-sized
chunks padded as RIFF pads them, a WAV with a longer format. Files the game cannot use are
refused with what they are, and every refusal comes before the window opens: the X server sees
no window made at all.

    unusual_files_test.py <game folder>
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "demo"))
import game_driver  # noqa: E402
from Xlib import X, display as xdisplay  # noqa: E402
from x_session import DriverError, VirtualDisplay  # noqa: E402

BROKEN = [sys.executable, os.path.join(HERE, "broken_assets.py")]
GAME_FILES = ["przesuwanka", "cgr.png", "arial.ttf", "verdanab.ttf", "s3.wav", "s5.wav",
              "s7.wav"]
END_TIMEOUT = 20.0

# Each file the game must play, and how it is made from the game's own.
PLAYED = [
    ("arial.ttf", ["collection", "arial.ttf", "verdanab.ttf"]),
    ("verdanab.ttf", ["collection", "verdanab.ttf", "arial.ttf"]),
    ("s3.wav", ["wav-padded", "s3.wav"]),
    ("s5.wav", ["wav-odd-format", "s5.wav"]),
    ("s7.wav", ["wav-padded", "s7.wav"]),
]
# Each file the game must refuse, how it is made, and what the refusal must say.
REFUSED = [
    ("s3.wav", [*BROKEN, "wav", "s3.wav", "1", "24"],
     "is a WAV in 24-bit PCM; the game plays WAV sounds in 8- or 16-bit PCM"),
    ("cgr.png", ["convert-im6.q16", "cgr.png", "-monochrome", "cgr.png"], "colour rules"),
]


def game_folder(game_dir):
    folder = tempfile.mkdtemp()
    for name in GAME_FILES:
        shutil.copy2(os.path.join(game_dir, name), folder)
    return folder


def plays(game_dir, failures):
    folder = game_folder(game_dir)
    try:
        for name, making in PLAYED:
            subprocess.run([*BROKEN, *making], cwd=folder, check=True)
        with game_driver.GameDriver(folder) as game:
            try:
                game.start()
                status = game.quit_with_escape()
            except DriverError as error:
                failures.append("the game did not play with %s: %s"
                                % (", ".join(n for n, _ in PLAYED), error))
                return
            said = game.stderr_tail()
        if status != 0 or said:
            failures.append("with %s the game ended with status %d (0 wanted), stderr: %r"
                            % (", ".join(n for n, _ in PLAYED), status, said))
        else:
            print("ok   the game plays with a font collection and WAVs of padded chunks")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def refused_before_the_window(game_dir, name, making, expected, failures):
    folder = game_folder(game_dir)
    server = VirtualDisplay()
    watcher = None
    try:
        subprocess.run(making, cwd=folder, check=True)
        # Every window made on the screen is told to whoever watches the root for it.
        watcher = xdisplay.Display(server.name)
        watcher.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        watcher.sync()
        environment = dict(os.environ, DISPLAY=server.name)
        environment.pop("GDK_SCALE", None)
        run = subprocess.run(["./przesuwanka"], cwd=folder, env=environment,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, timeout=END_TIMEOUT)
        said = run.stderr.decode("utf-8", "replace")
        watcher.sync()
        windows_made = 0
        while watcher.pending_events():
            if watcher.next_event().type == X.CreateNotify:
                windows_made += 1
        if run.returncode != 1 or expected not in said or "%s in " % name not in said:
            failures.append("%s: status %d (1 wanted), stderr %r (wanted '%s')"
                            % (name, run.returncode, said, expected))
        elif windows_made:
            failures.append("%s was refused only after %d window(s) opened" % (name, windows_made))
        else:
            print("ok   %s refused before any window: %s" % (name, said.strip()))
    finally:
        if watcher is not None:
            watcher.close()
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    game_dir = os.path.abspath(sys.argv[1])
    failures = []
    plays(game_dir, failures)
    for name, making, expected in REFUSED:
        refused_before_the_window(game_dir, name, making, expected, failures)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
