#!/usr/bin/python3
"""The sound server stops answering (kill -STOP) under the running game: the game plays on, and
Escape still ends it promptly with status 0, though the library's sound thread is stuck writing
to the server and its shut-down would wait on it for as long as the server stays frozen.

    frozen_sound_server_test.py <game folder>

Ends with status 77 (skipped) when PulseAudio cannot start here.
"""
import os
import signal
import sys
import time

from sound_world import escape_with_server_frozen, run_sound_test

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "demo"))
import game_driver  # noqa: E402
from x_session import DriverError  # noqa: E402

# Far longer than the game's ending takes; the server stays frozen for the whole of it, so an end
# that waited on the server would not come at all.
END_TIMEOUT = 15.0


def sound_server_pid(world):
    with open(os.path.join(world.env["XDG_RUNTIME_DIR"], "pulse", "pid")) as pid:
        return int(pid.read().split()[0])


def quit_while_frozen(world, failures):
    folder = world.game_folder(sys.argv[1])
    sound_environment = {name: world.env[name] for name in ("XDG_RUNTIME_DIR", "HOME")}
    with game_driver.GameDriver(folder, display=world.env["DISPLAY"]) as game:
        game.launch(environment=sound_environment)
        try:
            game.find_window()
            game.wait_for_board(1, game_driver.START_TIMEOUT)
        except DriverError as error:
            failures.append("the game did not reach its board: %s" % error)
            return
        server = sound_server_pid(world)
        os.kill(server, signal.SIGSTOP)
        try:
            # Long enough for the sound thread to fill what the server would take, and block.
            time.sleep(2)
            if game.game.poll() is not None:
                failures.append("the game ended when its sound server froze (status %d)"
                                % game.game.returncode)
                return
            escape_with_server_frozen(game, failures, "frozen", END_TIMEOUT)
        finally:
            os.kill(server, signal.SIGCONT)


if __name__ == "__main__":
    sys.exit(run_sound_test(quit_while_frozen))
