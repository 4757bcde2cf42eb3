#!/usr/bin/python3
"""The title bar's close button on the real game: a window manager's close request (the
WM_DELETE_WINDOW message) sent during the opening and during play ends the game like Escape,
after the fade-out, with status 0.

    close_button_test.py <game folder>
"""
import os
import subprocess
import sys
import time

from Xlib import X, display, protocol


def close_after(game_dir, seconds):
    """Sends the close request `seconds` after the game's window appears."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    name = ":" + os.read(read_end, 16).decode().strip()
    game = subprocess.Popen(["./przesuwanka"], cwd=game_dir, env=dict(os.environ, DISPLAY=name),
                            stderr=subprocess.DEVNULL)
    try:
        screen = display.Display(name)
        for _ in range(600):
            windows = screen.screen().root.query_tree().children
            if windows or game.poll() is not None:
                break
            time.sleep(0.05)
        time.sleep(seconds)
        protocols = screen.intern_atom("WM_PROTOCOLS")
        delete = screen.intern_atom("WM_DELETE_WINDOW")
        for window in windows:
            window.send_event(protocol.event.ClientMessage(
                window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
        screen.flush()
        try:
            status = game.wait(timeout=90)
        except subprocess.TimeoutExpired:
            return "still running 90 s after the close request"
        if not windows:
            return "no window to close"
        return None if status == 0 else "status %d" % status
    finally:
        if game.poll() is None:
            game.kill()
        xvfb.kill()
        xvfb.wait()
        os.close(read_end)


def main():
    failures = 0
    # During the opening (acted on once the first board is dealt), and during play. The window
    # is on screen a moment before the game listens to it: a request sent then would be lost.
    for seconds, when in [(2, "the opening"), (12, "play")]:
        problem = close_after(sys.argv[1], seconds)
        print("%s close during %s%s" % ("FAIL" if problem else "ok  ", when,
                                         ": " + problem if problem else ""))
        failures += problem is not None
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
