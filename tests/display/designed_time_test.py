"""Animations keep their time on any screen: Escape pressed half a second in ends a fullscreen
game on a 3840 x 2160 screen about as soon as it ends a 480 x 360 window on the same screen."""
import os
import statistics
import subprocess
import time

from real_game import RealGameTest, VirtualDisplay, main

SCREEN = "3840x2160x24"
ROUNDS = 3
# The title plays out before Escape is read; a 4K present must not stretch it.
ALLOWED = 1.3


class DesignedTimeTest(RealGameTest):
    def setUp(self):
        shown = VirtualDisplay(SCREEN)
        self.addCleanup(shown.stop)
        self.display = shown.name
        manager = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=shown.name),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(manager.wait)
        self.addCleanup(manager.terminate)

    def seconds_to_escape(self, run, arguments):
        """From launch to the game's end, Escape pressed 0.5 s in (or once the window is there)."""
        with self.driver(run, display=self.display) as game:
            started = time.monotonic()
            game.launch(arguments)
            game.find_window()
            time.sleep(max(0.0, started + 0.5 - time.monotonic()))
            game.x.key(True, "Escape")
            try:
                self.assertEqual(game.wait_exit(), 0)
            finally:
                game.x.key(False, "Escape")
            return time.monotonic() - started

    def test_escape_half_a_second_in_ends_a_4k_fullscreen_game_as_soon_as_a_small_window(self):
        # Interleaved, so that a busy moment of a shared machine falls on both alike.
        small, large = [], []
        for i in range(ROUNDS):
            small.append(self.seconds_to_escape("window-%d" % i, ["--scale", "1"]))
            large.append(self.seconds_to_escape("fullscreen-%d" % i, ["--fullscreen"]))
        print("480 x 360: %s s; fullscreen 3840 x 2160: %s s"
              % (["%.2f" % s for s in small], ["%.2f" % s for s in large]), flush=True)
        self.assertLessEqual(statistics.median(large), ALLOWED * statistics.median(small))


if __name__ == "__main__":
    main()
