// Title, fades and the new-game sweep: their frames, pacing and tints, and what they leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include <allegro5/allegro_primitives.h>

#include "design_places.h"
#include "game_fixture.h"
#include "scenes/deal.h"
#include "scenes/tile_moves.h"
#include "scenes/transitions.h"
#include "screen/resources.h"
#include "screen/targets.h"

namespace {

// The board of the level in play, as the game is meant to lay it out.
const design::Tiles &LevelTiles() {
    return design::TILES[game.level];
}

class Transitions : public GameTest {
  protected:
    // Keeps a picture of the back buffer at the chosen flips (counted from 0).
    void watch_flips(std::initializer_list<int> chosen) {
        shown.clear();
        std::vector<int> wanted(chosen);
        scripted::on_flip([this, wanted] {
            if (std::find(wanted.begin(), wanted.end(), scripted::flips()) != wanted.end()) {
                shown[scripted::flips()] = take_picture(al_get_backbuffer(display));
            }
        });
    }
    std::map<int, Picture> shown;
};

// Every pixel of `frame` is the same pixel of `source` scaled by c/255. Renderers may round a
// blended component either way, by `tolerance` at most; full components become exactly c.
void expect_tinted(const Picture &frame, const Picture &source, int c, int tolerance = 1) {
    int worst = 0, worst_full = 0;
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const Rgb got = frame.at(x, y);
            const Rgb want = source.at(x, y);
            for (auto [g, w] : {std::pair{got.r, want.r}, {got.g, want.g}, {got.b, want.b}}) {
                const int off = static_cast<int>(std::abs(g - std::lround(w * c / 255.0)));
                (w == 255 ? worst_full : worst) = std::max(w == 255 ? worst_full : worst, off);
            }
        }
    }
    EXPECT_LE(worst, tolerance) << "frame is not the canvas at " << c << "/255";
    EXPECT_EQ(worst_full, 0) << "full components are not exactly " << c;
}

// The sheet region (sx, sy, w, h) scaled by (scale_x, scale_y) with its corner at (dx, dy): every
// pixel whose centre falls well inside an opaque texel of the region shows that texel.
void expect_stretched(const Picture &drawn, const Picture &sheet_picture, int sx, int sy, int w,
                      int h, int dx, int dy, double scale_x, double scale_y,
                      bool (*skip)(int x, int y) = nullptr) {
    int checked = 0;
    for (int y = dy; y < dy + h * scale_y && y < drawn.height; ++y) {
        for (int x = dx; x < dx + w * scale_x && x < drawn.width; ++x) {
            const double u = (x + 0.5 - dx) / scale_x;
            const double v = (y + 0.5 - dy) / scale_y;
            const double fu = u - std::floor(u), fv = v - std::floor(v);
            const int tx = sx + static_cast<int>(u), ty = sy + static_cast<int>(v);
            if (fu < 0.05 || fu > 0.95 || fv < 0.05 || fv > 0.95 || u >= w || v >= h ||
                sheet_picture.alpha(tx, ty) != 255 || (skip && skip(x, y))) {
                continue;
            }
            ++checked;
            ASSERT_EQ(drawn.at(x, y), sheet_picture.at(tx, ty)) << "at " << x << ", " << y;
        }
    }
    EXPECT_GT(checked, w * h / 4) << "too few opaque texels to judge the picture";
}

bool under_banner(int x, int y) {
    return x >= 62 && x < 62 + 355 && y >= 130 && y < 130 + 58;
}

TEST_F(Transitions, FadesRunFromTheirFirstToTheirLastTintOverTheWholeBackBuffer) {
    struct Case {
        const char *name;
        void (*fade)();
        int first, second, last;
    };
    const Case cases[] = {{"fade_in", fade_in, 0, 1, 249}, {"fade_out", fade_out, 255, 254, 6}};
    for (const Case &fade : cases) {
        SCOPED_TRACE(fade.name);
        start_fresh_game(2);
        // White shows the tint exactly, where other colours may be rounded either way.
        target_canvas();
        al_draw_filled_rectangle(0, 350, 480, 360, al_map_rgb(255, 255, 255));
        const Picture scene = take_picture(canvas);
        target_backbuffer();
        // Whatever the back buffer held must not show through any frame.
        al_clear_to_color(al_map_rgb(255, 255, 255));
        watch_flips({0, 1, 249});

        fade.fade();

        EXPECT_EQ(scripted::flips(), 250);
        EXPECT_EQ(scripted::rests(), std::vector<double>(250, 0.002));
        expect_tinted(shown[0], scene, fade.first);
        expect_tinted(shown[1], scene, fade.second);
        expect_tinted(shown[249], scene, fade.last);
        EXPECT_EQ(take_picture(canvas).rgba, scene.rgba) << "a fade never changes the canvas";
        EXPECT_EQ(al_get_target_bitmap(), al_get_backbuffer(display));
    }
}

TEST_F(Transitions, TitleStretchesTheCropUnderTheBannerAndIsSeenFullOnlyOnce) {
    start_fresh_game(1, false);
    watch_flips({249, 250, 251, 499});

    show_title();

    std::vector<double> rests(250, 0.002);
    rests.push_back(1.0);
    rests.insert(rests.end(), 250, 0.002);
    EXPECT_EQ(scripted::rests(), rests);
    EXPECT_EQ(scripted::flips(), 500);
    const Picture title = take_picture(canvas);
    const Picture sheet_picture = take_picture(sheet);
    expect_stretched(title, sheet_picture, 373, 363, 73, 73, 0, 0, 6.57, 4.93, under_banner);
    expect_stretched(title, sheet_picture, 0, 347, 355, 58, 62, 130, 1, 1);
    // The fade-in ends at 249/255, the fade-out starts at full brightness and ends at 6/255.
    expect_tinted(shown[249], title, 249);
    expect_tinted(shown[250], title, 255, 0);
    expect_tinted(shown[251], title, 254);
    expect_tinted(shown[499], title, 6);
    EXPECT_EQ(al_get_target_bitmap(), al_get_backbuffer(display));
}

// The canvas after sweep frame f (from 0), against the canvas before the sweep: the board block
// (columns 150 to 462, rows 28 to 341) stands f + 1 rows lower with row 28 repeated above it, the
// dark line covers rows 7 and 8 from x 450 - f (at most 250 pixels) to 449, and nothing else
// has changed.
void expect_sweep_frame(const Picture &got, const Picture &before, int f) {
    const int moved = f + 1;
    const int line_from = 450 - std::min(f, 250);
    for (int y = 0; y < 360; ++y) {
        for (int x = 0; x < 480; ++x) {
            Rgb want = before.at(x, y);
            if (y >= 7 && y <= 8 && x >= line_from && x <= 449) {
                want = {0, 33, 0};
            } else if (x >= 150 && x <= 462 && y >= 28 && y <= 341) {
                want = before.at(x, std::max(28, y - moved));
            }
            ASSERT_EQ(got.at(x, y), want) << "frame " << f << " at " << x << ", " << y;
        }
    }
}

TEST_F(Transitions, SweepMovesTheBoardDownARowPerFrameUnderAGrowingLine) {
    start_fresh_game(3);
    // Marks on the block's edges, inside (blue) and just outside (red): the background alone is
    // too even there to show a pixel moved that should stay, or kept that should move.
    target_canvas();
    const ALLEGRO_COLOR inside = al_map_rgb(0, 0, 255), outside = al_map_rgb(255, 0, 0);
    al_draw_filled_rectangle(149, 60, 150, 90, outside);
    al_draw_filled_rectangle(150, 60, 151, 90, inside);
    al_draw_filled_rectangle(462, 60, 463, 90, inside);
    al_draw_filled_rectangle(463, 60, 464, 90, outside);
    al_draw_filled_rectangle(300, 27, 320, 28, outside);
    al_draw_filled_rectangle(300, 341, 320, 342, inside);
    const Picture before = take_picture(canvas);
    std::map<int, Picture> canvas_at;
    int stops_before_last_flip = -1;
    scripted::on_flip([&] {
        const int f = scripted::flips();
        // Frame 0 draws a line of no length, frame 250 the whole line, later frames none.
        if (f == 0 || f == 1 || f == 99 || f == 250 || f == 251) {
            canvas_at[f] = take_picture(canvas);
        }
        if (f == 314) {
            stops_before_last_flip = scripted::stops();
        }
    });

    new_game_sweep();

    EXPECT_EQ(scripted::flips(), 315);
    EXPECT_EQ(scripted::rests(), std::vector<double>(315, 0.001));
    ASSERT_EQ(scripted::sounds().size(), 1u);
    EXPECT_EQ(scripted::sounds()[0].sample, sound_sweep);
    EXPECT_EQ(scripted::sounds()[0].gain, 1.0f);
    EXPECT_EQ(scripted::sounds()[0].speed, 0.6f);
    EXPECT_EQ(scripted::sounds()[0].at, 0.0);
    EXPECT_EQ(stops_before_last_flip, 0);
    EXPECT_EQ(scripted::stops(), 1) << "every sample is stopped once the sweep ends";
    for (auto &[f, picture] : canvas_at) {
        expect_sweep_frame(picture, before, f);
    }
    // At the end every row of the block repeats row 28.
    expect_sweep_frame(take_picture(canvas), before, 314);
    EXPECT_EQ(al_get_target_bitmap(), al_get_backbuffer(display));
}

TEST_F(Transitions, NewGameAfterTheSweepDealsOntoTheEmptyColour) {
    // The largest board first, so every cell of the smaller one was covered by a tile.
    start_fresh_game(3);
    new_game_sweep();
    game.level = 1;
    setup_level();
    for (int k = 1; k < 9; ++k) {
        game.board[k] = k;
    }
    game.board[9] = 0;
    deal_board();

    const Picture dealt = take_picture(canvas);
    for (int y = LevelTiles().cell_y(9); y < LevelTiles().cell_y(9) + LevelTiles().size; ++y) {
        for (int x = LevelTiles().cell_x(9); x < LevelTiles().cell_x(9) + LevelTiles().size; ++x) {
            ASSERT_TRUE(is_empty_colour(dealt.at(x, y))) << "at " << x << ", " << y;
        }
    }
    // Tile 8, left of the empty cell, slides into it; tile 5 has no empty neighbour.
    for (int k : {5, 8}) {
        game.hover = k;
        game.pointer_buttons = 1;
        game.mouse.buttons = 0;
        try_move_tile();
    }
    EXPECT_EQ(game.board[9], 8);
    EXPECT_EQ(game.board[8], 0);
    EXPECT_EQ(game.board[5], 5);
    EXPECT_EQ(game.move_count, 1);
}

}  // namespace
