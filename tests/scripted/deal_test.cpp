// The deal: steps, rests, ticks and the pattern's fade per level, tiles from the sheet, the empty
// last cell, the last tile's picture on the sheet, and when the backdrop is taken.
#include <gtest/gtest.h>

#include <allegro5/allegro_primitives.h>

#include <cstdlib>
#include <vector>

#include "design_places.h"
#include "game/shuffle.h"
#include "game_fixture.h"
#include "scenes/deal.h"
#include "scenes/frame.h"
#include "screen/resources.h"

namespace {

using namespace design;

struct LevelDeal {
    int level, steps;
    double rest;
    std::vector<int> tints;
};

std::vector<int> multiples(int step, int count) {
    std::vector<int> values;
    for (int k = 1; k <= count; ++k) {
        values.push_back(step * k);
    }
    return values;
}

const LevelDeal LEVEL_DEALS[] = {
    {1, 8, 0.07999999821186066, multiples(20, 8)},
    {2, 15, 0.05999999865889549, multiples(10, 15)},
    {3, 24, 0.03999999910593033, {6,  13, 20,  26,  33,  40,  46,  53,  60,  66,  73,  80,
                                  86, 93, 100, 106, 113, 120, 126, 133, 140, 146, 153, 160}},
};

int channel_red(ALLEGRO_BITMAP *bitmap, int x, int y) {
    return pixel_of(bitmap, x, y).r;
}

// Puts a pixel exactly, with no blending, and leaves the drawing target as it was.
void put_pixel(ALLEGRO_BITMAP *bitmap, int x, int y, ALLEGRO_COLOR colour) {
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    al_set_target_bitmap(bitmap);
    al_put_pixel(x, y, colour);
    al_set_target_bitmap(previous);
}

// One opaque white pixel in the middle of the level's pattern on the sheet, put back afterwards.
// Drawn with tint t over black, it reads back as exactly (t, t, t): the tint of each deal step.
class WhitePatternPixel {
  public:
    explicit WhitePatternPixel(int level) : x_(pattern(level).x + 58), y_(pattern(level).y + 58) {
        saved_ = al_get_pixel(sheet, x_, y_);
        put_pixel(sheet, x_, y_, al_map_rgba(255, 255, 255, 255));
    }
    ~WhitePatternPixel() { put_pixel(sheet, x_, y_, saved_); }
    // Where it lands on the canvas.
    static constexpr int CANVAS_X = PATTERN_SLOT.x + 58;
    static constexpr int CANVAS_Y = PATTERN_SLOT.y + 58;

  private:
    int x_, y_;
    ALLEGRO_COLOR saved_;
};

class Deal : public SceneTest {
  protected:
    // What the region (x, y, w, h) of the canvas must hold after the sheet region (sx, sy) is
    // drawn over the picture `under` at (x, y).
    ALLEGRO_BITMAP *drawn_over(ALLEGRO_BITMAP *below, int x, int y, int w, int h, int sx, int sy) {
        ALLEGRO_BITMAP *expected = keep(copy_of_region(below, x, y, w, h));
        draw_sheet_region_on(expected, sx, sy, w, h, 0, 0);
        return expected;
    }
    // The same for a sheet region drawn at a place of its own size.
    ALLEGRO_BITMAP *drawn_over(ALLEGRO_BITMAP *below, const Place &place, const Place &from) {
        return drawn_over(below, place.x, place.y, place.w, place.h, from.x, from.y);
    }
};

// Each step rests, then ticks, then presents; the pattern takes one tint per step.
TEST_F(Deal, EachLevelDealsItsStepsWithRestTickPresentAndTint) {
    for (const LevelDeal &deal : LEVEL_DEALS) {
        SCOPED_TRACE(testing::Message() << "level " << deal.level);
        start_fresh_game(deal.level, false);
        WhitePatternPixel white(deal.level);
        put_pixel(canvas, WhitePatternPixel::CANVAS_X, WhitePatternPixel::CANVAS_Y,
                  al_map_rgb(0, 0, 0));
        std::vector<int> sounds_at_rests, rests_at_flips, sounds_at_flips, tints;
        scripted::on_rest([&](double) { sounds_at_rests.push_back(scripted::sounds().size()); });
        scripted::on_flip([&] {
            rests_at_flips.push_back(scripted::rests().size());
            sounds_at_flips.push_back(scripted::sounds().size());
            tints.push_back(
                channel_red(canvas, WhitePatternPixel::CANVAS_X, WhitePatternPixel::CANVAS_Y));
            // Black again under the next step's draw, so it shows that step's tint alone.
            put_pixel(canvas, WhitePatternPixel::CANVAS_X, WhitePatternPixel::CANVAS_Y,
                      al_map_rgb(0, 0, 0));
        });

        deal_board();

        EXPECT_EQ(scripted::flips(), deal.steps) << "one present per step, none after";
        EXPECT_EQ(scripted::rests(), std::vector<double>(deal.steps, deal.rest));
        EXPECT_EQ(tints, deal.tints);
        std::vector<int> counts(deal.steps);
        for (int k = 0; k < deal.steps; ++k) {
            counts[k] = k + 1;
        }
        EXPECT_EQ(rests_at_flips, counts);
        EXPECT_EQ(sounds_at_flips, counts) << "each tick comes before its present";
        for (int &count : counts) {
            --count;
        }
        EXPECT_EQ(sounds_at_rests, counts) << "each tick comes after its rest";
        for (const scripted::SoundCall &sound : scripted::sounds()) {
            EXPECT_EQ(sound.sample, sound_slide);
            EXPECT_EQ(sound.gain, 0.7f);
            EXPECT_EQ(sound.speed, 1.5f);
        }
        EXPECT_EQ(al_get_target_bitmap(), al_get_backbuffer(display));
    }
}

// The tiles of a shuffled board come from the sheet (face, then the glyph of the cell's number),
// the last cell keeps the empty colour, and the last tile's picture waits on the sheet.
TEST_F(Deal, TilesComeFromTheSheetAndTheLastCellStaysEmpty) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        start_fresh_game(level, false);
        std::srand(level);
        shuffle_board();
        // Whatever an earlier deal left in the work area is wiped.
        al_set_target_bitmap(sheet);
        al_draw_filled_rectangle(WORK_AREA.x, WORK_AREA.y, WORK_AREA.x + WORK_AREA.w,
                                 WORK_AREA.y + WORK_AREA.h, al_map_rgb(7, 201, 203));
        ALLEGRO_BITMAP *before = copy_of_canvas();

        deal_board();

        const Tiles &tiles = TILES[level];
        const int n = tiles.grid * tiles.grid;
        const int size = tiles.size;
        // Draws number v's tile, face then glyph, at (x, y) of a bitmap.
        const auto draw_tile = [&](ALLEGRO_BITMAP *on, int v, int x, int y) {
            draw_sheet_region_on(on, tiles.face.x, tiles.face.y, size, size, x, y);
            const Place glyph = tiles.glyph(v);
            draw_sheet_region_on(on, glyph.x, glyph.y, glyph.w, glyph.h, x + tiles.glyph_dx,
                                 y + tiles.glyph_dy);
        };
        for (int k = 1; k < n; ++k) {
            const int x = tiles.cell_x(k), y = tiles.cell_y(k);
            ALLEGRO_BITMAP *tile = keep(copy_of_region(before, x, y, size, size));
            draw_tile(tile, game.board[k], 0, 0);
            EXPECT_EQ(differing_pixels(canvas, x, y, tile, 0, 0, size, size), 0)
                << "cell " << k << " with tile " << game.board[k];
        }
        ALLEGRO_BITMAP *empty = keep(al_create_bitmap(size, size));
        al_set_target_bitmap(empty);
        al_clear_to_color(al_map_rgb(EMPTY.r, EMPTY.g, EMPTY.b));
        EXPECT_EQ(
            differing_pixels(canvas, tiles.cell_x(n), tiles.cell_y(n), empty, 0, 0, size, size), 0)
            << "the last cell is never drawn";

        ALLEGRO_BITMAP *last_tile = keep(al_create_bitmap(WORK_AREA.w, WORK_AREA.h));
        al_set_target_bitmap(last_tile);
        al_clear_to_color(al_map_rgb(MASK.r, MASK.g, MASK.b));
        draw_tile(last_tile, n, 0, 0);
        EXPECT_EQ(differing_pixels(sheet, WORK_AREA.x, WORK_AREA.y, last_tile, 0, 0, WORK_AREA.w,
                                   WORK_AREA.h),
                  0)
            << "the face and glyph of number " << n << " over opaque magenta";
    }
}

// The level digit and name and a counter of 0 are drawn over the panel, erasing the old count.
TEST_F(Deal, PanelShowsTheLevelAndACountOfZero) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        start_fresh_game(level, false);
        const Place &counter = COUNTER_SLOT;
        al_set_target_bitmap(canvas);
        al_draw_filled_rectangle(counter.x, counter.y, counter.x + counter.w, counter.y + counter.h,
                                 al_map_rgb(7, 201, 203));
        ALLEGRO_BITMAP *before = copy_of_canvas();

        deal_board();

        const Place button = level_button(level);
        ALLEGRO_BITMAP *digit = drawn_over(before, button, level_digit(level));
        EXPECT_EQ(differing_pixels(canvas, button.x, button.y, digit, 0, 0, button.w, button.h), 0);
        const Place &slot = LEVEL_NAME_SLOT;
        ALLEGRO_BITMAP *name = drawn_over(before, slot, level_name(level));
        EXPECT_EQ(differing_pixels(canvas, slot.x, slot.y, name, 0, 0, slot.w, slot.h), 0);

        int count_colour = 0, shadow_colour = 0, old_count = 0;
        for (int y = counter.y; y < counter.y + counter.h; ++y) {
            for (int x = counter.x; x < counter.x + counter.w; ++x) {
                const Rgb colour = canvas_pixel(x, y);
                count_colour += colour == DEALT_COUNT;
                shadow_colour += colour == COUNT_SHADOW;
                old_count += colour == Rgb{7, 201, 203};
            }
        }
        EXPECT_GT(count_colour, 10);
        EXPECT_GT(shadow_colour, 3) << "the shadow shows one pixel down and two to the right";
        EXPECT_EQ(old_count, 0);
    }
}

// The backdrop is the canvas before the tiles: taken by the first deal and after a level change;
// a game started with the new-game button keeps the old one, lit button and all kept off it.
TEST_F(Deal, BackdropIsTakenBeforeTheTilesExceptAfterANewGameClick) {
    start_fresh_game(1, false);
    al_set_target_bitmap(backdrop);
    al_clear_to_color(al_map_rgb(7, 201, 203));
    ALLEGRO_BITMAP *before = copy_of_canvas();
    deal_board();
    for (const Place &panel : {TOP_PANEL, MENU_PANEL}) {
        EXPECT_EQ(differing_pixels(backdrop, panel.x, panel.y, canvas, panel.x, panel.y, panel.w,
                                   panel.h),
                  0)
            << "panel at y " << panel.y;
    }
    EXPECT_EQ(differing_pixels(backdrop, 0, 221, canvas, 0, 221, 130, 26), 0) << "counter";
    const Place &slot = PATTERN_SLOT;
    EXPECT_EQ(differing_pixels(backdrop, slot.x, slot.y, before, slot.x, slot.y, slot.w, slot.h), 0)
        << "no pattern yet";
    EXPECT_EQ(differing_pixels(backdrop, 140, 13, before, 140, 13, 340, 347), 0) << "no tiles yet";

    // The pointer rested on the new-game button, then clicked it.
    game.hover = TARGET_NEW_GAME;
    draw_highlights();
    ALLEGRO_BITMAP *old_backdrop = keep(copy_of_region(backdrop, 0, 0, 480, 360));
    ASSERT_NE(differing_pixels(backdrop, 0, 247, canvas, 0, 247, 130, 105), 0)
        << "the lit button must differ from the plain one for this test to show anything";
    al_set_target_bitmap(al_get_backbuffer(display));
    al_clear_to_color(al_map_rgb(7, 201, 203));
    int unshown_differences = -1;
    scripted::reset();
    scripted::on_rest([&](double) {
        if (unshown_differences < 0 && scripted::flips() == 0) {
            unshown_differences =
                differing_pixels(al_get_backbuffer(display), 0, 247, canvas, 0, 247, 130, 105);
        }
    });
    setup_level();
    deal_board();
    EXPECT_EQ(differing_pixels(backdrop, 0, 0, old_backdrop, 0, 0, 480, 360), 0);
    EXPECT_EQ(unshown_differences, 0) << "the canvas goes to the back buffer in place of it";

    // A click on the level-2 button.
    game.level = 2;
    game.hover = TARGET_LEVEL_2;
    setup_level();
    deal_board();
    EXPECT_EQ(differing_pixels(backdrop, 0, 0, canvas, 0, 0, 130, 105), 0)
        << "the new level's digit and name";
    EXPECT_NE(differing_pixels(backdrop, 0, 0, old_backdrop, 0, 0, 130, 105), 0);
}

}  // namespace
