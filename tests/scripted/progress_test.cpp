// Progress: the bar along the top, the completion of a solved board, the badge frame's pulse.
#include <gtest/gtest.h>

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/run_game.h"
#include "design_places.h"
#include "game/shuffle.h"
#include "game_fixture.h"
#include "scenes/progress.h"
#include "screen/resources.h"
#include "screen/targets.h"

namespace {

using design::COMPLETE;
using design::FILL;
using design::TRACK;

// Cells 1 to `in_place` hold their own numbers, the others numbers that are not theirs.
void place_tiles(int in_place) {
    for (int k = 1; k <= game.cell_count; ++k) {
        game.board[k] = k <= in_place ? k : (k % game.cell_count) + 1;
    }
}

// The bar on `picture` as runs of colour along row 8 from column 200 to 449: the last column
// holding `colour`, or 199 when none does from 200 on.
int last_column_of(const Picture &picture, Rgb colour) {
    int last = 199;
    for (int x = 200; x < 450 && picture.at(x, 8) == colour; ++x) {
        last = x;
    }
    return last;
}

// The bar's rows as Allegro draws these lines on a copy of the canvas, against the canvas.
int bar_differences(int fill_end, Rgb fill) {
    ALLEGRO_BITMAP *expected = copy_of_region(canvas, 0, 0, 480, 360);
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    al_set_target_bitmap(expected);
    al_draw_line(200, 8, 450, 8, al_map_rgb(TRACK.r, TRACK.g, TRACK.b), 2);
    al_draw_line(200, 8, fill_end, 8, al_map_rgb(fill.r, fill.g, fill.b), 2);
    al_set_target_bitmap(previous);
    const int differing = differing_pixels(canvas, 0, 0, expected, 0, 0, 480, 20);
    al_destroy_bitmap(expected);
    return differing;
}

struct BarCase {
    int level;
    std::vector<int> counts;  // tiles in place on successive passes; the bar shows the last
    int fill_end;
};

void PrintTo(const BarCase &c, std::ostream *out) {
    *out << "level " << c.level << ", " << c.counts.size() << " passes, fill to " << c.fill_end;
}

class ProgressBar : public ::testing::TestWithParam<BarCase> {};

// The fill grows by whole steps of 250 / (cell_count - 1) pixels per tile in place, over a track
// redrawn on every pass, so it shrinks as readily as it grows.
TEST_P(ProgressBar, FillEndsAtWholeStepsOverTheTrack) {
    const BarCase &c = GetParam();
    start_fresh_game(c.level);
    for (int count : c.counts) {
        place_tiles(count);
        update_progress();
    }
    EXPECT_EQ(game.tiles_in_place, c.counts.back());
    EXPECT_EQ(game.solved, 0);
    EXPECT_EQ(scripted::flips(), static_cast<int>(c.counts.size()));
    const Picture now = take_picture(canvas);
    EXPECT_EQ(last_column_of(now, FILL), c.fill_end - 1);
    for (int x = c.fill_end; x < 450; ++x) {
        ASSERT_EQ(now.at(x, 8), TRACK) << "column " << x;
    }
    EXPECT_EQ(bar_differences(c.fill_end, FILL), 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, ProgressBar,
                         ::testing::Values(BarCase{1, {0}, 200}, BarCase{1, {5}, 355},
                                           BarCase{2, {7}, 312}, BarCase{3, {23}, 430},
                                           BarCase{3, {20, 3}, 230}, BarCase{2, {1, 14, 2}, 232}),
                         [](const auto &info) {
                             std::string name = "Level" + std::to_string(info.param.level);
                             for (int count : info.param.counts) {
                                 name += "_" + std::to_string(count);
                             }
                             return name;
                         });

class Completion : public ::testing::TestWithParam<int> {};

// A board with every tile but the last in place: the bar shows the full fill, then the sound,
// 50 frames of the last tile fading into the empty cell at 0.02 s, 0.1 s, solved, the complete
// bar, 110 frames of the badge at 0.01 s. After that the routine does nothing.
TEST_P(Completion, LastTileThenCompleteBarThenBadge) {
    const int level = GetParam();
    const int fill_ends[] = {0, 448, 440, 440};
    start_fresh_game(level);
    const int last = game.cell_count;
    const Picture tile = tile_picture(last, design::MASK);
    const Picture sheet_picture = take_picture(sheet);

    struct Frame {
        int solved;
        Rgb bar_end;   // the bar's last column
        Rgb fill_end;  // the column where a full fill ends
        Rgb cell_middle;
    };
    std::vector<Frame> frames;
    scripted::on_flip([&] {
        const Picture shown = take_picture(al_get_backbuffer(display));
        frames.push_back({game.solved, shown.at(449, 8), shown.at(fill_ends[level] - 1, 8),
                          shown.at(cell_centre_x(last), cell_centre_y(last))});
    });
    update_progress();

    EXPECT_EQ(game.tiles_in_place, last - 1);
    EXPECT_EQ(game.solved, 1);
    ASSERT_EQ(scripted::sounds().size(), 1u);
    EXPECT_EQ(scripted::sounds()[0].sample, sound_solved);
    EXPECT_EQ(scripted::sounds()[0].gain, 1.0f);
    EXPECT_EQ(scripted::sounds()[0].speed, 1.0f);
    std::vector<double> rests(50, 0.02);
    rests.push_back(0.1);
    rests.insert(rests.end(), 110, 0.01);
    EXPECT_EQ(scripted::rests(), rests);

    ASSERT_EQ(frames.size(), 1u + 50u + 110u);
    EXPECT_EQ(frames[0].fill_end, FILL) << "the full fill is shown before the completion";
    EXPECT_EQ(frames[0].bar_end, TRACK);
    EXPECT_EQ(frames[1].cell_middle, design::EMPTY) << "the first fade frame changes nothing";
    for (int f = 1; f <= 50; ++f) {
        EXPECT_EQ(frames[f].solved, 0) << "frame " << f;
        EXPECT_EQ(frames[f].bar_end, TRACK) << "frame " << f;
    }
    for (int f = 51; f <= 160; ++f) {
        EXPECT_EQ(frames[f].solved, 1) << "frame " << f;
        EXPECT_EQ(frames[f].bar_end, COMPLETE) << "frame " << f;
    }

    // The faded-in pictures come within rounding of the sheet's: each frame rounds to 8 bits, so
    // the last tile's short fade stalls a few levels short of its picture.
    const Picture now = take_picture(canvas);
    const design::Tiles &tiles = design::TILES[level];
    EXPECT_LE(largest_difference(now, tiles.cell_x(last), tiles.cell_y(last), tile, 0, 0,
                                 tiles.size, tiles.size),
              6);
    const design::Place &badge = design::BADGE;
    EXPECT_LE(largest_difference(now, design::BADGE_SLOT.x, design::BADGE_SLOT.y, sheet_picture,
                                 badge.x, badge.y, badge.w, badge.h),
              1);
    EXPECT_EQ(last_column_of(now, COMPLETE), 449);
    for (int x = 200; x < 450; ++x) {
        ASSERT_EQ(now.at(x, 7), COMPLETE) << "column " << x;
    }

    // Solved: nothing is counted, drawn or presented any more.
    scripted::reset();
    ALLEGRO_BITMAP *solved_scene = copy_of_region(canvas, 0, 0, 480, 360);
    game.board[1] = 2;
    update_progress();
    EXPECT_EQ(game.tiles_in_place, last - 1);
    EXPECT_EQ(scripted::flips(), 0);
    EXPECT_TRUE(scripted::rests().empty());
    EXPECT_TRUE(scripted::sounds().empty());
    EXPECT_EQ(differing_pixels(canvas, 0, 0, solved_scene, 0, 0, 480, 360), 0);
    al_destroy_bitmap(solved_scene);
}

INSTANTIATE_TEST_SUITE_P(Levels, Completion, ::testing::Values(1, 2, 3),
                         [](const auto &info) { return "Level" + std::to_string(info.param); });

// In play, a move that takes a tile out of its own cell shortens the fill by one step, and the
// pass that makes the move shows it.
TEST(BarInPlay, AMoveOutOfItsCellShortensTheFillInTheSamePass) {
    start_fresh_game(1);
    // Tiles 3 to 8 in their cells, the empty cell last.
    std::swap(game.board[1], game.board[2]);
    ALLEGRO_KEYBOARD_STATE keyboard = {};
    scripted::mouse(300, 200, 0, 1);
    ASSERT_EQ(run_pass(&keyboard), PassEnd::next_pass);
    EXPECT_EQ(last_column_of(take_picture(al_get_backbuffer(display)), FILL), 200 + 6 * 31 - 1);

    // Tile 8 slides from its cell into the empty one.
    game.mouse.x = cell_centre_x(8);
    game.mouse.y = cell_centre_y(8);
    game.mouse.buttons = 1;
    scripted::mouse(cell_centre_x(8), cell_centre_y(8), 0, 1);
    ASSERT_EQ(run_pass(&keyboard), PassEnd::next_pass);

    EXPECT_EQ(game.move_count, 1);
    EXPECT_EQ(game.board[9], 8);
    EXPECT_EQ(game.tiles_in_place, 5);
    const Picture shown = take_picture(al_get_backbuffer(display));
    EXPECT_EQ(last_column_of(shown, FILL), 200 + 5 * 31 - 1);
    for (int x = 200 + 5 * 31; x < 450; ++x) {
        ASSERT_EQ(shown.at(x, 8), TRACK) << "column " << x;
    }
}

// The badge frame pulses one step per call, without a present: from the 50 of program start it
// draws 51 first, climbs to 200, falls back to 50 and climbs again, both bounds drawn once a turn.
TEST(Pulse, StepsOneGreenPerCallBetween50And200) {
    start_fresh_game(1);
    game.solved = 1;
    const Picture before = take_picture(canvas);

    pulse_solved_frame();

    EXPECT_EQ(game.pulse_green, 51);
    EXPECT_EQ(scripted::flips(), 0);
    EXPECT_EQ(scripted::rests(), std::vector<double>{0.001});
    // The next frame shows the outline of (19, 108) to (130, 219) in (11, 51, 11), and nothing
    // else new.
    present_canvas();
    const Picture after = take_picture(al_get_backbuffer(display));
    int outline = 0;
    for (int y = 0; y < 360; ++y) {
        for (int x = 0; x < 480; ++x) {
            if (after.at(x, y) == before.at(x, y)) {
                continue;
            }
            const bool on_outline = x >= 18 && x <= 131 && y >= 107 && y <= 220 &&
                                    !(x >= 21 && x <= 128 && y >= 110 && y <= 217);
            ASSERT_TRUE(on_outline) << "pixel " << x << ", " << y;
            ASSERT_EQ(after.at(x, y), (Rgb{11, 51, 11})) << "pixel " << x << ", " << y;
            ++outline;
        }
    }
    EXPECT_GE(outline, 4 * 110);

    std::vector<int> greens, expected;
    for (int i = 0; i < 300; ++i) {
        pulse_solved_frame();
        greens.push_back(game.pulse_green);
    }
    for (int g = 52; g <= 200; ++g)
        expected.push_back(g);
    for (int g = 199; g >= 50; --g)
        expected.push_back(g);
    expected.push_back(51);
    EXPECT_EQ(greens, expected);
}

// The shuffle can deal a board in order: the first pass then completes it with no move made,
// and the pulse that follows is the run's first, in green 51.
class CompletionInPlay : public WholeGameTest {};

TEST_F(CompletionInPlay, BoardDealtInOrderCompletesOnTheFirstPass) {
    scripted::set_seed(seed_dealing_level_1_in_order());
    struct Read {
        int solved, pulse_green;
    };
    std::vector<Read> reads;
    scripted::on_mouse_read([&] { reads.push_back({game.solved, game.pulse_green}); });
    scripted::mouse(0, 0, 0, 3);

    EXPECT_EQ(run_whole_game(), 0);

    ASSERT_GE(reads.size(), 2u);
    EXPECT_EQ(reads[0].solved, 0) << "read in the first pass, before its progress";
    EXPECT_EQ(reads[1].solved, 1);
    EXPECT_EQ(reads[1].pulse_green, 51);
    EXPECT_EQ(game.move_count, 0);
    int solved_sounds = 0;
    for (const scripted::SoundCall &sound : scripted::sounds()) {
        solved_sounds += sound.sample == sound_solved;
    }
    EXPECT_EQ(solved_sounds, 1);
}

}  // namespace
