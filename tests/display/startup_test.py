"""Start-up and Escape with the real executable on a real (virtual) display."""
from real_game import RealGameTest, game_driver, main, screen


class StartupTest(RealGameTest):
    def test_title_then_board_then_escape_ends_with_status_0(self):
        with self.driver() as game:
            game.launch()
            _, _, _, width, height = game.find_window()
            self.assertEqual((width, height), (480, 360))
            game.wait_for_title()
            board = game.wait_for_board(1, game_driver.START_TIMEOUT)
            self.assertEqual(board[-1], 0, "a new board keeps the empty cell bottom right")
            self.assertEqual(screen.counter_colours(game.last_shot), {screen.COUNTER_FRESH})
            self.assertEqual(game.quit_with_escape(), 0)


if __name__ == "__main__":
    main()
