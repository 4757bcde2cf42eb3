// Level geometry: where each level puts its cells, and what a new game clears or keeps.
#include <gtest/gtest.h>

#include "game/game_state.h"

namespace {

struct CellCase {
    int level, cell, x, y;
};

// Resets the shared game state to its defaults before each test, so positions written by one test
// cannot carry into the next.
class Geometry : public ::testing::Test {
  protected:
    void SetUp() override { game = GameState{}; }
};

TEST_F(Geometry, EachLevelPutsItsCellsWhereTheBoardIsDrawn) {
    // Cells step 104 pixels at level 1, 79 at level 2 and 63 at level 3. Level 1's cell 5, in row
    // 1 and column 1 counting from 0, sits at 153 + 104 = 257 and 32 + 104 = 136.
    const CellCase cases[] = {
        {1, 1, 153, 32},   {1, 5, 257, 136}, {1, 9, 361, 240},  {2, 1, 151, 30},   {2, 6, 230, 109},
        {2, 16, 388, 267}, {3, 1, 151, 30},  {3, 13, 277, 156}, {3, 25, 403, 282},
    };
    for (const CellCase &c : cases) {
        game.level = c.level;
        setup_level();
        EXPECT_EQ(game.cell_x[c.cell], c.x) << "level " << c.level << " cell " << c.cell;
        EXPECT_EQ(game.cell_y[c.cell], c.y) << "level " << c.level << " cell " << c.cell;
    }
}

TEST_F(Geometry, SmallerLevelKeepsTheLargerLevelsPositionsAboveItsCells) {
    game.level = 3;
    setup_level();
    game.level = 1;
    setup_level();
    EXPECT_EQ(game.cell_x[9], 361);
    EXPECT_EQ(game.cell_y[9], 240);
    // Cells 10 to 25 are not level 1's: they still hold level 3's row 1, column 4 and the corner.
    EXPECT_EQ(game.cell_x[10], 403);
    EXPECT_EQ(game.cell_y[10], 93);
    EXPECT_EQ(game.cell_x[25], 403);
    EXPECT_EQ(game.cell_y[25], 282);
}

TEST_F(Geometry, NewGameClearsCountersButKeepsBoardPointerAndPulse) {
    game.level = 2;
    setup_level();
    game.board[3] = 7;
    game.move_count = 12;
    game.tiles_in_place = 5;
    game.solved = 1;
    game.hover = TARGET_NEW_GAME;
    game.pointer_x = 30;
    game.pulse_green = 133;
    game.pulse_falling = 1;
    // Setting up the same level again stands for a new game. Only the counters go back to 0, and
    // cell 16 keeps level 2's corner at x 388.
    setup_level();
    EXPECT_EQ(game.move_count, 0);
    EXPECT_EQ(game.tiles_in_place, 0);
    EXPECT_EQ(game.solved, 0);
    EXPECT_EQ(game.board[3], 7);
    EXPECT_EQ(game.hover, TARGET_NEW_GAME);
    EXPECT_EQ(game.pointer_x, 30);
    EXPECT_EQ(game.pulse_green, 133);
    EXPECT_EQ(game.pulse_falling, 1);
    EXPECT_EQ(game.cell_x[16], 388);
}

}  // namespace
