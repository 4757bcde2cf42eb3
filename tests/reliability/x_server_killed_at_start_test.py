#!/usr/bin/python3
"""The X server dies at moments spread over the game's first 300 ms: before the game reaches it,
while the libraries start, while the window and its OpenGL context are made, while the files
load. Every run must end with status 1 and the game's own line about the X display, never by a
signal and never in silence. Only outcomes are checked: which moment a run hits depends on the
machine's load, and every moment must end the same way.

    x_server_killed_at_start_test.py <game folder>
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "demo"))
from x_session import VirtualDisplay  # noqa: E402

RUNS = 30
SPAN = 0.3
# Long enough for a loaded machine, short enough to tell an end from a hang.
END_TIMEOUT = 20.0


def one_run(game_dir, delay, kill_signal):
    """Returns what went wrong in one run, or None."""
    server = VirtualDisplay()
    environment = dict(os.environ, DISPLAY=server.name)
    environment.pop("GDK_SCALE", None)
    with tempfile.TemporaryFile() as stderr:
        game = subprocess.Popen([os.path.join(game_dir, "przesuwanka")], cwd=game_dir,
                                env=environment, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=stderr)
        time.sleep(delay)
        server.process.send_signal(kill_signal)
        server.process.wait()
        try:
            status = game.wait(END_TIMEOUT)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
            return "still running %.0f s after its X server went away" % END_TIMEOUT
        stderr.seek(0)
        lines = stderr.read().decode("utf-8", "replace").splitlines()
    said = "; stderr: %r" % lines
    if status < 0:
        return "ended by signal %d%s" % (-status, said)
    if status != 1:
        return "ended with status %d, not 1%s" % (status, said)
    if not lines or any(not line.startswith("przesuwanka: ") for line in lines):
        return "did not end with the game's own line alone%s" % said
    if "X display" not in lines[-1]:
        return "its line does not name the X display%s" % said
    return None


def main():
    game_dir = os.path.abspath(sys.argv[1])
    failures = []
    for run in range(RUNS):
        delay = SPAN * run / (RUNS - 1)
        # Killed outright, or told to end: either way the connection goes.
        kill_signal = signal.SIGKILL if run % 2 else signal.SIGTERM
        problem = one_run(game_dir, delay, kill_signal)
        if problem:
            failures.append("X server ended %.0f ms after the launch (%s): the game %s"
                            % (1000 * delay, signal.Signals(kill_signal).name, problem))
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print("ok: %d runs, each ended with status 1 and the game's line" % RUNS)
    return 0


if __name__ == "__main__":
    sys.exit(main())
