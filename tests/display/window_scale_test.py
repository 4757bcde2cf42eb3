"""The window's scale on a real (virtual) desktop: the game's picture enlarged by whole pixels and
read back in the game's pixels, and a large desktop's scale taken unasked."""
import os
import subprocess

from PIL import Image

from real_game import RealGameTest, VirtualDisplay, game_driver, main, screen

import demo  # noqa: E402  (beside the driver, on the path real_game sets)

# The same seed deals the same boards at every scale.
SEEDED = {"PRZESUWANKA_SEED": "2026"}
LARGE_SCREEN = "2048x1536x24"
DESIGN_SIZE = (480, 360)
TWICE_THE_DESIGN = (960, 720)


def enlarged(picture, scale):
    """Each pixel of the picture as a square of scale x scale pixels of its colour."""
    return picture.resize((picture.width * scale, picture.height * scale), Image.NEAREST)


class WindowScaleTest(RealGameTest):
    def desktop(self, screen_size=LARGE_SCREEN, dpi=None):
        """A virtual display of the test's own; given dpi, its resources say Xft.dpi as a large
        screen's desktop does."""
        shown = VirtualDisplay(screen_size)
        self.addCleanup(shown.stop)
        if dpi is not None:
            subprocess.run(["xrdb", "-nocpp", "-merge"], input="Xft.dpi: %d\n" % dpi, text=True,
                           env=dict(os.environ, DISPLAY=shown.name), check=True, timeout=30)
        return shown.name

    def window_size(self, display, run, arguments=(), environment=None):
        with self.driver(run, display=display) as game:
            game.launch(arguments, environment)
            return game.find_window()[3:]

    def board_and_info_at_rest(self, game, arguments):
        """The window's pictures of the seeded first board and of its open info panel, each taken
        once it stays as it is."""
        game.launch(arguments, SEEDED)
        _, _, _, width, height = game.find_window()
        game.wait_for_board(1, game_driver.START_TIMEOUT)
        game.rest_pointer()
        demo.settled(game, lambda s: game.sheet.dealt_board(s, 1), "the board at rest")
        board = game.window_shot()
        game.point_at(*screen.INFO_BUTTON)
        game.x.button(True)
        try:
            demo.settled(game, screen.info_panel_open, "the info panel open and still")
            info = game.window_shot()
        finally:
            game.x.button(False)
        game.wait_for(lambda s: not screen.info_panel_open(s), "the info panel to close")
        game.rest_pointer()
        return (width, height), board, info

    def test_scale_2_shows_every_pixel_of_scale_1_as_a_square_and_takes_clicks_at_twice_the_place(
            self):
        display = self.desktop()
        with self.driver("scale-1", display=display) as game:
            size, board, info = self.board_and_info_at_rest(game, ["--scale", "1"])
            self.assertEqual(size, DESIGN_SIZE)
            self.assertEqual(game.quit_with_escape(), 0)
        with self.driver("scale-2", display=display, scale=2) as game:
            size, board_2, info_2 = self.board_and_info_at_rest(game, ["--scale", "2"])
            self.assertEqual(size, TWICE_THE_DESIGN)
            for name, picture, at_2 in (("board", board, board_2), ("info", info, info_2)):
                if at_2.tobytes() != enlarged(picture, 2).tobytes():
                    game.save("%s-at-1.png" % name, picture)
                    game.save("%s-at-2.png" % name, at_2)
                    self.fail("the %s at scale 2 is not the one at scale 1 enlarged" % name)
            # The tile left of the empty bottom-right cell can always move right.
            cell = len(game.board) - 2
            tile = game.board[cell]
            game.click_tile(cell)
            self.assertEqual((game.board[cell], game.board[-1]), (0, tile))
            self.assertEqual(screen.counter_colours(game.last_shot), {screen.COUNTER_PLAYED})
            self.assertEqual(game.quit_with_escape(), 0)

    def test_a_192_dpi_desktop_gets_twice_the_window_unless_the_player_or_gdk_scale_says_1(self):
        display = self.desktop(dpi=192)
        for run, arguments, environment, size in (
                ("unasked", (), None, TWICE_THE_DESIGN),
                ("scale-1", ("--scale", "1"), None, DESIGN_SIZE),
                ("gdk-scale-1", (), {"GDK_SCALE": "1"}, DESIGN_SIZE),
                ("scale-3-over-gdk-scale-1", ("--scale", "3"), {"GDK_SCALE": "1"}, (1440, 1080))):
            with self.subTest(run):
                self.assertEqual(self.window_size(display, run, arguments, environment), size)

    def test_a_288_dpi_desktop_on_a_1024_x_768_screen_gets_the_largest_window_that_fits(self):
        display = self.desktop("1024x768x24", dpi=288)
        self.assertEqual(self.window_size(display, "unasked"), TWICE_THE_DESIGN)


if __name__ == "__main__":
    main()
