// Input as players give it, through the whole main loop: a tap too quick for any read of the
// mouse still moves a tile, and a button dragged onto a target does nothing there.
#include <gtest/gtest.h>

#include "design_places.h"
#include "game_fixture.h"
#include "screen/resources.h"

namespace {

// Level 1: cell 8 stands left of the empty bottom-right cell of a new board, so it can move.
constexpr int CELL_8_X = 153 + 104 + 50, CELL_8_Y = 32 + 2 * 104 + 50;
constexpr int BACKGROUND_X = 140, BACKGROUND_Y = 200;  // between the buttons and the board

class PlayerInput : public WholeGameTest {
  protected:
    void run() {
        // The board as dealt, taken at the first pass.
        scripted::on_mouse_read([this] {
            if (dealt_.empty()) {
                dealt_.assign(game.board, game.board + 10);
            }
        });
        EXPECT_EQ(run_whole_game(), 0);
    }
    std::vector<int> dealt_;
};

TEST_F(PlayerInput, AQuickTapOnAMovableTileMovesItOnce) {
    scripted::mouse(BACKGROUND_X, BACKGROUND_Y, 0, 2);
    scripted::tap(CELL_8_X, CELL_8_Y, 1, 5);

    run();

    ASSERT_EQ(dealt_.size(), 10u);
    EXPECT_EQ(game.move_count, 1);
    EXPECT_EQ(game.board[9], dealt_[8]);
    EXPECT_EQ(game.board[8], 0);
}

TEST_F(PlayerInput, AButtonPressedOnTheBackgroundAndDraggedOverATileOntoExitDoesNothing) {
    scripted::mouse(BACKGROUND_X, BACKGROUND_Y, 0, 2);
    scripted::mouse(BACKGROUND_X, BACKGROUND_Y, 1, 3);
    scripted::mouse(CELL_8_X, CELL_8_Y, 1, 5);
    scripted::mouse(design::EXIT.x, design::EXIT.y, 1, 5);
    scripted::mouse(design::EXIT.x, design::EXIT.y, 0, 3);
    scripted::set_escape_when_script_ends(false);
    scripted::InputStep escape;
    escape.escape = true;
    scripted::add(escape);
    scripted::mouse(0, 0, 0, 50);

    run();

    EXPECT_EQ(game.move_count, 0);
    // The game went on reading until Escape: every step of the drag was read, none quit it.
    EXPECT_EQ(scripted::mouse_reads(), 2 + 3 + 5 + 5 + 3 + 1);
}

}  // namespace
