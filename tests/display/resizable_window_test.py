"""The window on a desktop with a window manager: resized, maximised and made fullscreen, it shows
the game's picture at the largest whole scale that fits, centred on the baize, takes clicks over
the picture's own enlarged pixels and none on the border, and stays quiet once shown again."""
import os
import subprocess
import time

from PIL import Image
from Xlib import X, XK
from Xlib.ext import xtest
from Xlib.protocol import event as xevent

from real_game import RealGameTest, VirtualDisplay, game_driver, main, screen

import demo  # noqa: E402  (beside the driver, on the path real_game sets)
import quiet_window_test as quiet  # noqa: E402

SEEDED = {"PRZESUWANKA_SEED": "2026"}
SCREEN = (1920, 1080)
PICTURE = (480, 360)
BORDER_RGB = (9, 62, 24)
# Long enough for a window manager still answering an earlier request to show it.
SETTLED_SECONDS = 1.5


def fit(width, height):
    """The largest whole scale that fits and the picture's top-left corner, as a player sees it."""
    scale = max(1, min(width // PICTURE[0], height // PICTURE[1]))
    return scale, (width - PICTURE[0] * scale) // 2, (height - PICTURE[1] * scale) // 2


def enlarged(picture, scale):
    return picture.resize((picture.width * scale, picture.height * scale), Image.NEAREST)


class ResizableWindowTest(RealGameTest):
    def setUp(self):
        shown = VirtualDisplay("%dx%dx24" % SCREEN)
        self.addCleanup(shown.stop)
        self.display = shown.name
        manager = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=shown.name),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(manager.wait)
        self.addCleanup(manager.terminate)

    def board_at_rest(self, game):
        # The title and the deal take longer on a shared machine at a large scale.
        game.wait_for_board(1, game_driver.START_TIMEOUT)
        game.rest_pointer()
        return demo.settled(game, lambda s: game.sheet.dealt_board(s, 1), "the board at rest")

    def seeded_board_at_scale_1(self):
        with self.driver("scale-1", display=self.display) as game:
            game.launch(["--scale", "1"], SEEDED)
            game.find_window()
            board = self.board_at_rest(game)
            self.assertEqual(game.quit_with_escape(), 0)
        return board

    def window_of(self, game):
        """The game's window as it is now: (window, x, y, width, height) on the root."""
        return game.find_window()

    def follow_picture(self, game, size):
        """Waits for the window to take `size`, then points the driver at the picture inside it:
        its shots and clicks are then in the game's pixels at the scale the window shows."""
        game.window = game._wait(lambda: (lambda w: w if w and tuple(w[3:]) == size else None)(
            game.x.find_window("Kavelo przepisywanie gry na A5")), 30, "the window at %s" % (size,),
            shots=False)
        window, x, y, width, height = game.window
        scale, left, top = fit(width, height)
        self.whole_window = game.window
        game.window = (window, x + left, y + top, PICTURE[0] * scale, PICTURE[1] * scale)
        game.scale = scale
        return scale, left, top

    def assert_border_is_baize(self, game, left, top, scale):
        _, x, y, width, height = self.whole_window
        whole = game.x.grab(x, y, width, height)
        right, bottom = left + PICTURE[0] * scale, top + PICTURE[1] * scale
        points = [(0, 0), (width - 1, height - 1)]
        if left:
            points += [(left - 1, top), (right, bottom - 1)]
        if top:
            points += [(left, top - 1), (right - 1, bottom)]
        for point in points:
            self.assertEqual(whole.getpixel(point), BORDER_RGB, "the border at %s" % (point,))

    def assert_shows_the_board_enlarged(self, game, board, scale):
        shown = game.window_shot()
        if shown.tobytes() != enlarged(board, scale).tobytes():
            game.save("board-at-1.png", board)
            game.save("board-at-%d.png" % scale, shown)
            self.fail("the window does not show the scale-1 board enlarged %d times" % scale)

    def assert_quiet(self, game):
        frames = quiet.QuietWindowTest.frames_sent_in(self, game, quiet.QUIET_SECONDS)
        self.assertLessEqual(frames, quiet.FRAMES_AT_MOST, "an idle board after the change")

    def key(self, game, *names):
        game.point_at(*screen.NOWHERE)
        for name in names:
            game.x.key(True, name)
        time.sleep(0.1)
        for name in reversed(names):
            game.x.key(False, name)

    def burst(self, game, count, *names):
        """`count` presses of the keys together, all in one batch with no sync between, as a fast
        hand or a remote desktop sends them: each press holds the keys in turn and lets them go
        the other way round."""
        game.point_at(*screen.NOWHERE)
        x = game.x.display
        codes = [x.keysym_to_keycode(XK.string_to_keysym(name)) for name in names]
        for _ in range(count):
            for code in codes:
                xtest.fake_input(x, X.KeyPress, code)
            for code in reversed(codes):
                xtest.fake_input(x, X.KeyRelease, code)
        x.sync()

    def dealt_at_any_size(self, game, level):
        """The board of the level, dealt whole, in the picture the window shows at whatever size it
        has now."""
        found = game.x.find_window(game_driver.WINDOW_TITLE)
        if not found:
            return None
        _, x, y, width, height = found
        scale, left, top = fit(width, height)
        if x < 0 or y < 0 or x + width > SCREEN[0] or y + height > SCREEN[1]:
            return None
        shown = game.x.grab(x + left, y + top, PICTURE[0] * scale, PICTURE[1] * scale)
        return game.sheet.dealt_board(shown.resize(PICTURE, Image.NEAREST), level)

    def assert_size_stays(self, game, size):
        until = time.monotonic() + SETTLED_SECONDS
        while time.monotonic() < until:
            found = game.x.find_window(game_driver.WINDOW_TITLE)
            self.assertEqual(tuple(found[3:]) if found else None, size,
                             "the window's size after it had settled")
            time.sleep(game_driver.POLL_SECONDS)

    def set_maximised(self, game, on):
        x = game.x.display
        state = x.intern_atom("_NET_WM_STATE")
        wide, tall = (x.intern_atom(n) for n in ("_NET_WM_STATE_MAXIMIZED_HORZ",
                                                 "_NET_WM_STATE_MAXIMIZED_VERT"))
        message = xevent.ClientMessage(window=self.whole_window[0], client_type=state,
                                       data=(32, [1 if on else 0, wide, tall, 1, 0]))
        x.screen().root.send_event(message, event_mask=X.SubstructureRedirectMask |
                                   X.SubstructureNotifyMask)
        x.sync()

    def test_resized_to_1000_x_800_it_shows_scale_2_centred_and_clicks_land_on_the_picture(self):
        board = self.seeded_board_at_scale_1()
        with self.driver("resized", display=self.display) as game:
            game.launch(["--scale", "1"], SEEDED)
            window = self.window_of(game)[0]
            self.board_at_rest(game)
            subprocess.run(["xdotool", "windowsize", str(window.id), "1000", "800"],
                           env=dict(os.environ, DISPLAY=self.display), check=True, timeout=30)
            self.assertEqual(self.follow_picture(game, (1000, 800)), (2, 20, 40))
            demo.settled(game, lambda s: game.sheet.dealt_board(s, 1), "the board at scale 2")
            self.assert_shows_the_board_enlarged(game, board, 2)
            self.assert_border_is_baize(game, 20, 40, 2)
            self.assert_quiet(game)

            # The border beside the bottom-right cell's row: a press there is on nothing.
            cell = len(game.board) - 2
            _, x, y, _, _ = game.window
            _, cell_y = screen.cell_centre(1, cell)
            game.x.move_pointer(self.whole_window[1] + 1000 - 5, y + cell_y * 2)
            game.x.button(True)
            time.sleep(0.3)
            game.x.button(False)
            time.sleep(0.5)
            self.assertEqual(game.sheet.read_board(game.shot(), 1), game.board)
            self.assertEqual(screen.counter_colours(game.last_shot), {screen.COUNTER_FRESH})

            tile = game.board[cell]
            game.click_tile(cell)
            self.assertEqual((game.board[cell], game.board[-1]), (0, tile))
            self.assertEqual(game.quit_with_escape(), 0)

    def test_f11_and_alt_enter_fill_the_screen_at_scale_3_and_bring_the_window_back(self):
        board = self.seeded_board_at_scale_1()
        with self.driver("fullscreen", display=self.display) as game:
            game.launch(["--scale", "1"], SEEDED)
            self.window_of(game)
            self.board_at_rest(game)
            for keys in (("F11",), ("Alt_L", "Return")):
                with self.subTest(" ".join(keys)):
                    self.key(game, *keys)
                    self.assertEqual(self.follow_picture(game, SCREEN), (3, 240, 0))
                    demo.settled(game, lambda s: game.sheet.dealt_board(s, 1), "the board")
                    self.assert_shows_the_board_enlarged(game, board, 3)
                    self.assert_border_is_baize(game, 240, 0, 3)
                    self.assert_quiet(game)
                    self.key(game, *keys)
                    self.assertEqual(self.follow_picture(game, PICTURE), (1, 0, 0))
                    demo.settled(game, lambda s: game.sheet.dealt_board(s, 1), "the board")
                    self.assert_shows_the_board_enlarged(game, board, 1)
                    self.assert_quiet(game)
            self.assertEqual(game.quit_with_escape(), 0)

    def test_bursts_of_f11_and_alt_enter_end_in_the_state_their_count_says(self):
        with self.driver("bursts", display=self.display) as game:
            game.launch(["--scale", "1"], SEEDED)
            self.window_of(game)
            self.board_at_rest(game)
            level = 1
            for keys, count, size in ((("F11",), 50, PICTURE), (("F11",), 51, SCREEN),
                                      (("Alt_L", "Return"), 51, PICTURE)):
                with self.subTest("%d x %s" % (count, "+".join(keys))):
                    self.burst(game, count, *keys)
                    # The other level's key, pressed after the burst, acts only once the game has
                    # taken every press of the burst: its board dealt, the burst is over.
                    level = 3 - level
                    self.burst(game, 1, str(level))
                    game._wait(lambda: self.dealt_at_any_size(game, level),
                               game_driver.START_TIMEOUT, "the level %d board after the burst"
                               % level, shots=False)
                    self.follow_picture(game, size)
                    self.assert_size_stays(game, size)
            # Held, F11 fills the screen once, however long the keyboard repeats it.
            control = game.x.display.get_keyboard_control()
            self.assertTrue(control.global_auto_repeat)
            game.x.key(True, "F11")
            try:
                self.follow_picture(game, SCREEN)
                self.assert_size_stays(game, SCREEN)
            finally:
                game.x.key(False, "F11")
            self.assert_size_stays(game, SCREEN)
            self.assertEqual(game.quit_with_escape(), 0)

    def test_maximised_it_shows_the_largest_whole_scale_centred_and_restored_the_window_again(
            self):
        board = self.seeded_board_at_scale_1()
        with self.driver("maximised", display=self.display) as game:
            game.launch(["--scale", "1"], SEEDED)
            self.window_of(game)
            self.board_at_rest(game)
            self.follow_picture(game, PICTURE)
            self.set_maximised(game, True)
            # The window manager keeps its title bar: the window is as wide as the screen and a
            # little less tall.
            game._wait(lambda: self.window_of(game)[3] == SCREEN[0], 30, "the window maximised",
                       shots=False)
            size = tuple(game.window[3:])
            scale, left, top = self.follow_picture(game, size)
            demo.settled(game, lambda s: game.sheet.dealt_board(s, 1), "the board maximised")
            self.assert_shows_the_board_enlarged(game, board, scale)
            self.assert_border_is_baize(game, left, top, scale)
            self.assert_quiet(game)
            self.set_maximised(game, False)
            self.follow_picture(game, PICTURE)
            demo.settled(game, lambda s: game.sheet.dealt_board(s, 1), "the board restored")
            self.assert_shows_the_board_enlarged(game, board, 1)
            self.assertEqual(game.quit_with_escape(), 0)

    def test_fullscreen_on_the_command_line_starts_filling_the_screen(self):
        with self.driver("started-fullscreen", display=self.display) as game:
            game.launch(["--fullscreen"])
            self.window_of(game)
            self.assertEqual(self.follow_picture(game, SCREEN), (3, 240, 0))
            self.board_at_rest(game)
            self.assertEqual(game.quit_with_escape(), 0)


if __name__ == "__main__":
    main()
