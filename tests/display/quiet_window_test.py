"""A board at rest sends the window (almost) no frames, yet the window shows the game again
whenever the desktop spoils its picture, even in the title's long hold, and a hover still lights
its button at once."""
import time

from Xlib import X
from Xlib.ext import damage

from real_game import RealGameTest, VirtualDisplay, game_driver, main, screen

# The info button lit, on the sheet and on the window.
LIT_INFO = dict(sheet=(597, 61, 110, 30), at=(19, 280))
# The title is held a second at rest. A spoiled window undone within HOLD_LEFT of the hold's start
# leaves time to see it shown again before the fade-out; the title counts as shown again once
# looks STEADY apart both find it at rest (the fade-out's frames pass that brightness in a few
# milliseconds), and as not shown once the fade-out is seen first.
HOLD_LEFT = 0.5
SETTLED = 0.1
STEADY = 0.2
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

    def title_shows_again_after(self, spoil_and_undo):
        """Spoils the window during the title's hold and undoes it, then looks for the title at
        rest again before the hold ends. A machine so slow that the spoil is undone late in the
        hold proves nothing either way: the run is tried again."""
        for attempt in range(1, 4):
            with super().driver(run="attempt%d" % attempt,
                                display=self.fresh_display()) as game:
                game.launch()
                game.find_window()
                game.wait_for(lambda s: (game.sheet.title_brightness(s) or 1.0) < 0.9,
                              "the title fading in", game_driver.START_TIMEOUT)
                game.wait_for(lambda s: game.sheet.shows_title(s, tolerance=2), "the title at rest")
                held_from = time.monotonic()
                # The fade-in's last frames look like the hold, and the last of them may still be
                # on its way: the hold is certain once the title has stayed at rest a while.
                time.sleep(SETTLED)
                if not game.sheet.shows_title(game.shot(), tolerance=2):
                    game.say("the title was not at rest yet; trying again")
                    continue
                spoil_and_undo(game)
                undone = time.monotonic()
                if undone - held_from > HOLD_LEFT:
                    game.say("undone %.2f s into the hold: too late to tell" % (undone - held_from))
                    continue
                at_rest_since = None
                while time.monotonic() - undone < 3.0:
                    shot = game.shot()
                    now = time.monotonic()
                    if (game.sheet.title_brightness(shot) or 1.0) < 0.95:
                        self.fail("the window showed nothing until the title faded out")
                    if not game.sheet.shows_title(shot, tolerance=2):
                        at_rest_since = None
                    elif at_rest_since is None:
                        at_rest_since = now
                    elif now - at_rest_since >= STEADY:
                        break
                    time.sleep(0.01)
                else:
                    self.fail("the title did not show again before its hold ended; the window "
                              "showed %s" % game.describe(game.last_shot))
                game.say("the title showed again %.3f s after the window was restored"
                         % (at_rest_since - undone))
                game.wait_for_board(1, game_driver.START_TIMEOUT)
                self.assertEqual(game.quit_with_escape(), 0)
                return
        self.fail("three times the window was restored too late in the title's hold to tell")

    def fresh_display(self):
        x_server = VirtualDisplay(backing_store=False)
        self.addCleanup(x_server.stop)
        return x_server.name

    def test_a_window_covered_and_uncovered_during_the_title_shows_the_title_again(self):
        self.title_shows_again_after(
            lambda game: self.cover_and_uncover(game, lambda s: True, "the cover gone"))

    def test_a_window_hidden_and_shown_during_the_title_shows_the_title_again(self):
        def hide_and_show(game):
            window = game.window[0]
            window.unmap()
            game.x.display.sync()
            game.wait_for(lambda s: not game.sheet.title_brightness(s), "the window hidden")
            window.map()
            game.x.display.sync()
        self.title_shows_again_after(hide_and_show)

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
