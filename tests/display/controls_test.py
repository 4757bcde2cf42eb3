"""The board and buttons of the real game answer real clicks (button down, ~100 ms, up)."""
from real_game import RealGameTest, main, screen


class ControlsTest(RealGameTest):
    def test_exit_button_ends_with_status_0(self):
        with self.driver() as game:
            game.start()
            self.assertEqual(game.quit_with_exit_button(), 0)

    def test_click_on_a_movable_tile_slides_it_and_lights_the_counter(self):
        with self.driver() as game:
            board = game.start()
            self.assertEqual(screen.counter_colours(game.last_shot), {screen.COUNTER_FRESH})
            # The tile left of the empty bottom-right cell can always move right.
            cell = len(board) - 2
            tile = board[cell]
            game.click_tile(cell)
            self.assertEqual(game.board[cell], 0)
            self.assertEqual(game.board[-1], tile)
            self.assertEqual(game.sheet.read_board(game.last_shot, 1), game.board)
            self.assertEqual(screen.counter_colours(game.last_shot), {screen.COUNTER_PLAYED})
            self.assertEqual(game.quit_with_escape(), 0)

    def test_holding_info_shows_the_panel_and_releasing_closes_it(self):
        with self.driver() as game:
            board = game.start()
            game.show_info()
            self.assertEqual(game.sheet.read_board(game.last_shot, 1), board)
            self.assertEqual(game.quit_with_escape(), 0)

    def test_new_game_sweeps_and_deals_a_new_board(self):
        with self.driver() as game:
            board = game.start()
            # One move first, so the old board can't pass for the new one.
            game.click_tile(len(board) - 2)
            game.new_game()
            self.assertEqual(game.board[-1], 0)
            self.assertEqual(game.quit_with_escape(), 0)


if __name__ == "__main__":
    main()
