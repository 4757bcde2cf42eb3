// The pointer in play: a snapshot one poll old, clicks of the primary button alone, and the wait
// that keeps a held button from acting twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "design_places.h"
#include "game/pointer.h"
#include "game/shuffle.h"
#include "game_fixture.h"
#include "screen/resources.h"

namespace {

// What stood in the game when a deal began.
struct DealStart {
    int level, hover, buttons_down, mouse_reads;
    std::vector<int> board;
};

// The seed the game's start-up takes, so that every board of a run is known.
constexpr unsigned SEED = 77;

bool is_deal_rest(double seconds) {
    return seconds == static_cast<double>(0.08f) || seconds == static_cast<double>(0.06f) ||
           seconds == static_cast<double>(0.04f);
}

class Pointer : public WholeGameTest {
  protected:
    // Runs a whole game from the start; the script's end brings Escape.
    void run() {
        scripted::set_seed(SEED);
        scripted::on_rest([this](double seconds) {
            if (is_deal_rest(seconds) && !in_deal_) {
                deals_.push_back(
                    {game.level, game.hover, game.mouse.buttons, scripted::mouse_reads(),
                     std::vector<int>(game.board + 1, game.board + game.cell_count + 1)});
            }
            in_deal_ = is_deal_rest(seconds);
            slide_ = sound_slide;
            sweep_ = sound_sweep;
        });
        EXPECT_EQ(run_whole_game(), 0);
    }
    int sounds_of(ALLEGRO_SAMPLE *sample) const {
        int count = 0;
        for (const scripted::SoundCall &sound : scripted::sounds()) {
            count += sound.sample == sample;
        }
        return count;
    }

    std::vector<DealStart> deals_;
    // The game's sounds as loaded by the run.
    ALLEGRO_SAMPLE *slide_ = nullptr, *sweep_ = nullptr;

  private:
    bool in_deal_ = false;
};

TEST_F(Pointer, APressIsSeenAtThePollAfterTheReadThatSawIt) {
    start_fresh_game(1, false);
    game.hover = 0;
    scripted::mouse(design::NEW_GAME.x, design::NEW_GAME.y, 1);
    scripted::mouse(design::NEW_GAME.x, design::NEW_GAME.y, 0);

    // The first poll of the run copies the all-zero record.
    poll_pointer();
    hit_test();
    EXPECT_EQ(game.pointer_x, 0);
    EXPECT_EQ(game.pointer_y, 0);
    EXPECT_EQ(game.pointer_buttons, 0);
    EXPECT_EQ(game.hover, 0);
    EXPECT_EQ(game.mouse.buttons, 1) << "the read has seen the press";

    poll_pointer();
    hit_test();
    EXPECT_EQ(game.pointer_buttons, 1);
    EXPECT_EQ(game.hover, TARGET_NEW_GAME);

    poll_pointer();
    EXPECT_EQ(game.pointer_buttons, 0);
    EXPECT_EQ(game.hover, 0);
}

// Any button keeps the wait going; it reads with no rest and leaves the snapshot alone.
TEST_F(Pointer, WaitForReleaseReadsUntilNoButtonAtAllIsDown) {
    start_fresh_game(1, false);
    game.hover = TARGET_EXIT;
    game.pointer_buttons = 1;
    game.mouse.buttons = 1;
    scripted::mouse(design::EXIT.x, design::EXIT.y, 1, 3);
    scripted::mouse(design::EXIT.x, design::EXIT.y, 2, 3);
    scripted::mouse(design::EXIT.x, design::EXIT.y, 0, 5);

    wait_for_release();

    EXPECT_EQ(scripted::mouse_reads(), 7);
    EXPECT_EQ(game.mouse.buttons, 0);
    EXPECT_TRUE(scripted::rests().empty());
    EXPECT_EQ(game.hover, TARGET_EXIT);
    EXPECT_EQ(game.pointer_buttons, 1);

    wait_for_release();
    EXPECT_EQ(scripted::mouse_reads(), 7) << "no button down: no read at all";
}

// Held through the sweep, a press on the new-game button or on another level's starts one new
// game, and the deal of that game begins only once the button is up.
TEST_F(Pointer, AHeldButtonStartsOneNewGame) {
    const struct {
        design::Point at;
        int reads_before;  // over the button with no button down
        int level, hover, slides;
    } cases[] = {{design::NEW_GAME, 2, 1, TARGET_NEW_GAME, 8 + 8},
                 {design::level_point(2), 0, 2, TARGET_LEVEL_2, 8 + 15}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.hover);
        prepare_whole_game();
        deals_.clear();
        if (c.reads_before > 0) {
            scripted::mouse(c.at.x, c.at.y, 0, c.reads_before);
        }
        scripted::mouse(c.at.x, c.at.y, 1, 40);
        scripted::mouse(c.at.x, c.at.y, 0, 5);
        run();

        EXPECT_EQ(sounds_of(sweep_), 1);
        ASSERT_EQ(deals_.size(), 2u);
        EXPECT_EQ(deals_[0].hover, 0) << "program start";
        EXPECT_EQ(deals_[1].level, c.level);
        EXPECT_EQ(deals_[1].hover, c.hover) << "kept from the pass of the click";
        EXPECT_EQ(deals_[1].buttons_down, 0);
        EXPECT_GE(deals_[1].mouse_reads, c.reads_before + 40 + 1);
        EXPECT_EQ(sounds_of(slide_), c.slides);
        if (c.level == 1) {
            // Nothing in a game but the shuffle draws from rand: the seed alone fixes both boards.
            std::srand(SEED);
            setup_level();
            for (const DealStart &deal : deals_) {
                shuffle_board();
                EXPECT_EQ(deal.board, std::vector<int>(game.board + 1, game.board + 10));
            }
        }
    }
}

// The secondary button, alone or with the primary, is no click: no new game, no level change,
// no exit, on any button.
TEST_F(Pointer, OnlyThePrimaryButtonAloneClicks) {
    scripted::set_escape_when_script_ends(false);
    for (int buttons : {2, 3}) {
        scripted::mouse(design::NEW_GAME.x, design::NEW_GAME.y, buttons, 4);
        scripted::mouse(design::level_point(2).x, design::level_point(2).y, buttons, 4);
        scripted::mouse(design::EXIT.x, design::EXIT.y, buttons, 4);
    }
    scripted::mouse(0, 0, 0, 3);
    scripted::InputStep escape;
    escape.escape = true;
    scripted::add(escape);
    run();

    EXPECT_EQ(sounds_of(sweep_), 0);
    EXPECT_EQ(deals_.size(), 1u);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(scripted::mouse_reads(), 2 * 12 + 3 + 1) << "the game went on to the Escape";
}

// A click on the level in play's own button starts nothing; the exit button ends the game at
// the pass that sees its click, with status 0.
TEST_F(Pointer, TheCurrentLevelsButtonDoesNothingAndTheExitButtonQuits) {
    scripted::set_escape_when_script_ends(false);
    scripted::click(design::level_point(1).x, design::level_point(1).y, 3, 2);
    scripted::click(design::EXIT.x, design::EXIT.y, 2, 2);
    scripted::mouse(0, 0, 0, 50);
    run();

    EXPECT_EQ(sounds_of(sweep_), 0);
    EXPECT_EQ(deals_.size(), 1u);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(scripted::mouse_reads(), 3 + 2 + 2)
        << "the pass that sees the exit click is the last";
}

}  // namespace
