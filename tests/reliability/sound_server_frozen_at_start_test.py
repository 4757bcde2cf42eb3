#!/usr/bin/python3
"""The sound server has stopped answering (kill -STOP) before the game starts: the window still
opens and the board is dealt, the game playing in silence, and Escape ends it promptly with status
0, though the library's connection to the server never finishes.

    sound_server_frozen_at_start_test.py <game folder>

Ends with status 77 (skipped) when PulseAudio cannot start here.
"""
import os
import signal
import sys

from sound_world import escape_with_server_frozen, run_sound_test

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "demo"))
import game_driver  # noqa: E402
from x_session import DriverError  # noqa: E402

# Far longer than a start or an ending takes on a loaded machine; the server stays frozen for the
# whole of both, so a start or an end that waited on it would not come at all.
WINDOW_TIMEOUT = 20.0
END_TIMEOUT = 15.0


def sound_server_pid(world):
    with open(os.path.join(world.env["XDG_RUNTIME_DIR"], "pulse", "pid")) as pid:
        return int(pid.read().split()[0])


def start_and_quit_while_frozen(world, failures):
    folder = world.game_folder(sys.argv[1])
    sound_environment = {name: world.env[name] for name in ("XDG_RUNTIME_DIR", "HOME")}
    server = sound_server_pid(world)
    os.kill(server, signal.SIGSTOP)
    try:
        with game_driver.GameDriver(folder, display=world.env["DISPLAY"]) as game:
            game.launch(environment=sound_environment)
            try:
                game.find_window(WINDOW_TIMEOUT)
                game.wait_for_board(1, game_driver.START_TIMEOUT)
            except DriverError as error:
                failures.append("the game did not reach its board, its sound server frozen: %s"
                                % error)
                return
            escape_with_server_frozen(game, failures, "frozen since before it started",
                                      END_TIMEOUT)
    finally:
        os.kill(server, signal.SIGCONT)


if __name__ == "__main__":
    sys.exit(run_sound_test(start_and_quit_while_frozen))
