// A screen whose presents are costly: the same session played on free presents and on presents
// five refreshes long must show the same canvas after every animation, play the same sounds and
// rest the same rests, and each animation must end at its designed time, give or take a present.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "design_places.h"
#include "game/hint.h"
#include "game_fixture.h"
#include "screen/quiet_drawing.h"
#include "screen/resources.h"

namespace {

constexpr double REFRESH = 1.0 / 60;

std::uint64_t fingerprint_of(ALLEGRO_BITMAP *bitmap) {
    const Picture picture = take_picture(bitmap);
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char byte : picture.rgba) {
        h = (h ^ byte) * 1099511628211ull;
    }
    return h;
}

// What the session did between two mouse reads: an animation, or a pass of the main loop.
struct Stretch {
    double rests = 0.0;  // the designed time
    double took = 0.0;   // on the simulated clock
    std::uint64_t canvas = 0;
};

struct Session {
    std::vector<Stretch> stretches;
    std::vector<double> rests;
    std::vector<int> sounds;  // each sample by the order it was first heard in
    std::uint64_t window_at_the_end = 0;
    int flips = 0;
    int status = -1;
};

// A level-1 game solved click by click (slides, the bar, the completion), a new game (the sweep
// and the deal), level 2 (the level change), Escape; each part planned once the one before ran.
void plan_next_part(int &part) {
    switch (part++) {
        case 0:
            for (int cell : solution_moves(game.board, game.grid_size)) {
                scripted::click(cell_centre_x(cell), cell_centre_y(cell), 1, 1);
            }
            break;
        case 1:
            scripted::click(design::NEW_GAME.x, design::NEW_GAME.y, 1, 3);
            break;
        case 2:
            scripted::click(design::level_point(2).x, design::level_point(2).y, 1, 3);
            break;
        case 3: {
            scripted::InputStep escape;
            escape.escape = true;
            scripted::add(escape);
            break;
        }
        default:
            break;
    }
}

Session play_session(double present_cost) {
    prepare_whole_game();
    scripted::pace_frames(REFRESH);
    scripted::presents_cost(present_cost);
    scripted::set_seed(5);
    scripted::set_escape_when_script_ends(false);

    Session session;
    Stretch stretch;
    double since = 0.0;
    int part = 0;
    std::uint64_t shown = 0;
    scripted::on_flip([&] { shown = fingerprint_of(al_get_backbuffer(display)); });
    scripted::on_rest([&](double seconds) { stretch.rests += seconds; });
    scripted::on_mouse_read([&] {
        stretch.took = scripted::clock() - since;
        // Steps owed to the canvas are drawn first: a frame skipped leaves them owed.
        settle_canvas();
        stretch.canvas = fingerprint_of(canvas);
        session.stretches.push_back(stretch);
        stretch = Stretch{};
        since = scripted::clock();
        if (scripted::script_steps_left() == 0) {
            plan_next_part(part);
        }
    });
    session.status = run_whole_game();
    EXPECT_GE(part, 4) << "the session ran to its end";
    session.rests = scripted::rests();
    std::vector<const ALLEGRO_SAMPLE *> heard;
    for (const scripted::SoundCall &sound : scripted::sounds()) {
        const auto found = std::find(heard.begin(), heard.end(), sound.sample);
        session.sounds.push_back(static_cast<int>(found - heard.begin()));
        if (found == heard.end()) {
            heard.push_back(sound.sample);
        }
    }
    session.window_at_the_end = shown;
    session.flips = scripted::flips();
    return session;
}

class CostlyPresents : public WholeGameTest {};

TEST_F(CostlyPresents, AnimationsKeepTheirTimeAndTheCanvasTakesEveryStep) {
    const double cost = 5 * REFRESH;
    const Session free = play_session(0.0);
    const Session costly = play_session(cost);

    EXPECT_EQ(free.status, 0);
    EXPECT_EQ(costly.status, 0);
    EXPECT_EQ(costly.rests, free.rests);
    EXPECT_EQ(costly.sounds, free.sounds);
    EXPECT_EQ(costly.window_at_the_end, free.window_at_the_end) << "the last frame is shown";
    EXPECT_LT(costly.flips, free.flips) << "frames that would make an animation late are skipped";
    ASSERT_EQ(costly.stretches.size(), free.stretches.size());
    int animations = 0;
    for (size_t i = 0; i < free.stretches.size(); ++i) {
        const Stretch &f = free.stretches[i], &c = costly.stretches[i];
        EXPECT_EQ(c.canvas, f.canvas) << "the canvas after stretch " << i;
        EXPECT_NEAR(c.rests, f.rests, 1e-9);
        if (f.rests < 0.05) {
            continue;  // a pass of the main loop, or a move's few steps
        }
        ++animations;
        // Never sooner than designed. Later by a few presents at most, where presents are not paid
        // back: frames asked before a stretch's first rest or after its last one (a counter, a
        // frame drawn whole), one begun just before the end, the last frame. Shown on every step,
        // as frames once were, the title alone would run seconds late.
        EXPECT_GE(c.took, c.rests - 1e-9) << "stretch " << i;
        EXPECT_LE(c.took, c.rests + 5 * cost + 1e-9) << "stretch " << i;
    }
    EXPECT_GT(animations, 5);
}

}  // namespace
