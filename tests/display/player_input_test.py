"""Input as players give it, on the real game with real X input: clicks and key taps whose press
and release arrive together, and a button dragged onto a target."""
import os
import subprocess
import time

from Xlib import X
from Xlib.ext import xtest

from real_game import DriverError, RealGameTest, game_driver, main, screen, solver


class PlayerInputTest(RealGameTest):
    def xdotool(self, game, *arguments):
        """Sends input as automation tools and touchpads do: press and release back to back."""
        subprocess.run(["xdotool"] + list(arguments), check=True, timeout=30,
                       env=dict(os.environ, DISPLAY=game.display_name))

    def tap_and_move_away(self, game, at, away):
        """A tap at a window pixel and the pointer moved on to another, sent as one burst with no
        wait between the events, as a fast hand, a touchpad's tap and flick or a remote desktop
        gives them: the game sees the pointer already gone when it reads the tap."""
        game.point_at(*at)
        _, wx, wy, _, _ = game.window
        connection = game.x.display
        xtest.fake_input(connection, X.ButtonPress, 1)
        xtest.fake_input(connection, X.ButtonRelease, 1)
        xtest.fake_input(connection, X.MotionNotify, x=wx + away[0], y=wy + away[1])
        connection.sync()

    def move_tiles_next_to_the_empty_cell(self, moves, what, send, moved):
        """Makes `moves` moves on the first board, each on a neighbour of the empty cell but the
        one it just left, so no move is undone: send(game, cell) gives the input, and
        moved(game, shot, expected, counter_before) sees the move on screen."""
        with self.driver() as game:
            board = game.start()
            size = screen.LEVELS[1]["size"]
            left_empty = None
            for number in range(1, moves + 1):
                empty = board.index(0)
                cell = next(c for c in (empty - 1, empty + 1, empty - size, empty + size)
                            if 0 <= c < len(board) and c != left_empty
                            and (c // size == empty // size or c % size == empty % size))
                expected = solver.apply_click(board, size, cell)
                counter_before = screen.counter_picture(game.last_shot)
                send(game, cell)
                game.say("%s %d on cell %d" % (what, number, cell + 1))
                # One input each: a lost one shows as a board that never changes.
                game.wait_for(lambda s: moved(game, s, expected, counter_before),
                              "the tile on cell %d to move after %s %d"
                              % (cell + 1, what, number))
                board, left_empty = expected, empty
            self.assertEqual(game.quit_with_escape(), 0)

    def test_quick_clicks_on_tiles_next_to_the_empty_cell_always_move_them(self):
        def click(game, cell):
            game.point_at(*screen.cell_centre(1, cell))
            self.xdotool(game, "click", "1")
        self.move_tiles_next_to_the_empty_cell(
            10, "quick click", click,
            lambda game, s, expected, before: game.shows_move_done(s, expected, before))

    def test_a_tap_followed_at_once_by_a_move_away_moves_the_tapped_tile(self):
        self.move_tiles_next_to_the_empty_cell(
            5, "tap",
            lambda game, cell: self.tap_and_move_away(game, screen.cell_centre(1, cell),
                                                      screen.NOWHERE),
            lambda game, s, expected, before: (game.sheet.read_board(s, 1) == expected
                                               and screen.counter_picture(s) != before))

    def test_a_tap_acts_on_the_button_it_was_made_on_not_the_one_the_pointer_moved_to(self):
        with self.driver() as game:
            board = game.start()
            self.tap_and_move_away(game, screen.NOWHERE, screen.EXIT_BUTTON)
            game.say("tapped beside the board, the pointer on the exit button at once")
            # Still playing: a tile still moves.
            game.rest_pointer()
            game.click_tile(len(board) - 2)
            self.tap_and_move_away(game, screen.EXIT_BUTTON, screen.NOWHERE)
            game.say("tapped the exit button, the pointer gone at once")
            self.assertEqual(game.wait_exit(), 0)

    def test_a_quick_escape_tap_quits_an_idle_board(self):
        with self.driver() as game:
            game.start()
            # Without a window manager keys go to the window under the pointer.
            game.point_at(240, 180)
            # Press and release with nothing between them: no read of the keyboard sees it down.
            game.x.key(True, "Escape")
            game.x.key(False, "Escape")
            self.assertEqual(game.wait_exit(), 0)

    def test_a_quick_escape_tap_during_the_title_quits(self):
        with self.driver() as game:
            game.launch()
            game.find_window()
            game.wait_for_title()
            game.point_at(240, 180)
            self.xdotool(game, "key", "Escape")
            # The first board is dealt before the game looks at the keyboard again.
            self.assertEqual(game.wait_exit(game_driver.START_TIMEOUT), 0)

    def test_a_press_on_the_background_dragged_onto_exit_leaves_the_game_running(self):
        with self.driver() as game:
            board = game.start()
            dealt = game.last_shot
            game.point_at(*screen.NOWHERE)
            game.x.button(True)
            try:
                # A player's press: held a moment where it began, then dragged over the new-game
                # and info buttons onto exit, each lit in turn while the button stays down.
                time.sleep(game_driver.PRESS_SECONDS)
                for (x, y), top in zip((screen.NEW_GAME_BUTTON, screen.INFO_BUTTON,
                                        screen.EXIT_BUTTON), screen.MENU_BUTTON_TOPS):
                    box = (19, top, 129, top + 30)
                    game.point_at(x, y)
                    game.wait_for(lambda s: not screen.same_pixels(s, dealt, box),
                                  "the button at (%d, %d) to light under the held button" % (x, y))
            finally:
                game.x.button(False)
            game.say("dragged onto the exit button and released there")
            # Still playing: the pointer's rest puts the lights out and a tile still moves.
            game.rest_pointer()
            game.click_tile(len(board) - 2)
            self.assertEqual(game.quit_with_escape(), 0)

    def test_a_release_made_while_the_window_is_hidden_does_not_freeze_the_game(self):
        with self.driver() as game:
            board = game.start()
            window = str(game.window[0].id)
            game.point_at(*screen.INFO_BUTTON)
            game.x.button(True)
            try:
                game.wait_for(screen.info_panel_open, "info panel to open")
                self.xdotool(game, "windowunmap", "--sync", window)
            finally:
                game.x.button(False)
            self.xdotool(game, "windowmap", "--sync", window)
            game.say("released while the window was hidden, then shown again")
            # The panel closes by itself, and the game plays on.
            game.wait_for(lambda s: game.sheet.read_board(s, 1) == board,
                          "the info panel to close over the board")
            game.rest_pointer()
            game.click_tile(len(board) - 2)
            self.assertEqual(game.quit_with_exit_button(), 0)


if __name__ == "__main__":
    main()
