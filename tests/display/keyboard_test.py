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


# Long enough for a held key's repeats to reach the game many times over.
STILL_SECONDS = 1.5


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

    def chord(self, game, *names):
        """Presses the keys in turn and lets them go the other way round, as a hand plays Ctrl+Z."""
        codes = [game.x.display.keysym_to_keycode(XK.string_to_keysym(name)) for name in names]
        for code in codes:
            xtest.fake_input(game.x.display, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(game.x.display, X.KeyRelease, code)
        game.x.display.sync()

    def test_ctrl_z_u_and_backspace_take_a_slide_back_and_r_slides_it_again(self):
        with self.driver() as game:
            game.start()
            game.rest_pointer()
            # The board and the counter after no move, one, two and three: the empty cell starts
            # bottom right, two tiles slide right, then one down.
            seen = [(game.board, None)]
            for cell in (7, 6, 3):
                self.move_by_key(game, cell)
                seen.append((game.board, screen.counter_picture(game.last_shot)))
            for keys, moves in ((("Control_L", "z"), 2), (("u",), 1), (("r",), 2),
                                (("BackSpace",), 1), (("Control_L", "y"), 2),
                                (("Control_L", "Shift_L", "z"), 3)):
                board, counter = seen[moves]
                self.chord(game, *keys)
                game.wait_for(lambda s: game.sheet.read_board(s, 1) == board
                              and screen.counter_picture(s) == counter,
                              "%s to leave the board and the counter of %d moves"
                              % ("+".join(keys), moves))
            # A Z alone is no key of the game.
            self.tap(game, "z")
            self.stays(game, *seen[3])
            self.assertEqual(game.quit_with_escape(), 0)

    # -- keys held through the start or a focus change -------------------------------------------

    def key(self, game, down, name):
        code = game.x.display.keysym_to_keycode(XK.string_to_keysym(name))
        xtest.fake_input(game.x.display, X.KeyPress if down else X.KeyRelease, code)
        game.x.display.sync()

    def assert_repeats_when_held(self, game, name):
        """The test relies on the server repeating a held key, as a keyboard does."""
        control = game.x.display.get_keyboard_control()
        code = game.x.display.keysym_to_keycode(XK.string_to_keysym(name))
        self.assertTrue(control.global_auto_repeat)
        self.assertTrue(control.auto_repeats[code // 8] & (1 << (code % 8)))

    def focus(self, game, window):
        """Gives the keyboard's focus to a window and waits until the server has it there."""
        display = game.x.display
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        display.sync()
        game.wait_for(lambda s: display.get_input_focus().focus == window,
                      "the focus on window %#x" % window.id)

    def other_window(self, game):
        """A window of another program, beside the game's."""
        other = game.x.root.create_window(700, 500, 100, 100, 0, X.CopyFromParent)
        other.map()
        game.x.display.sync()
        return other

    def stays(self, game, board, counter):
        """The board and the move counter stay as they are for STILL_SECONDS."""
        until = time.monotonic() + STILL_SECONDS
        while time.monotonic() < until:
            shot = game.shot()
            if game.sheet.read_board(shot, 1) != board:
                raise DriverError("a tile moved: the board is %s, not %s"
                                  % (game.sheet.read_board(shot, 1), board))
            if screen.counter_picture(shot) != counter:
                raise DriverError("the move counter changed")
            time.sleep(0.05)

    def one_move_from(self, game, board, cell):
        """Right pressed again: the tile on `cell` slides right, once."""
        counter = screen.counter_picture(game.shot())
        expected = solver.apply_click(board, 3, cell)
        self.tap(game, "Right")
        game.wait_for(lambda s: game.shows_move_done(s, expected, counter),
                      "one move from the new press")
        self.stays(game, expected, screen.counter_picture(game.last_shot))
        return expected

    def test_an_arrow_held_from_before_the_start_moves_nothing_until_pressed_again(self):
        with self.driver() as game:
            game.open_display()
            self.assert_repeats_when_held(game, "Right")
            # Without a window manager keys go to the window under the pointer: where it opens.
            game.x.move_pointer(240, 180)
            self.key(game, True, "Right")
            try:
                board = game.start()
                game.rest_pointer()
                self.stays(game, board, screen.counter_picture(game.last_shot))
            finally:
                self.key(game, False, "Right")
            # The empty cell starts bottom right: the tile left of it slides right.
            self.one_move_from(game, board, 7)
            self.assertEqual(game.quit_with_escape(), 0)

    def test_an_arrow_held_while_the_window_had_no_focus_moves_nothing_until_pressed_again(self):
        with self.driver() as game:
            board = game.start()
            game.rest_pointer()
            other = self.other_window(game)
            self.focus(game, other)
            self.key(game, True, "Right")
            try:
                self.focus(game, game.window[0])
                self.stays(game, board, screen.counter_picture(game.shot()))
            finally:
                self.key(game, False, "Right")
            self.one_move_from(game, board, 7)
            self.assertEqual(game.quit_with_escape(), 0)

    def test_an_arrow_pressed_as_the_window_gets_the_focus_moves_a_tile(self):
        with self.driver() as game:
            board = game.start()
            game.rest_pointer()
            other = self.other_window(game)
            self.focus(game, other)
            counter = screen.counter_picture(game.shot())
            # The focus and the press in one batch: the key is down long before the game reads
            # the focus, yet it went down after the focus came.
            code = game.x.display.keysym_to_keycode(XK.string_to_keysym("Right"))
            game.window[0].set_input_focus(X.RevertToParent, X.CurrentTime)
            xtest.fake_input(game.x.display, X.KeyPress, code)
            game.x.display.sync()
            moved = solver.apply_click(board, 3, 7)
            try:
                game.wait_for(lambda s: game.shows_move_done(s, moved, counter),
                              "the move of the arrow pressed with the focus")
            finally:
                self.key(game, False, "Right")
            self.assertEqual(game.quit_with_escape(), 0)

    def test_an_arrow_let_go_while_the_window_had_no_focus_moves_at_its_next_press(self):
        with self.driver() as game:
            board = game.start()
            game.rest_pointer()
            other = self.other_window(game)
            self.focus(game, game.window[0])
            counter = screen.counter_picture(game.shot())
            # Pressed, and the focus gone before the key repeats.
            self.key(game, True, "Right")
            self.focus(game, other)
            moved = solver.apply_click(board, 3, 7)
            try:
                game.wait_for(lambda s: game.shows_move_done(s, moved, counter), "the first move")
            finally:
                self.key(game, False, "Right")
            self.focus(game, game.window[0])
            self.one_move_from(game, moved, 6)
            self.assertEqual(game.quit_with_escape(), 0)


if __name__ == "__main__":
    main()
