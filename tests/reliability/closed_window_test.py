#!/usr/bin/python3
"""The game's window destroyed from outside (as `xdotool windowclose` or a misbehaving window
manager does): in every state, a button held on a tile or on the info button included, the game
ends by itself with status 1 and one line of its own saying why, and none of Xlib's error dump.

    closed_window_test.py <game folder>
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "demo"))
import game_driver  # noqa: E402
import screen_reading as screen  # noqa: E402
import solver  # noqa: E402
from x_session import DriverError  # noqa: E402

# Long enough for a loaded machine, short enough to tell an end from a game left running.
END_TIMEOUT = 10.0
MESSAGE = "przesuwanka: the window was closed from outside; the game ends"


def reach_the_opening(driver):
    driver.launch()
    driver.find_window()
    driver.wait_for(driver.sheet.shows_title, "title screen", game_driver.START_TIMEOUT)


def reach_play(driver):
    driver.start()


def hold_on_a_tile(driver):
    """The button held on the tile beside the empty bottom-right cell: the tile slides, and the
    game then waits for the release."""
    board = driver.start()
    cell = len(board) - 2
    expected = solver.apply_click(board, screen.LEVELS[1]["size"], cell)
    driver.point_at(*screen.cell_centre(1, cell))
    driver.x.button(True)
    driver.wait_for(lambda s: driver.sheet.read_board(s, 1) == expected,
                    "the held tile to slide home")


def hold_on_info(driver):
    """The button held on the info button: the panel is open until the release."""
    driver.start()
    driver.point_at(*screen.INFO_BUTTON)
    driver.x.button(True)
    driver.wait_for(screen.info_panel_open, "info panel to open")


def destroy_window(driver):
    driver.window[0].destroy()
    driver.x.display.sync()


def close_during(game_dir, state, reach):
    """Destroys the window once the game is in the state; returns a problem, or None."""
    with game_driver.GameDriver(game_dir) as driver:
        try:
            reach(driver)
            with open(driver.stderr_path, "rb") as stderr:
                printed_before = len(stderr.read())
            destroy_window(driver)
            # A held button stays held: the game must not wait for its release.
            try:
                status = driver.game.wait(END_TIMEOUT)
            except subprocess.TimeoutExpired:
                return "still running %.0f s after its window was destroyed" % END_TIMEOUT
        except DriverError as error:
            return str(error)
        finally:
            if driver.x is not None:
                driver.x.button(False)
        with open(driver.stderr_path, "rb") as stderr:
            said = stderr.read()[printed_before:].decode("utf-8", "replace")
        if status != 1 or said.splitlines() != [MESSAGE]:
            return "status %d (1 wanted); it said:\n%s" % (status, said)
        return None


def main():
    return game_driver.report_cases(
        ("window destroyed during " + state,
         lambda state=state, reach=reach: close_during(sys.argv[1], state, reach))
        for state, reach in [("the opening", reach_the_opening), ("play", reach_play),
                             ("a button held on a tile", hold_on_a_tile),
                             ("a button held on the info button", hold_on_info)])


if __name__ == "__main__":
    sys.exit(main())
