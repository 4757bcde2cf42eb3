// The info panel: its opening and closing frames, the hold while a button is down, and that it
// leaves the game as it found it.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "design_places.h"
#include "game_fixture.h"
#include "scenes/info_screen.h"
#include "screen/resources.h"
#include "screen/targets.h"

namespace {

constexpr int OPENING_FRAMES = 124;
constexpr int CLOSING_FRAMES = 62;

// Window row y of a frame shows panel row y - 56 inside the open band, the canvas elsewhere.
struct Band {
    int top, bottom;  // window rows, inclusive; empty when bottom < top
};

Band open_band(int frame) {
    if (frame < OPENING_FRAMES) {
        return {180 - frame, 179 + frame};
    }
    const int i = frame - OPENING_FRAMES;
    return {2 * i + 60, 299 - 2 * i};
}

// Some platforms keep nothing of a frame after the flip: the next frame must be drawn whole.
void forget_back_buffer() {
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    al_set_target_bitmap(al_get_backbuffer(display));
    al_clear_to_color(al_map_rgb(255, 0, 255));
    al_set_target_bitmap(target);
}

class InfoScreen : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        flips_at_reads.clear();
        start_fresh_game(2);
        // A move and a pointer on the info button, as in the pass that opens the panel.
        game.move_count = 7;
        game.hover = TARGET_INFO;
        game.pointer_x = 70;
        game.pointer_y = 295;
        game.pointer_buttons = 1;
        game.mouse.x = 70;
        game.mouse.y = 295;
        game.mouse.buttons = 1;
        scripted::on_mouse_read([this] { flips_at_reads.push_back(scripted::flips()); });
    }
    std::vector<int> flips_at_reads;
};

TEST_F(InfoScreen, EachFrameIsTheCanvasWithTheOpenBandOfThePanel) {
    // The panel drawn on since it was last composed is composed afresh: nothing of what was
    // drawn on it may remain.
    scripted::mouse(70, 295, 0);
    show_info();
    scripted::reset();
    game.mouse.buttons = 1;
    scripted::mouse(70, 295, 0);
    target_info_panel();
    al_clear_to_color(al_map_rgb(255, 0, 255));
    const Picture scene = take_picture(canvas);
    forget_back_buffer();
    std::vector<Picture> frames;
    scripted::on_flip([&] {
        frames.push_back(take_picture(al_get_backbuffer(display)));
        forget_back_buffer();
    });

    show_info();

    ASSERT_EQ(frames.size(), static_cast<size_t>(OPENING_FRAMES + CLOSING_FRAMES));
    std::vector<double> rests(OPENING_FRAMES, 0.001);
    rests.insert(rests.end(), CLOSING_FRAMES, 0.004);
    EXPECT_EQ(scripted::rests(), rests);

    const Picture panel = take_picture(info_panel);
    std::set<int> panel_rows_seen;
    std::vector<int> frames_without_panel;
    for (size_t f = 0; f < frames.size(); ++f) {
        const Band band = open_band(static_cast<int>(f));
        for (int y = 0; y < 360; ++y) {
            const bool open = y >= band.top && y <= band.bottom;
            if (open) {
                panel_rows_seen.insert(y - 56);
            }
            ASSERT_TRUE(open ? frames[f].same_row(y, panel, y - 56, 0, 479)
                             : frames[f].same_row(y, scene, y, 0, 479))
                << "frame " << f << ", window row " << y;
        }
        if (band.bottom < band.top) {
            frames_without_panel.push_back(static_cast<int>(f));
        }
    }
    // Opening frame 0 and closing frames 60 and 61 show no panel; its top row and bottom 13
    // rows never show.
    EXPECT_EQ(frames_without_panel, (std::vector<int>{0, 124 + 60, 124 + 61}));
    EXPECT_EQ(*panel_rows_seen.begin(), 1);
    EXPECT_EQ(*panel_rows_seen.rbegin(), 246);
    EXPECT_EQ(panel_rows_seen.size(), 246u);

    // The panel itself: its ground, the text box, and no trace of what it held before.
    EXPECT_EQ(panel.at(2, 2), (Rgb{22, 44, 22}));
    EXPECT_EQ(panel.at(2, 257), (Rgb{22, 44, 22}));
    EXPECT_EQ(panel.at(240, 93), (Rgb{44, 66, 44}));
    EXPECT_EQ(panel.at(31, 174), (Rgb{44, 66, 44}));
    for (int y = 0; y < panel.height; ++y) {
        for (int x = 0; x < panel.width; ++x) {
            ASSERT_FALSE(panel.at(x, y) == design::MASK) << "at " << x << ", " << y;
        }
    }
}

TEST_F(InfoScreen, BannerIsTheSheetsBannerScaledDown) {
    scripted::mouse(70, 295, 0);
    show_info();

    // Panel pixels whose centres fall well inside an opaque banner texel show that texel.
    const Picture panel = take_picture(info_panel);
    const Picture sheet_picture = take_picture(sheet);
    int checked = 0;
    for (int y = 15; y < 49; ++y) {
        for (int x = 120; x < 361; ++x) {
            const double u = (x + 0.5 - 120) / 0.68, v = (y + 0.5 - 15) / 0.6;
            const double fu = u - static_cast<int>(u), fv = v - static_cast<int>(v);
            const int tx = static_cast<int>(u), ty = 347 + static_cast<int>(v);
            if (fu < 0.05 || fu > 0.95 || fv < 0.05 || fv > 0.95 ||
                sheet_picture.alpha(tx, ty) != 255) {
                continue;
            }
            ++checked;
            ASSERT_EQ(panel.at(x, y), sheet_picture.at(tx, ty)) << "at " << x << ", " << y;
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST_F(InfoScreen, HoldLastsWhileAnyButtonIsDownAndClosesAtOnceOnRelease) {
    struct Case {
        const char *name;
        int buttons_at_entry;
        std::vector<std::pair<int, int>> script;  // (buttons, reads)
        int reads;
    };
    const Case cases[] = {
        {"released before the poll that opened it", 0, {}, 0},
        {"released during the opening", 1, {{0, 1}}, 1},
        {"held", 1, {{1, 40}, {0, 1}}, 41},
        {"held with a second button", 1, {{1, 10}, {3, 20}, {2, 5}, {0, 1}}, 36},
    };
    for (const Case &hold : cases) {
        SCOPED_TRACE(hold.name);
        SetUp();
        game.mouse.buttons = hold.buttons_at_entry;
        for (auto [buttons, reads] : hold.script) {
            scripted::mouse(70, 295, buttons, reads);
        }
        // Whatever follows in the script is for the main loop, never for the info screen.
        scripted::mouse(70, 295, 1, 5);

        show_info();

        EXPECT_EQ(scripted::mouse_reads(), hold.reads);
        // No frame and no rest while the panel is held open.
        EXPECT_EQ(flips_at_reads, std::vector<int>(hold.reads, OPENING_FRAMES));
        EXPECT_EQ(scripted::flips(), OPENING_FRAMES + CLOSING_FRAMES);
        EXPECT_EQ(scripted::rests().size(), static_cast<size_t>(OPENING_FRAMES + CLOSING_FRAMES));
        EXPECT_EQ(game.mouse.buttons, 0);
    }
}

TEST_F(InfoScreen, LeavesTheSceneAndTheGameAsItFoundThem) {
    game.solved = 1;
    game.pulse_green = 90;
    game.pulse_falling = 1;
    scripted::mouse(70, 295, 1, 3);
    scripted::mouse(70, 295, 0);
    const Picture scene = take_picture(canvas);
    const Picture clean = take_picture(backdrop);
    GameState before = game;

    show_info();

    EXPECT_EQ(take_picture(al_get_backbuffer(display)).rgba, scene.rgba)
        << "the window shows the scene again";
    EXPECT_EQ(take_picture(canvas).rgba, scene.rgba);
    EXPECT_EQ(take_picture(backdrop).rgba, clean.rgba);
    EXPECT_EQ(al_get_target_bitmap(), al_get_backbuffer(display));
    GameState after = game;
    after.mouse = before.mouse;
    EXPECT_EQ(std::memcmp(&after, &before, sizeof(GameState)), 0) << "only the mouse changes";
    EXPECT_EQ(game.mouse.buttons, 0);
}

}  // namespace
