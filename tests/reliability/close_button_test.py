#!/usr/bin/python3
"""The title bar's close button on the real game: a window manager's close request (the
WM_DELETE_WINDOW message) sent during the opening and during play ends the game like Escape,
after the fade-out, with status 0.

    close_button_test.py <game folder>
"""
import os
import sys

from Xlib import X, protocol

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "demo"))
import game_driver  # noqa: E402
from x_session import DriverError  # noqa: E402

# The game is acted on at the next pass, after the opening's deal at the latest, then fades out.
EXIT_TIMEOUT = 90.0


def send_close(driver):
    connection = driver.x.display
    window = driver.window[0]
    protocols = connection.intern_atom("WM_PROTOCOLS")
    delete = connection.intern_atom("WM_DELETE_WINDOW")
    window.send_event(protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    connection.flush()


def close_during(game_dir, when):
    """Sends the close request once the screen shows `when`; returns a problem, or None."""
    with game_driver.GameDriver(game_dir) as driver:
        try:
            driver.launch()
            driver.find_window()
            # The game listens to its window from the moment it is open; what the screen shows
            # says where the game is. The title is seen at any brightness of its fades, which
            # last longer than its hold.
            if when == "the opening":
                driver.wait_for(driver.sheet.title_brightness, "title screen",
                                game_driver.START_TIMEOUT)
            else:
                driver.wait_for_board(1, game_driver.START_TIMEOUT)
            send_close(driver)
            status = driver.wait_exit(EXIT_TIMEOUT)
        except DriverError as error:
            return str(error)
        return None if status == 0 else "status %d" % status


def main():
    return game_driver.report_cases(
        ("close during " + when, lambda when=when: close_during(sys.argv[1], when))
        for when in ["the opening", "play"])


if __name__ == "__main__":
    sys.exit(main())
