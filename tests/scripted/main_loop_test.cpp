// The main loop: the order of the start sequence, of a game and of a pass, and the way out.
#include <gtest/gtest.h>

#include "app/run_game.h"
#include "game_fixture.h"
#include "platform/resources.h"

namespace {

// Flips of the opening: the title's two fades and the fade-in of the frame.
constexpr int OPENING_FLIPS = 250 * 3;
constexpr int FADE_FLIPS = 250;

class MainLoop : public ::testing::Test {
  protected:
    void SetUp() override { prepare_whole_game(); }
    int run() {
        char name[] = "przesuwanka";
        char *argv[] = {name, nullptr};
        return run_game(1, argv);
    }
};

TEST_F(MainLoop, EscapeHeldFromTheStartDealsOneBoardThenFadesOut) {
    scripted::set_escape_before_first_read(true);
    std::vector<int> flips_at_mouse_reads;
    scripted::on_mouse_read([&] { flips_at_mouse_reads.push_back(scripted::flips()); });

    EXPECT_EQ(run(), 0);

    // The keyboard is read once before the deal and the loop stops before the first pass.
    EXPECT_EQ(scripted::keyboard_reads(), 1);
    EXPECT_EQ(scripted::mouse_reads(), 0);
    EXPECT_EQ(scripted::flips(), OPENING_FLIPS + 8 + FADE_FLIPS);
    EXPECT_EQ(display, nullptr) << "resources are released on the way out";
}

TEST_F(MainLoop, EscapeIsActedOnOnePassAfterTheReadThatSawIt) {
    scripted::set_escape_when_script_ends(false);
    scripted::mouse(0, 0, 0, 3);
    scripted::InputStep escape;
    escape.escape = true;
    scripted::add(escape);
    scripted::mouse(0, 0, 0, 50);

    EXPECT_EQ(run(), 0);

    // Passes 1 to 3 read no Escape, pass 4 reads it, pass 5 only tests it and leaves.
    EXPECT_EQ(scripted::mouse_reads(), 4);
    EXPECT_EQ(scripted::keyboard_reads(), 1 + 4);
}

TEST_F(MainLoop, StartSequenceShowsTitleFrameThenDealsTheFirstBoard) {
    scripted::set_escape_before_first_read(true);
    std::vector<double> rests;
    scripted::on_rest([&](double r) { rests.push_back(r); });

    run();

    // Title: 250 fade-in rests, one second, 250 fade-out rests; then the frame's fade-in.
    ASSERT_GE(rests.size(), 752u + 8u);
    EXPECT_DOUBLE_EQ(rests[249], 0.002);
    EXPECT_DOUBLE_EQ(rests[250], 1.0);
    EXPECT_DOUBLE_EQ(rests[750], 0.002);
    EXPECT_DOUBLE_EQ(rests[751], static_cast<double>(0.08f)) << "the first deal follows";
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.cell_count, 9);
    EXPECT_EQ(game.board[9], 0);
}

TEST_F(MainLoop, APassRunsMoveProgressHighlightsAndRest) {
    scripted::mouse(300, 200, 0, 2);
    std::vector<int> flips_at_reads;
    std::vector<double> rests_at_reads;
    scripted::on_mouse_read([&] {
        flips_at_reads.push_back(scripted::flips());
        rests_at_reads.push_back(scripted::clock());
    });

    run();

    // Each ordinary pass presents twice (the bar, then the highlights) and rests 1 ms.
    ASSERT_GE(flips_at_reads.size(), 3u);
    EXPECT_EQ(flips_at_reads[1] - flips_at_reads[0], 2);
    EXPECT_NEAR(rests_at_reads[1] - rests_at_reads[0], 0.001, 1e-12);
}

TEST_F(MainLoop, CloseButtonQuitsLikeEscapeAtTheNextTest) {
    scripted::set_escape_when_script_ends(false);
    scripted::mouse(0, 0, 0, 2);
    scripted::InputStep close;
    close.close = true;
    scripted::add(close);
    scripted::mouse(0, 0, 0, 50);

    EXPECT_EQ(run(), 0);

    EXPECT_EQ(scripted::mouse_reads(), 3);
}

}  // namespace
