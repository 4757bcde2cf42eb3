#!/usr/bin/python3
"""The X server dies under a running game: the game must end by itself, promptly, with a message
and status 1, neither hanging on the lost connection nor spinning. Played with no sound server
reachable, it also shows the game running silently without a sound device.

    lost_x_server_test.py <game folder>
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "demo"))
import game_driver  # noqa: E402
from x_session import DriverError  # noqa: E402

# Long enough for a loaded machine, short enough to tell an end from a hang.
END_TIMEOUT = 10.0


def main():
    os.environ["PULSE_SERVER"] = "unix:/nonexistent"
    with game_driver.GameDriver(sys.argv[1]) as driver:
        try:
            # Through the opening to the first board: start-up went past the missing sound
            # device, and the game plays on without it.
            driver.start()
        except DriverError as error:
            print("FAIL: the game did not run without a sound device: %s" % error)
            return 1

        driver.x.close()
        driver.x = None
        driver.own_display.process.terminate()
        driver.own_display.process.wait()
        try:
            status = driver.game.wait(END_TIMEOUT)
        except subprocess.TimeoutExpired:
            print("FAIL: the game still runs %.0f s after its X server went away" % END_TIMEOUT)
            subprocess.run(["ps", "-o", "pid,stat,pcpu,cmd", "-p", str(driver.game.pid)])
            return 1
        with open(driver.stderr_path, "rb") as stderr:
            message = stderr.read().decode("utf-8", "replace")
        if status != 1 or "X display went away" not in message:
            print("FAIL: status %d (1 wanted) or no message; stderr:\n%s" % (status, message))
            return 1
    print("ok: the game ended with status 1 when its X server went away")
    return 0


if __name__ == "__main__":
    sys.exit(main())
