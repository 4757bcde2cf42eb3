"""A board at rest sends the window (almost) no frames, yet the window shows the game again
whenever the desktop spoils its picture, and a hover still lights its button at once."""
import time

from Xlib import X
from Xlib.ext import damage

from real_game import RealGameTest, VirtualDisplay, main, screen

# The info button lit, on the sheet and on the window.
LIT_INFO = dict(sheet=(597, 61, 110, 30), at=(19, 280))
# What the window may get over a quiet stretch: a frame or two in flight when it began.
QUIET_SECONDS = 2.0
FRAMES_AT_MOST = 4
COVER_RGB = (200, 30, 160)


def info_lit(game, shot):
    _, _, w, h = LIT_INFO["sheet"]
    ax, ay = LIT_INFO["at"]
    lit = game.sheet.region(LIT_INFO["sheet"]).convert("RGB")
    return screen.same_pixels(shot.crop((ax, ay, ax + w, ay + h)), lit, (0, 0, w, h))


class QuietWindowTest(RealGameTest):
    def driver(self):
        # A server that keeps nothing of what a window showed once it is covered or hidden.
        x_server = VirtualDisplay(backing_store=False)
        self.addCleanup(x_server.stop)
        return super().driver(display=x_server.name)

    def frames_sent_in(self, game, seconds):
        """Counts what reaches the game's window over `seconds`: each frame shown is one damage
        of the window."""
        x = game.x.display
        window = game.window[0]
        watch = window.damage_create(damage.DamageReportRawRectangles)
        x.sync()
        frames = 0
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while x.pending_events():
                if x.next_event().type == x.extension_event.DamageNotify:
                    frames += 1
            time.sleep(0.01)
        x.damage_destroy(watch)
        x.sync()
        game.say("%d frames reached the window in %.1f s" % (frames, seconds))
        return frames

    def cover_and_uncover(self, game, shows_again, what):
        """Lays another window over the game's, waits for it to show, takes it away and waits
        for the game's picture to come back."""
        x = game.x.display
        _, left, top, width, height = game.window
        root = x.screen().root
        colour = x.screen().default_colormap.alloc_color(*(c * 257 for c in COVER_RGB)).pixel
        cover = root.create_window(left, top, width, height, 0, x.screen().root_depth,
                                   background_pixel=colour, override_redirect=True)
        cover.map()
        x.sync()
        game.wait_for(lambda s: s.getpixel((240, 180)) == COVER_RGB, "the cover over the window")
        cover.destroy()
        x.sync()
        game.wait_for(shows_again, what)

    def test_an_idle_board_sends_almost_no_frames_and_a_hover_lights_at_once(self):
        with self.driver() as game:
            game.start()
            game.rest_pointer()
            self.assertLessEqual(self.frames_sent_in(game, QUIET_SECONDS), FRAMES_AT_MOST)
            game.point_at(*screen.INFO_BUTTON)
            game.wait_for(lambda s: info_lit(game, s), "the info button lit")
            self.assertLessEqual(self.frames_sent_in(game, QUIET_SECONDS), FRAMES_AT_MOST,
                                 "resting on a lit button")
            game.rest_pointer()
            self.assertEqual(game.quit_with_escape(), 0)

    def test_a_covered_and_uncovered_window_shows_the_board_again(self):
        with self.driver() as game:
            board = game.start()
            game.rest_pointer()
            self.cover_and_uncover(game, lambda s: game.sheet.read_board(s, 1) == board,
                                   "the board again once uncovered")
            self.assertEqual(game.quit_with_escape(), 0)

    def test_a_window_hidden_and_shown_again_shows_the_board_again(self):
        with self.driver() as game:
            board = game.start()
            game.rest_pointer()
            window = game.window[0]
            window.unmap()
            game.x.display.sync()
            game.wait_for(lambda s: game.sheet.read_board(s, 1) != board, "the window hidden")
            window.map()
            game.x.display.sync()
            game.wait_for(lambda s: game.sheet.read_board(s, 1) == board,
                          "the board again once shown")
            self.assertEqual(game.quit_with_escape(), 0)

    def test_the_info_panel_held_open_shows_again_once_uncovered(self):
        with self.driver() as game:
            game.start()
            game.point_at(*screen.INFO_BUTTON)
            game.x.button(True)
            try:
                game.wait_for(screen.info_panel_open, "the info panel to open")
                self.cover_and_uncover(game, screen.info_panel_open,
                                       "the info panel again once uncovered")
            finally:
                game.x.button(False)
            game.wait_for(lambda s: not screen.info_panel_open(s), "the info panel to close")
            self.assertEqual(game.quit_with_escape(), 0)


if __name__ == "__main__":
    main()
