// What the window shows when the game draws only what changes: a whole session played twice, once
// with every drawing and every frame done as the routines ask, once quietly, must show the same
// picture after every rest, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/run_game.h"
#include "design_places.h"
#include "game/hint.h"
#include "game_fixture.h"
#include "scenes/progress.h"
#include "scenes/transitions.h"
#include "screen/quiet_drawing.h"
#include "screen/quiet_drawing_as_designed.h"
#include "screen/resources.h"

namespace {

// Over nothing, in the top strip.
using design::Point;
constexpr Point NOTHING{300, 5};

// A fingerprint of the window's picture: every byte of every pixel counts.
std::uint64_t fingerprint_of_window() {
    ALLEGRO_BITMAP *window = al_get_backbuffer(display);
    ALLEGRO_LOCKED_REGION *locked =
        al_lock_bitmap(window, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    if (!locked) {
        ADD_FAILURE() << "cannot read the window";
        return 0;
    }
    const int row_words = al_get_bitmap_width(window) * locked->pixel_size / 8;
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < al_get_bitmap_height(window); ++y) {
        std::uint64_t word;
        const auto *row = static_cast<const unsigned char *>(locked->data) + y * locked->pitch;
        for (int i = 0; i < row_words; ++i) {
            std::memcpy(&word, row + 8 * i, 8);
            h = (h ^ word) * 1099511628211ull;
        }
    }
    al_unlock_bitmap(window);
    return h;
}

// What one run of the session showed.
struct Showing {
    std::vector<std::uint64_t> after_rest;  // the window's picture after each rest
    int frames_sent = 0;
    std::uint64_t at_the_end = 0;
    int status = -1;
};

void hover(Point p, int reads = 3) {
    scripted::mouse(p.x, p.y, 0, reads);
}

void click(Point p) {
    scripted::click(p.x, p.y, 1, 1);
}

void click_solution() {
    for (int cell : solution_moves(game.board, game.grid_size)) {
        scripted::click(cell_centre_x(cell), cell_centre_y(cell), 1, 1);
    }
}

// Hovering every button, a level-1 game solved and its frame pulsing, the info screen held and
// let go, a new game, a level change, a few moves at level 2, the info screen again, Escape. Each
// part is planned when the script before it has run out, in a pass of the game it plays in.
void plan_next_part(int &part) {
    switch (part++) {
        case 0:
            for (Point p :
                 {design::level_point(2), design::NEW_GAME, design::INFO, design::EXIT, NOTHING}) {
                hover(p);
            }
            hover({cell_centre_x(1), cell_centre_y(1)});
            click_solution();
            hover(NOTHING, 400);
            scripted::mouse(design::INFO.x, design::INFO.y, 1, 40);
            hover(design::INFO);
            click(design::NEW_GAME);
            break;
        case 1:
            hover(design::NEW_GAME, 2);
            click(design::level_point(2));
            // Read in the wait after the sweep and in the new game's first passes.
            hover(NOTHING, 5);
            break;
        case 2: {
            const std::vector<int> solution = solution_moves(game.board, game.grid_size);
            for (size_t i = 0; i < solution.size() && i < 4; ++i) {
                scripted::click(cell_centre_x(solution[i]), cell_centre_y(solution[i]), 1, 1);
            }
            hover(design::level_point(2));
            // The info screen again, its panel composed before.
            scripted::mouse(design::INFO.x, design::INFO.y, 1, 3);
            hover(design::INFO);
            hover(NOTHING);
            scripted::InputStep escape;
            escape.x = NOTHING.x;
            escape.y = NOTHING.y;
            escape.escape = true;
            scripted::add(escape);
            break;
        }
        default:
            break;
    }
}

Showing play_session(bool as_designed, double frame_interval) {
    prepare_whole_game();
    draw_as_designed(as_designed);
    scripted::pace_frames(frame_interval);
    scripted::set_seed(11);
    scripted::set_escape_when_script_ends(false);

    Showing showing;
    std::uint64_t shown = 0;
    int part = 0;
    scripted::on_flip([&] { shown = fingerprint_of_window(); });
    scripted::on_rest([&](double) { showing.after_rest.push_back(shown); });
    scripted::on_mouse_read([&] {
        if (scripted::script_steps_left() == 0) {
            plan_next_part(part);
        }
    });
    showing.status = run_whole_game();
    showing.at_the_end = shown;
    showing.frames_sent = scripted::frames_sent();
    EXPECT_GE(part, 3) << "the session ran to its end";
    draw_as_designed(false);
    return showing;
}

class QuietDrawing : public WholeGameTest, public ::testing::WithParamInterface<double> {};

TEST_P(QuietDrawing, TheWindowShowsWhatDrawingEverythingShows) {
    const Showing designed = play_session(true, GetParam());
    const Showing quiet = play_session(false, GetParam());

    EXPECT_EQ(designed.status, 0);
    EXPECT_EQ(quiet.status, 0);
    ASSERT_EQ(quiet.after_rest.size(), designed.after_rest.size()) << "the same rests";
    size_t first_difference = designed.after_rest.size();
    for (size_t i = 0; i < designed.after_rest.size(); ++i) {
        if (designed.after_rest[i] != quiet.after_rest[i]) {
            first_difference = i;
            break;
        }
    }
    EXPECT_EQ(first_difference, designed.after_rest.size())
        << "the window differs after rest " << first_difference;
    EXPECT_EQ(quiet.at_the_end, designed.at_the_end);
    EXPECT_LT(quiet.frames_sent, designed.frames_sent) << "unchanged scenes are not sent";
}

// Every frame shown at once, and frames paced to a 60 Hz screen as on a real desktop, where a
// frame held back is drawn only when it falls due.
INSTANTIATE_TEST_SUITE_P(Pacing, QuietDrawing, ::testing::Values(0.0, 1.0 / 60),
                         [](const ::testing::TestParamInfo<double> &info) {
                             return std::string(info.param > 0 ? "PacedTo60Hz" : "EveryFrame");
                         });

class QuietPasses : public SceneTest {
  protected:
    // Passes with the pointer at p; the frames they sent.
    int passes_at(Point p, int passes) {
        const int sent = scripted::frames_sent();
        scripted::mouse(p.x, p.y, 0, passes);
        for (int i = 0; i < passes; ++i) {
            EXPECT_EQ(run_pass(&keyboard_), PassEnd::next_pass);
        }
        return scripted::frames_sent() - sent;
    }
    ALLEGRO_KEYBOARD_STATE keyboard_ = {};
};

TEST_F(QuietPasses, AnIdleBoardSendsNothingAndAHoverLightsItsButtonAtOnce) {
    start_fresh_game(1);
    scripted::set_escape_when_script_ends(false);
    std::swap(game.board[1], game.board[2]);
    passes_at(NOTHING, 2);

    const unsigned long drawn = picture_revision();
    EXPECT_EQ(passes_at(NOTHING, 50), 0);
    EXPECT_EQ(picture_revision(), drawn) << "nothing drawn on an idle board";

    // The pointer reaches the button in one pass and the next shows it lit: the lit info button
    // stands at (19, 280) on the window and at (597, 61) on the sheet.
    EXPECT_EQ(passes_at(design::INFO, 2), 1);
    EXPECT_EQ(backbuffer_pixel(30, 295), pixel_of(sheet, 597 + 11, 61 + 15));
    EXPECT_EQ(passes_at(design::INFO, 50), 0) << "resting on a lit button";
    EXPECT_EQ(passes_at(NOTHING, 2), 1);
    EXPECT_EQ(backbuffer_pixel(30, 295), pixel_of(backdrop, 30, 295));
}

TEST_F(QuietPasses, ThePulseStepsInEveryPassOfASolvedBoard) {
    start_fresh_game(1);
    scripted::set_escape_when_script_ends(false);
    game.solved = 1;
    game.pulse_green = 120;
    EXPECT_EQ(passes_at(NOTHING, 30), 30);
    EXPECT_EQ(game.pulse_green, 150);
    // A pass shows the canvas before its pulse step, so the window is one step behind.
    EXPECT_EQ(backbuffer_pixel(60, 108).g, 149);
}

TEST_F(QuietPasses, TheBarIsDrawnAgainOverTheSweepsLineWithTheSameCount) {
    start_fresh_game(1);
    std::swap(game.board[1], game.board[2]);
    update_progress();
    const Rgb fill = canvas_pixel(300, 8);
    new_game_sweep();
    ASSERT_FALSE(canvas_pixel(300, 8) == fill) << "the sweep's line lies over the bar";

    update_progress();
    EXPECT_EQ(game.tiles_in_place, 6);
    EXPECT_EQ(canvas_pixel(300, 8), fill);
    EXPECT_EQ(backbuffer_pixel(300, 8), fill);
}

}  // namespace
