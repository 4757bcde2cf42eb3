// A short session of every kind of play, through the scripted platform: the session the memory
// checker runs (tools/valgrind/run-memcheck), kept small because it runs there at a crawl.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_fixture.h"
#include "platform/resources.h"

namespace {

class Session : public WholeGameTest {};

TEST_F(Session, MoveNewGameInfoLevelChangeThenEscape) {
    int moves_seen = 0;
    scripted::on_mouse_read([&] { moves_seen = std::max(moves_seen, game.move_count); });

    // Level 1's cells are 100 pixels at (153, 32) with a pitch of 104; each click lands on the
    // cell above the empty one if it is still in the bottom-right corner, else anywhere.
    scripted::mouse(300, 200, 0, 3);
    scripted::click(153 + 2 * 104 + 50, 32 + 104 + 50);
    scripted::click(74, 264, 3, 3);      // new game
    scripted::click(74, 295, 20, 3);     // info, held a while
    scripted::click(63 + 12, 90, 2, 3);  // level 2
    scripted::click(151 + 3 * 79 + 37, 30 + 2 * 79 + 37);

    EXPECT_EQ(run_whole_game(), 0);
    EXPECT_EQ(moves_seen, 1);
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(display, nullptr);
    EXPECT_EQ(canvas, nullptr);
}

}  // namespace
