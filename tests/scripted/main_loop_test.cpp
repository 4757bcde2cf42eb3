// The main loop: the order of the start sequence, of a game and of a pass, and the way out.
#include <gtest/gtest.h>

#include <allegro5/allegro_primitives.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/run_game.h"
#include "app/startup.h"
#include "design_places.h"
#include "game_fixture.h"
#include "screen/resources.h"

namespace {

// Flips of the opening: the title's two fades and the fade-in of the frame.
constexpr int OPENING_FLIPS = 250 * 3;
constexpr int FADE_FLIPS = 250;

class MainLoop : public WholeGameTest {};

// Escape held from the start: the title, the frame's fade-in and one deal, then the way out.
TEST_F(MainLoop, EscapeHeldFromTheStartShowsTheOpeningDealsOneBoardThenFadesOut) {
    scripted::set_escape_before_first_read(true);
    std::vector<double> rests;
    scripted::on_rest([&](double r) { rests.push_back(r); });

    EXPECT_EQ(run_whole_game(), 0);

    // Title: 250 fade-in rests, one second, 250 fade-out rests; then the frame's fade-in.
    ASSERT_GE(rests.size(), 752u + 8u);
    EXPECT_DOUBLE_EQ(rests[249], 0.002);
    EXPECT_DOUBLE_EQ(rests[250], 1.0);
    EXPECT_DOUBLE_EQ(rests[750], 0.002);
    EXPECT_DOUBLE_EQ(rests[751], static_cast<double>(0.08f)) << "the first deal follows";
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.cell_count, 9);
    EXPECT_EQ(game.board[9], 0);
    // The keyboard is read once before the deal and the loop stops before the first pass.
    EXPECT_EQ(scripted::keyboard_reads(), 1);
    EXPECT_EQ(scripted::mouse_reads(), 0);
    // The fade-out's first frame, at full brightness, is the dealt board the window shows already.
    EXPECT_EQ(scripted::flips(), OPENING_FLIPS + 8 + FADE_FLIPS - 1);
    EXPECT_EQ(display, nullptr) << "resources are released on the way out";
}

// Escape and the window's close button are both acted on at the start of the pass after the
// read that saw them: no further poll, then the fade-out, then status 0.
TEST_F(MainLoop, EscapeAndTheCloseButtonQuitAtTheNextPass) {
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "close button" : "Escape");
        prepare_whole_game();
        scripted::set_escape_when_script_ends(false);
        scripted::mouse(300, 200, 0, 3);
        scripted::InputStep quit;
        quit.x = 300;
        quit.y = 200;
        quit.escape = !close;
        quit.close = close;
        scripted::add(quit);
        scripted::mouse(300, 200, 0, 50);

        EXPECT_EQ(run_whole_game(), 0);

        // Passes 1 to 3 see nothing, pass 4 reads the request, pass 5 only tests it and leaves.
        EXPECT_EQ(scripted::mouse_reads(), 4);
        EXPECT_EQ(scripted::keyboard_reads(), 1 + 4);
        // Pass 4 ends with its rest; then comes the fade-out and nothing else.
        std::vector<double> way_out(1, 0.001);
        way_out.insert(way_out.end(), FADE_FLIPS, 0.002);
        const std::vector<double> &rests = scripted::rests();
        ASSERT_GE(rests.size(), way_out.size());
        EXPECT_EQ(std::vector<double>(rests.end() - way_out.size(), rests.end()), way_out);
        EXPECT_EQ(display, nullptr);
    }
}

// One window at a time: starting the game while it runs would open a second window and orphan
// the first, so the start refuses loudly instead.
TEST(StartUpDeathTest, ASecondStartWhileTheGameRunsIsRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ensure_game_started();
    EXPECT_DEATH(init_game(), "started already");
}

// Quitting from the Solved state, by Escape or by the exit button, fades the solved scene out on
// screen as quitting in play does: the last pass leaves the canvas as the drawing target (the
// pulse draws there), yet the fade must draw onto the window.
TEST_F(MainLoop, QuittingWhenSolvedFadesTheSolvedSceneOut) {
    const unsigned seed = seed_dealing_level_1_in_order();
    for (const bool exit_button : {false, true}) {
        SCOPED_TRACE(exit_button ? "exit button" : "Escape");
        prepare_whole_game();
        scripted::set_seed(seed);
        scripted::set_escape_when_script_ends(false);
        // The board is dealt in order: the first pass completes it, the next ones are Solved.
        scripted::mouse(300, 200, 0, 4);
        if (exit_button) {
            scripted::click(design::EXIT.x, design::EXIT.y, 1, 50);
        } else {
            scripted::InputStep escape;
            escape.x = 300;
            escape.y = 200;
            escape.escape = true;
            scripted::add(escape);
            scripted::mouse(300, 200, 0, 50);
        }
        bool fade_rest = false;
        int fade_frames = 0, first_frame_off = -1;
        Rgb last_frame_bar{0, 0, 0};
        Rgb bar_on_canvas{0, 0, 0};
        scripted::on_rest(
            [&](double seconds) { fade_rest = game.solved == 1 && seconds == 0.002; });
        scripted::on_flip([&] {
            if (!fade_rest) {
                return;
            }
            fade_rest = false;
            if (fade_frames++ == 0) {
                first_frame_off =
                    differing_pixels(al_get_backbuffer(display), 0, 0, canvas, 0, 0, 480, 360);
                bar_on_canvas = canvas_pixel(300, 8);
            }
            last_frame_bar = backbuffer_pixel(300, 8);
        });

        EXPECT_EQ(run_whole_game(), 0);

        EXPECT_EQ(game.solved, 1);
        EXPECT_EQ(fade_frames, FADE_FLIPS);
        EXPECT_EQ(first_frame_off, 0) << "the first frame shows the solved scene in full";
        EXPECT_EQ(bar_on_canvas, design::COMPLETE) << "the complete bar";
        // The last frame at 6/255: the complete bar's (166, 199, 66) nearly black.
        EXPECT_LE(std::abs(last_frame_bar.r - 166 * 6 / 255), 1);
        EXPECT_LE(std::abs(last_frame_bar.g - 199 * 6 / 255), 1);
        EXPECT_LE(std::abs(last_frame_bar.b - 66 * 6 / 255), 1);
    }
}

// A pass on its own, on a dealt board that is not solved, with the press it is to act on
// already in the mouse record: the pass's poll turns it into its snapshot.
class Pass : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        start_fresh_game(1);
        std::swap(game.board[1], game.board[2]);
        keyboard_ = {};
    }
    void press_before_pass(int x, int y) {
        game.mouse.x = x;
        game.mouse.y = y;
        game.mouse.buttons = 1;
    }
    PassEnd run() { return run_pass(&keyboard_); }

    ALLEGRO_KEYBOARD_STATE keyboard_;
};

// Another level's button: the new level's selected digit is on screen before the sweep begins,
// in place of the old level's, and the pass then starts a new game at the new level.
TEST_F(Pass, ALevelChangeShowsTheNewDigitBeforeTheSweep) {
    const Picture sheet_picture = take_picture(sheet);
    press_before_pass(design::level_point(2).x, design::level_point(2).y);
    scripted::mouse(design::level_point(2).x, design::level_point(2).y, 0, 5);
    int flips_before_sweep = 0;
    int new_digit_off = -1, old_digit_off = -1;
    scripted::on_flip([&] {
        for (const scripted::SoundCall &sound : scripted::sounds()) {
            if (sound.sample == sound_sweep) {
                return;
            }
        }
        ++flips_before_sweep;
        const Picture shown = take_picture(al_get_backbuffer(display));
        // Selected digit of level L: sheet (596 + 29(L - 1), 0), shown at (30 + 29(L - 1), 75).
        new_digit_off = largest_difference(shown, 59, 75, sheet_picture, 625, 0, 30, 30);
        // Level 1's place shows the background again, drawn at (0, 13).
        old_digit_off = largest_difference(shown, 30, 75, sheet_picture, 30, 62, 30, 30);
    });

    EXPECT_EQ(run(), PassEnd::game_ends);

    EXPECT_EQ(flips_before_sweep, 1) << "one present before the sweep";
    EXPECT_EQ(new_digit_off, 0);
    EXPECT_EQ(old_digit_off, 0);
    EXPECT_EQ(game.level, 2);
}

// The info screen is a detour inside a pass: once it closes, the pass ends with its rest, reads
// nothing more, and the next pass repaints the window from the canvas.
TEST_F(Pass, AfterTheInfoScreenThePassRestsAndTheNextRepaints) {
    press_before_pass(design::INFO.x, design::INFO.y);
    scripted::mouse(design::INFO.x, design::INFO.y, 0, 1);
    scripted::mouse(300, 200, 0, 3);
    std::vector<std::string> events;
    bool next_pass = false;
    int repaint_off = -1;
    scripted::on_rest([&](double seconds) {
        events.push_back(seconds == 0.004 ? "closing" : std::to_string(seconds).substr(0, 5));
    });
    scripted::on_flip([&] {
        if (next_pass && repaint_off < 0) {
            repaint_off =
                differing_pixels(al_get_backbuffer(display), 0, 0, canvas, 0, 0, 480, 360);
        }
        events.push_back("flip");
    });
    scripted::on_mouse_read([&] { events.push_back("read"); });

    EXPECT_EQ(run(), PassEnd::next_pass);
    ASSERT_GE(events.size(), 3u);
    const std::vector<std::string> end_of_pass(events.end() - 3, events.end());
    EXPECT_EQ(end_of_pass, (std::vector<std::string>{"closing", "flip", "0.001"}));

    // The closing leaves a black band over the middle rows of the window; the canvas has none.
    ALLEGRO_BITMAP *back = al_get_backbuffer(display);
    al_set_target_bitmap(back);
    al_draw_filled_rectangle(0, 170, 480, 190, al_map_rgb(0, 0, 0));
    next_pass = true;
    EXPECT_EQ(run(), PassEnd::next_pass);
    EXPECT_EQ(repaint_off, 0) << "the next pass's first present shows the whole canvas";
}

}  // namespace
