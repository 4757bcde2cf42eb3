// Whole games through the main loop: a dealt board solved click by click at each level in turn.
#include <gtest/gtest.h>

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "design_places.h"
#include "game/hint.h"
#include "game_fixture.h"
#include "screen/resources.h"

namespace {

using design::COMPLETE;
using design::FILL;
using design::TRACK;
constexpr int FILL_ENDS[] = {0, 448, 440, 440};

// What the test saw of one game.
struct GameRecord {
    int first_read = 0;  // the read in its first pass, where its clicks were planned
    std::vector<int> solution;
    std::vector<int> clicks_after;  // cells clicked once it was solved
    int moves_wrong = 0;            // clicks of the solution that did not move exactly one tile
    int bar_flip_event = -1;        // the present showing the full fill, before the completion
    double bar_flip_clock = -1;
    int fill_last_column = -1, track_first_column = -1;
    int counter_off = -1, tile_off = -1, badge_off = -1, bar_off = -1;
    int solved_clicks_wrong = 0;  // after solving: a move, or a counter not redrawn
};

struct Event {
    bool flip;
    double rest;
};

// At each level in turn: the dealt board is read, a solution is clicked tile by tile, then three
// cells are clicked on the solved board, then the next level's button. Everything the player
// should see is checked while the game runs.
class WholeGame : public WholeGameTest {};

TEST_F(WholeGame, EachLevelSolvedByClicksThenClicksMoveNothing) {
    scripted::set_seed(7);
    scripted::set_escape_when_script_ends(false);
    scripted::mouse(0, 0, 0, 1);

    GameRecord games[4];
    std::vector<Event> events;
    std::vector<int> greens;
    int planned = 0;
    int model[BOARD_SLOTS] = {};
    const Picture *sheet_picture = nullptr;
    Picture sheet_copy;

    scripted::on_rest([&](double seconds) { events.push_back({false, seconds}); });
    scripted::on_flip([&] {
        events.push_back({true, 0});
        GameRecord &g = games[game.level];
        if (planned == game.level && g.bar_flip_event < 0 && game.solved == 0 &&
            game.tiles_in_place == game.cell_count - 1) {
            g.bar_flip_event = static_cast<int>(events.size()) - 1;
            g.bar_flip_clock = scripted::clock();
            const Picture shown = take_picture(al_get_backbuffer(display));
            g.fill_last_column = 199;
            while (g.fill_last_column < 449 && shown.at(g.fill_last_column + 1, 8) == FILL) {
                ++g.fill_last_column;
            }
            g.track_first_column = g.fill_last_column + 1;
            for (int x = g.track_first_column; x < 450; ++x) {
                if (!(shown.at(x, 8) == TRACK))
                    g.track_first_column = -1;
            }
        }
    });
    scripted::on_mouse_read([&] {
        const int read = scripted::mouse_reads();
        greens.push_back(game.pulse_green);
        if (game.level == planned + 1) {
            // The first pass of a new game: its board is dealt.
            planned = game.level;
            GameRecord &g = games[planned];
            g.first_read = read;
            std::copy(game.board, game.board + BOARD_SLOTS, model);
            g.solution = solution_moves(game.board, game.grid_size);
            for (int cell : g.solution) {
                scripted::click(cell_centre_x(cell), cell_centre_y(cell), 1, 1);
            }
            const int n = game.grid_size, last = game.cell_count;
            g.clicks_after = {last, last - 1, last - n};
            for (int cell : g.clicks_after) {
                scripted::click(cell_centre_x(cell), cell_centre_y(cell), 1, 1);
            }
            if (planned < 3) {
                const design::Point next = design::level_point(planned + 1);
                scripted::click(next.x, next.y, 1, 1);
            } else {
                scripted::InputStep escape;
                escape.escape = true;
                scripted::add(escape);
            }
            return;
        }
        GameRecord &g = games[planned];
        // Click i is pressed in read first_read + 1 + 2i and acted on in the pass that makes the
        // next read; by the read after that its pass is over.
        const int since = read - g.first_read;
        const int solution = static_cast<int>(g.solution.size());
        if (since < 3 || since % 2 == 0) {
            const int click = since / 2 - 1;
            if (since >= 2 && click >= solution &&
                click < solution + static_cast<int>(g.clicks_after.size())) {
                // A click on the solved board is about to be acted on: wipe the counter so that
                // its redraw shows.
                al_set_target_bitmap(canvas);
                const design::Place &slot = design::COUNTER_SLOT;
                al_draw_filled_rectangle(slot.x, slot.y, slot.x + slot.w, slot.y + slot.h,
                                         al_map_rgb(0, 0, 0));
            }
            return;
        }
        const int click = (since - 3) / 2;
        if (click < solution) {
            const int cell = g.solution[click];
            for (int k = 1; k <= game.cell_count; ++k) {
                if (model[k] == 0) {
                    model[k] = model[cell];
                    model[cell] = 0;
                    break;
                }
            }
            if (game.move_count != click + 1 ||
                !std::equal(model, model + BOARD_SLOTS, game.board)) {
                ++g.moves_wrong;
            }
        } else if (click < solution + static_cast<int>(g.clicks_after.size())) {
            if (!std::equal(model, model + BOARD_SLOTS, game.board) ||
                game.move_count != solution || counter_differences(solution) != 0) {
                ++g.solved_clicks_wrong;
            }
            if (click == solution) {
                // The scene the completion left, before any later click.
                if (!sheet_picture) {
                    sheet_copy = take_picture(sheet);
                    sheet_picture = &sheet_copy;
                }
                const Picture now = take_picture(canvas);
                const int last = game.cell_count;
                const design::Tiles &tiles = design::TILES[game.level];
                g.tile_off = largest_difference(now, tiles.cell_x(last), tiles.cell_y(last),
                                                tile_picture(last, design::MASK), 0, 0, tiles.size,
                                                tiles.size);
                // The badge inside the pulsing frame's band.
                g.badge_off = largest_difference(now, 22, 111, *sheet_picture, 600, 180, 104, 104);
                g.bar_off = 0;
                for (int x = 200; x < 450; ++x) {
                    g.bar_off += !(now.at(x, 7) == COMPLETE) + !(now.at(x, 8) == COMPLETE);
                }
            }
        }
    });
    EXPECT_EQ(run_whole_game(), 0);

    ASSERT_EQ(planned, 3);
    int solved_sounds = 0;
    for (const scripted::SoundCall &sound : scripted::sounds()) {
        solved_sounds += sound.sample == sound_solved;
    }
    EXPECT_EQ(solved_sounds, 3) << "one per game";
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        const GameRecord &g = games[level];
        ASSERT_FALSE(g.solution.empty()) << "no solution found for the dealt board";
        EXPECT_EQ(g.moves_wrong, 0) << "clicks of the solution that did not move one tile";
        EXPECT_EQ(g.fill_last_column, FILL_ENDS[level] - 1);
        EXPECT_EQ(g.track_first_column, FILL_ENDS[level]) << "the track shows after the fill";
        EXPECT_EQ(g.solved_clicks_wrong, 0)
            << "clicks on the solved board moved or kept the counter";
        EXPECT_LE(g.tile_off, 6) << "the last tile in the formerly empty cell";
        EXPECT_LE(g.badge_off, 1);
        EXPECT_EQ(g.bar_off, 0) << "the complete bar";

        // The completion: 50 frames at 0.02 s, 0.1 s, 110 frames at 0.01 s, its sound at the start.
        ASSERT_GE(g.bar_flip_event, 0);
        std::vector<Event> expected;
        for (int i = 0; i < 50; ++i) {
            expected.push_back({false, 0.02});
            expected.push_back({true, 0});
        }
        expected.push_back({false, 0.1});
        for (int i = 0; i < 110; ++i) {
            expected.push_back({false, 0.01});
            expected.push_back({true, 0});
        }
        int mismatched = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            const Event &seen = events.at(g.bar_flip_event + 1 + i);
            mismatched += seen.flip != expected[i].flip || seen.rest != expected[i].rest;
        }
        EXPECT_EQ(mismatched, 0);
        int sounds_at_bar = 0;
        for (const scripted::SoundCall &sound : scripted::sounds()) {
            sounds_at_bar += sound.sample == sound_solved && sound.at == g.bar_flip_clock;
        }
        EXPECT_EQ(sounds_at_bar, 1);
    }

    // The pulse goes on from game to game, one step per solved pass, from 51 at the first.
    std::vector<int> steps;
    for (size_t i = 1; i < greens.size(); ++i) {
        if (greens[i] != greens[i - 1]) {
            steps.push_back(greens[i]);
        }
    }
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0], 51);
    for (size_t i = 1; i < steps.size(); ++i) {
        ASSERT_EQ(std::abs(steps[i] - steps[i - 1]), 1) << "pulse step " << i;
    }
    EXPECT_EQ(game.level, 3);
    EXPECT_EQ(game.solved, 1);
}

}  // namespace
