"""Keyboard play in the real window: real key events through XTest, as a player's keyboard sends
them to the game."""
import time

from Xlib import X, XK
from Xlib.ext import xtest

from real_game import DriverError, RealGameTest, game_driver, main, screen, solver


def arrow_for(board, size, cell):
    """The arrow key that slides the tile on `cell` (0-based) into the empty cell beside it."""
    empty = board.index(0)
    if cell == empty - 1:
        return "Right"
    if cell == empty + 1:
        return "Left"
    return "Down" if cell == empty - size else "Up"


class KeyboardTest(RealGameTest):
    def tap(self, game, *names):
        """Presses and lets go of each key in turn, all in one batch with no sync between, as a
        fast hand or a remote desktop sends them."""
        x = game.x
        for name in names:
            code = x.display.keysym_to_keycode(XK.string_to_keysym(name))
            xtest.fake_input(x.display, X.KeyPress, code)
            xtest.fake_input(x.display, X.KeyRelease, code)
        x.display.sync()

    def move_by_key(self, game, cell):
        size = screen.LEVELS[game.level]["size"]
        expected = solver.apply_click(game.board, size, cell)
        counter_before = screen.counter_picture(game.last_shot or game.shot())
        self.tap(game, arrow_for(game.board, size, cell))
        game.wait_for(lambda s: game.shows_move_done(s, expected, counter_before),
                      "tile %d to slide from cell %d" % (game.board[cell], cell + 1))
        game.board = expected

    def test_a_level_1_board_solved_with_arrow_keys_alone(self):
        with self.driver() as game:
            board = game.start()
            # Without a window manager keys go to the window under the pointer.
            game.rest_pointer()
            moves = solver.solve(board, 3)
            game.say("solving by arrows in %d moves" % len(moves))
            for cell in moves:
                self.move_by_key(game, cell)
            game.wait_for_completion()
            self.assertEqual(game.quit_with_escape(), 0)

    def test_2_deals_a_level_2_board(self):
        with self.driver() as game:
            game.start()
            game.rest_pointer()
            self.tap(game, "2")
            game.wait_for_board(2)
            self.assertEqual(game.quit_with_escape(), 0)

    def test_f1_held_shows_the_panel_and_letting_go_closes_it(self):
        with self.driver() as game:
            board = game.start()
            game.rest_pointer()
            code = game.x.display.keysym_to_keycode(XK.string_to_keysym("F1"))
            xtest.fake_input(game.x.display, X.KeyPress, code)
            game.x.display.sync()
            try:
                game.wait_for(screen.info_panel_open, "info panel to open")
                hold_until = time.monotonic() + 0.5
                while time.monotonic() < hold_until:
                    if not screen.info_panel_open(game.shot()):
                        raise DriverError("the info panel closed while F1 was held")
                    time.sleep(0.05)
            finally:
                xtest.fake_input(game.x.display, X.KeyRelease, code)
                game.x.display.sync()
            game.wait_for(lambda s: not screen.info_panel_open(s)
                          and game.sheet.read_board(s, 1) == board,
                          "info panel to close on F1's release")
            self.assertEqual(game.quit_with_escape(), 0)

    def test_a_burst_of_three_arrows_in_one_batch_gives_three_moves(self):
        with self.driver() as game:
            board = game.start()
            game.rest_pointer()
            # The empty cell starts bottom right: two tiles slide right, then one down.
            expected = board
            for cell in (7, 6, 3):
                expected = solver.apply_click(expected, 3, cell)
            self.tap(game, "Right", "Right", "Down")
            game.wait_for(lambda s: game.sheet.read_board(s, 1) == expected,
                          "three moves from three arrows")
            # And no fourth: the board stays as it is.
            time.sleep(0.5)
            self.assertEqual(game.sheet.read_board(game.shot(), 1), expected)
            self.assertEqual(game.quit_with_escape(), 0)


if __name__ == "__main__":
    main()
