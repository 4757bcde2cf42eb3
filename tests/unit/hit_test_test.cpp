// Hit-testing: tiles without their first pixel row and column, inclusive button boxes, and a
// hover that keeps its code when nothing is hit.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/pointer.h"

namespace {

struct HitCase {
    int x, y, expected;
};

int hit_within_a_pass(int x, int y) {
    game.hover = 0;  // as the pass's poll leaves it
    game.pointer_x = x;
    game.pointer_y = y;
    hit_test();
    return game.hover;
}

class HitTest : public ::testing::Test {
  protected:
    void SetUp() override { game = GameState{}; }
    void set_level(int level) {
        game.level = level;
        setup_level();
    }
};

// Cell 1 spans x 153-252, y 32-131 at level 1; columns start at x 153, 257, 361 and rows at
// y 32, 136, 240. Level 2 has columns at x 151, 230, 309, 388 and rows at y 30, 109, 188, 267,
// tiles 75 wide; level 3 columns at x 151, 214, 277, 340, 403 and rows at y 30, 93, 156, 219, 282,
// tiles 60 wide.
TEST_F(HitTest, TilesCountFromTheirSecondPixelToTheirLast) {
    const struct {
        int level, x, y, expected;
    } cases[] = {{1, 154, 33, 1},   {1, 252, 131, 1},  {1, 153, 80, 0},  {1, 200, 32, 0},
                 {1, 253, 80, 0},   {1, 256, 80, 0},   {1, 257, 80, 0},  {1, 258, 80, 2},
                 {1, 200, 132, 0},  {1, 200, 136, 0},  {1, 200, 137, 4}, {1, 258, 137, 5},
                 {1, 362, 241, 9},  {1, 460, 339, 9},  {1, 461, 300, 0}, {1, 400, 340, 0},
                 {1, 361, 300, 0},  {1, 300, 240, 0},  {2, 152, 31, 1},  {2, 225, 104, 1},
                 {2, 151, 60, 0},   {2, 190, 30, 0},   {2, 226, 60, 0},  {2, 230, 60, 0},
                 {2, 231, 60, 2},   {2, 190, 105, 0},  {2, 190, 110, 5}, {2, 310, 189, 11},
                 {2, 389, 268, 16}, {2, 462, 341, 16}, {2, 463, 300, 0}, {2, 400, 342, 0},
                 {2, 388, 300, 0},  {3, 152, 31, 1},   {3, 210, 89, 1},  {3, 211, 60, 0},
                 {3, 214, 60, 0},   {3, 215, 60, 2},   {3, 180, 90, 0},  {3, 180, 94, 6},
                 {3, 278, 157, 13}, {3, 336, 215, 13}, {3, 337, 180, 0}, {3, 404, 283, 25},
                 {3, 462, 341, 25}, {3, 463, 341, 0},  {3, 403, 300, 0}, {3, 430, 342, 0}};
    for (const auto &c : cases) {
        set_level(c.level);
        EXPECT_EQ(hit_within_a_pass(c.x, c.y), c.expected)
            << "level " << c.level << " at (" << c.x << ", " << c.y << ")";
    }
}

// Each box's four corners are in, one pixel beyond each side is out: the level buttons with the
// gaps between them, the menu buttons with the rows between them, and points outside the window.
TEST_F(HitTest, ButtonBoxesIncludeTheirEdgesAtEveryLevel) {
    const HitCase cases[] = {
        {34, 79, 31},   {57, 102, 31},  {57, 79, 31},   {34, 102, 31}, {33, 90, 0},   {58, 90, 0},
        {45, 103, 0},   {45, 78, 0},    {63, 79, 32},   {86, 102, 32}, {62, 90, 0},   {87, 90, 0},
        {92, 79, 33},   {115, 102, 33}, {91, 90, 0},    {116, 90, 0},  {100, 103, 0}, {100, 78, 0},
        {24, 254, 34},  {124, 274, 34}, {124, 254, 34}, {24, 274, 34}, {23, 260, 0},  {125, 260, 0},
        {60, 253, 0},   {24, 285, 35},  {124, 305, 35}, {23, 290, 0},  {125, 290, 0}, {24, 316, 36},
        {124, 336, 36}, {60, 337, 0},   {125, 336, 0},  {23, 316, 0},  {-1, 90, 0},   {40, -1, 0},
        {-30, -30, 0},  {480, 100, 0},  {300, 360, 0},  {0, 0, 0}};
    for (int level = 1; level <= 3; ++level) {
        set_level(level);
        for (const HitCase &c : cases) {
            EXPECT_EQ(hit_within_a_pass(c.x, c.y), c.expected)
                << "level " << level << " at (" << c.x << ", " << c.y << ")";
        }
        for (int x = 24; x <= 124; ++x) {
            for (int y : {275, 280, 284, 306, 310, 315}) {
                ASSERT_EQ(hit_within_a_pass(x, y), 0)
                    << "between buttons at (" << x << ", " << y << ")";
            }
        }
    }
}

// At the start of a game no poll comes first: over nothing, hover keeps the code of the pass that
// ended the last game; a cell or a button still takes over.
TEST_F(HitTest, WithNothingHitHoverKeepsItsCode) {
    const struct {
        int level, hover_before, x, y, expected;
    } cases[] = {
        {1, 0, 0, 0, 0},                                 // program start: all-zero snapshot
        {1, TARGET_NEW_GAME, 60, 264, TARGET_NEW_GAME},  // the click that started the game
        {1, TARGET_NEW_GAME, 0, 0, TARGET_NEW_GAME},     // over nothing: kept
        {3, TARGET_LEVEL_3, 100, 90, TARGET_LEVEL_3},    // the new level's button
        {2, TARGET_LEVEL_1, 200, 30, TARGET_LEVEL_1},    // a tile's first pixel row is nothing
        {2, TARGET_NEW_GAME, 152, 31, 1},                // a cell takes over
        {1, 7, 40, 90, TARGET_LEVEL_1},                  // a button takes over
    };
    for (const auto &c : cases) {
        set_level(c.level);
        game.hover = c.hover_before;
        game.pointer_x = c.x;
        game.pointer_y = c.y;
        hit_test();
        EXPECT_EQ(game.hover, c.expected)
            << "hover " << c.hover_before << " at (" << c.x << ", " << c.y << ")";
    }
}

// Within a pass the poll clears hover first, so the same old code does not survive there.
TEST_F(HitTest, APassOverNothingGivesZeroWhateverHoverHeld) {
    set_level(1);
    game.hover = TARGET_NEW_GAME;
    game.mouse.x = 200;
    game.mouse.y = 32;
    poll_pointer();
    hit_test();
    EXPECT_EQ(game.hover, 0);
}

}  // namespace
