// A short session of every kind of play, through the scripted platform: the session the memory
// checker runs (tools/valgrind/run-memcheck), kept small because it runs there at a crawl.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_fixture.h"
#include "play_scripts.h"
#include "screen/resources.h"

namespace {

class Session : public WholeGameTest {};

TEST_F(Session, MoveNewGameInfoLevelChangeThenEscape) {
    int moves_seen = 0;
    scripted::on_mouse_read([&] { moves_seen = std::max(moves_seen, game.move_count); });

    script_every_kind_of_play();
    // And the same click on level 2's first board.
    script_click_above_the_corner(2);

    EXPECT_EQ(run_whole_game(), 0);
    EXPECT_EQ(moves_seen, 1);
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(display, nullptr);
    EXPECT_EQ(canvas, nullptr);
}

}  // namespace
