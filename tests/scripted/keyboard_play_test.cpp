// Keyboard play through the main loop: keys do what clicks on their tiles and buttons do, in the
// order they were pressed, mixed with clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/run_game.h"
#include "design_places.h"
#include "game/hint.h"
#include "game/pointer.h"
#include "game_fixture.h"
#include "platform/platform.h"
#include "play_scripts.h"
#include "scenes/deal.h"
#include "screen/resources.h"

namespace {

// What a whole level-1 game shows once solved, and what it played.
struct Solved {
    int moves = 0, solved = 0;
    std::vector<int> sounds;  // 0 a tick or slide, 1 the completion, 2 the sweep
    Picture canvas_then;
};

// The same dealt board solved by the same moves, once by clicks and once by arrows.
Solved solve_level_1(bool by_keys) {
    prepare_whole_game();
    scripted::set_seed(11);
    scripted::set_escape_when_script_ends(false);
    scripted::mouse(0, 0, 0, 1);
    bool planned = false;
    Solved seen;
    scripted::on_mouse_read([&] {
        if (!planned) {
            planned = true;
            std::vector<int> board(game.board + 1, game.board + 10);
            for (int cell : solution_moves(game.board, 3)) {
                const int e =
                    static_cast<int>(std::find(board.begin(), board.end(), 0) - board.begin()) + 1;
                if (by_keys) {
                    scripted::keys(0, 0, {arrow_for(cell, e, 3)}, 1);
                } else {
                    scripted::click(cell_centre_x(cell), cell_centre_y(cell), 1, 1);
                }
                std::swap(board[e - 1], board[cell - 1]);
            }
            scripted::mouse(0, 0, 0, 3);
            scripted::InputStep escape;
            escape.escape = true;
            scripted::add(escape);
        } else if (game.solved == 1 && seen.solved == 0) {
            seen.solved = 1;
            seen.moves = game.move_count;
            seen.canvas_then = take_picture(canvas);
            for (const scripted::SoundCall &sound : scripted::sounds()) {
                seen.sounds.push_back(sound.sample == sound_slide    ? 0
                                      : sound.sample == sound_solved ? 1
                                                                     : 2);
            }
        }
    });
    EXPECT_EQ(run_whole_game(), 0);
    scripted::reset();
    return seen;
}

TEST(KeyboardPlay, ABoardSolvedByArrowsAloneEndsAsOneSolvedByClicks) {
    const Solved clicks = solve_level_1(false);
    const Solved keys = solve_level_1(true);
    ASSERT_EQ(clicks.solved, 1);
    EXPECT_EQ(keys.solved, 1);
    EXPECT_GT(keys.moves, 0);
    EXPECT_EQ(keys.moves, clicks.moves);
    EXPECT_EQ(keys.sounds, clicks.sounds) << "the deal's ticks, a slide each, the completion";
    // The board, the counter, the complete bar and the badge; the badge's pulsing frame aside.
    const Picture &a = keys.canvas_then, &b = clicks.canvas_then;
    EXPECT_EQ(largest_difference(a, 0, 0, b, 0, 0, 480, 20), 0);
    EXPECT_EQ(largest_difference(a, 140, 20, b, 140, 20, 340, 340), 0);
    EXPECT_EQ(largest_difference(a, 19, 108, b, 19, 108, 110, 110), 0);
    const design::Place &counter = design::COUNTER_SLOT;
    EXPECT_EQ(
        largest_difference(a, counter.x, counter.y, b, counter.x, counter.y, counter.w, counter.h),
        0);
}

// A pass on a dealt level-1 board, not solved (tiles 1 and 2 swapped in the numbers), the
// empty cell bottom right; the pointer rests on the background.
class KeysInPasses : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        start_level(1);
    }
    void start_level(int level) {
        start_fresh_game(level);
        std::swap(game.board[1], game.board[2]);
        keyboard_ = {};
    }
    PassEnd passes(int count) {
        PassEnd end = PassEnd::next_pass;
        for (int i = 0; i < count && end == PassEnd::next_pass; ++i) {
            end = run_pass(&keyboard_);
        }
        return end;
    }
    int slides() const {
        return static_cast<int>(
            std::count_if(scripted::sounds().begin(), scripted::sounds().end(),
                          [](const scripted::SoundCall &s) { return s.sample == sound_slide; }));
    }
    ALLEGRO_KEYBOARD_STATE keyboard_;
};

constexpr int BACKGROUND_X = 140, BACKGROUND_Y = 200;

TEST_F(KeysInPasses, AKeyAndAClickInOneReadAreActedOnInTheOrderMade) {
    // Cell 8 clicked slides into the empty cell 9; left then slides it back. The other way round,
    // left finds no tile right of the empty cell and does nothing.
    for (const bool key_first : {false, true}) {
        SCOPED_TRACE(key_first ? "key, then click" : "click, then key");
        start_level(1);
        scripted::InputStep tap;
        tap.x = cell_centre_x(8);
        tap.y = cell_centre_y(8);
        tap.buttons = 1;
        tap.tap = true;
        (key_first ? tap.keys : tap.keys_after_click).push_back(GameKey::left);
        scripted::add(tap);
        scripted::mouse(tap.x, tap.y, 0, 5);

        EXPECT_EQ(passes(3), PassEnd::next_pass);

        EXPECT_EQ(game.move_count, key_first ? 1 : 2);
        EXPECT_EQ(game.board[key_first ? 8 : 9], 0);
        EXPECT_EQ(slides(), game.move_count);
    }
}

TEST_F(KeysInPasses, ThreeQuickArrowsInOneReadAreThreeMoves) {
    scripted::keys(BACKGROUND_X, BACKGROUND_Y, {GameKey::right, GameKey::right, GameKey::down});
    EXPECT_EQ(passes(3), PassEnd::next_pass);
    EXPECT_EQ(game.move_count, 3);
    EXPECT_EQ(game.board[4], 0) << "the empty cell went left twice, then up";
    EXPECT_EQ(slides(), 3);
    EXPECT_EQ(game.hover, 0) << "keys light no button";
}

TEST_F(KeysInPasses, AnArrowWithNoTileOnItsSideDoesNothingAtAll) {
    scripted::keys(BACKGROUND_X, BACKGROUND_Y, {GameKey::left, GameKey::up});
    EXPECT_EQ(passes(3), PassEnd::next_pass);
    EXPECT_EQ(game.move_count, 0);
    EXPECT_TRUE(scripted::sounds().empty());
}

// From every level, each level's digit: another level starts a new game there, the level in play
// does nothing, as a click on its button does.
TEST_F(KeysInPasses, DigitsStartTheirLevelAndTheLevelInPlayDoesNothing) {
    const GameKey digits[] = {GameKey::level_1, GameKey::level_2, GameKey::level_3};
    for (int from = 1; from <= 3; ++from) {
        for (int to = 1; to <= 3; ++to) {
            SCOPED_TRACE("from level " + std::to_string(from) + " to " + std::to_string(to));
            start_level(from);
            scripted::keys(BACKGROUND_X, BACKGROUND_Y, {digits[to - 1]});
            const PassEnd end = passes(3);
            EXPECT_EQ(end, from == to ? PassEnd::next_pass : PassEnd::game_ends);
            EXPECT_EQ(game.level, to == from ? from : to);
            EXPECT_EQ(scripted::stops(), from == to ? 0 : 1) << "the sweep ends its sound";
        }
    }
}

// N and F2 start a new game at the level in play, as "Nowa gra" does; a button the pointer
// lights stays out of the deal's clean copy of the panels.
TEST_F(KeysInPasses, NewGameByKeyLeavesNoHighlightInThePanelsCopy) {
    const design::Place info = design::menu_button(1);
    ALLEGRO_BITMAP *clean = keep(copy_of_region(backdrop, info.x, info.y, info.w, info.h));
    scripted::mouse(design::INFO.x, design::INFO.y, 0, 3);
    scripted::keys(design::INFO.x, design::INFO.y, {GameKey::new_game});
    EXPECT_EQ(passes(6), PassEnd::game_ends);
    EXPECT_EQ(game.level, 1);
    // The rest of a new game, as the main loop goes on to it.
    setup_level();
    hit_test();
    deal_board();
    EXPECT_EQ(game.hover, TARGET_INFO);
    EXPECT_EQ(differing_pixels(backdrop, info.x, info.y, clean, 0, 0, info.w, info.h), 0);
}

TEST_F(KeysInPasses, F1HeldShowsThePanelUntilItIsLetGo) {
    std::vector<double> flip_clocks;
    scripted::on_flip([&] { flip_clocks.push_back(scripted::clock()); });
    scripted::key_event_at(0.0, KeyEventKind::press, GameKey::info);
    scripted::key_event_at(2.0, KeyEventKind::release, GameKey::info);
    scripted::mouse(BACKGROUND_X, BACKGROUND_Y, 0, 5);
    EXPECT_EQ(passes(3), PassEnd::next_pass);
    // 124 frames open it, long before the key is let go; nothing changes while it is held; 62
    // frames close it once it is let go.
    const auto flips_between = [&](double from, double to) {
        return std::count_if(flip_clocks.begin(), flip_clocks.end(),
                             [&](double at) { return at >= from && at < to; });
    };
    EXPECT_GE(flips_between(0.0, 0.5), 124);
    EXPECT_EQ(flips_between(0.5, 2.0), 0);
    EXPECT_GE(flips_between(2.0, 3.0), 62);
    EXPECT_EQ(game.move_count, 0);
}

// A press made while a slide runs is acted on after it; the keyboard's repeats of a held arrow
// that came during the slide are dropped, a repeat after it counts.
TEST_F(KeysInPasses, PressesDuringASlideWaitAndRepeatsDuringItAreDropped) {
    bool sliding = false;
    scripted::on_rest([&](double seconds) {
        if (seconds == 0.0005f && !sliding) {
            sliding = true;
            const double now = scripted::clock();
            scripted::key_event_at(now, KeyEventKind::repeat, GameKey::right);
            scripted::key_event_at(now + 0.001, KeyEventKind::press, GameKey::down);
            scripted::key_event_at(now + 0.002, KeyEventKind::repeat, GameKey::right);
            // Long after the slide: the key still held repeats once more.
            scripted::key_event_at(now + 5.0, KeyEventKind::repeat, GameKey::right);
            scripted::key_event_at(now + 5.1, KeyEventKind::release, GameKey::right);
        }
    });
    scripted::key_event_at(0.0, KeyEventKind::press, GameKey::right);
    scripted::mouse(BACKGROUND_X, BACKGROUND_Y, 0, 4);
    EXPECT_EQ(passes(4), PassEnd::next_pass);
    EXPECT_EQ(game.move_count, 2) << "right, then down";
    EXPECT_EQ(game.board[5], 0);
    scripted::on_rest(nullptr);
    platform_rest(6.0);
    scripted::mouse(BACKGROUND_X, BACKGROUND_Y, 0, 4);
    EXPECT_EQ(passes(4), PassEnd::next_pass);
    EXPECT_EQ(game.move_count, 3) << "the repeat made once the game was idle again";
    EXPECT_EQ(game.board[4], 0);
}

TEST_F(KeysInPasses, MuteSilencesTheSlidesUntilPressedAgain) {
    scripted::keys(BACKGROUND_X, BACKGROUND_Y, {GameKey::mute, GameKey::right});
    scripted::keys(BACKGROUND_X, BACKGROUND_Y, {GameKey::mute, GameKey::right});
    EXPECT_EQ(passes(6), PassEnd::next_pass);
    EXPECT_EQ(game.move_count, 2);
    EXPECT_EQ(slides(), 1);
}

}  // namespace
