"""Quitting never waits on a held info panel: with "O grze" held by the mouse or F1 held on the
keyboard, Escape or the window's close request ends the real game with status 0 at once."""
import time

from Xlib import X, protocol

from real_game import DriverError, RealGameTest, game_driver, main, screen

# From the quit sent to the process's end: the panel closes, the game fades out and shuts down.
# Well under this on an idle machine; the margin is for a shared one running tests side by side.
QUIT_SECONDS = 2.0
# Held this long with the panel open, the game is surely waiting on the hold, not opening it.
HELD_SECONDS = 0.5


def escape(game):
    game.x.key(True, "Escape")


def close_request(game):
    """What a window manager sends when the title bar's close button is clicked."""
    connection = game.x.display
    window = game.window[0]
    protocols = connection.intern_atom("WM_PROTOCOLS")
    delete = connection.intern_atom("WM_DELETE_WINDOW")
    window.send_event(protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    connection.sync()


def hold_info_button(game):
    game.point_at(*screen.INFO_BUTTON)
    game.x.button(True)


def hold_f1(game):
    # Without a window manager keys go to the window under the pointer.
    game.rest_pointer()
    game.x.key(True, "F1")


class PromptQuitTest(RealGameTest):
    def quit_while_held(self, hold, quit):
        """Holds the info panel open, quits, and gives the game's status and the seconds from the
        quit sent to the process's end."""
        with self.driver() as game:
            game.start()
            hold(game)
            game.wait_for(screen.info_panel_open, "the info panel to open")
            held_until = time.monotonic() + HELD_SECONDS
            while time.monotonic() < held_until:
                if not screen.info_panel_open(game.shot()):
                    raise DriverError("the info panel closed while it was held")
                time.sleep(game_driver.POLL_SECONDS)
            sent = time.monotonic()
            quit(game)
            # Waited on far longer than the bound, so that a slow quit is told from none.
            status = game.wait_exit(game_driver.ANIMATION_TIMEOUT)
            took = time.monotonic() - sent
            game.say("ended %.2f s after the quit was sent" % took)
            # What is held stays held until the game has ended.
        return status, took

    def assert_prompt_quit(self, hold, quit):
        status, took = self.quit_while_held(hold, quit)
        self.assertEqual(status, 0)
        self.assertLess(took, QUIT_SECONDS, "the game ended %.2f s after the quit" % took)

    def test_escape_with_the_info_button_held_ends_the_game_at_once(self):
        self.assert_prompt_quit(hold_info_button, escape)

    def test_escape_with_f1_held_ends_the_game_at_once(self):
        self.assert_prompt_quit(hold_f1, escape)

    def test_the_close_button_with_the_info_button_held_ends_the_game_at_once(self):
        self.assert_prompt_quit(hold_info_button, close_request)


if __name__ == "__main__":
    main()
