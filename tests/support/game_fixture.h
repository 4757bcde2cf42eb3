// Shared set-up for the in-process tests: the game's resources brought up once per process in
// the game folder, and small readers of what the game drew.
#pragma once

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "draw/sheet_layout.h"
#include "game/game_state.h"
#include "scripted_platform.h"

// Brings the library and the game's resources up (once, or again after a whole game shut them
// down), in the game folder, with the scripted platform.
void ensure_game_started();
// Before a test that runs a whole game: in the game folder, nothing started, a fresh scripted
// world and GameState.
void prepare_whole_game();
// Runs the game from nothing, as the player starts it: whatever a test brought up before is shut
// down first, so the game opens the only window, and GameState is as at program start. The
// scripted world (script, hooks, seed) is the test's. Returns the game's exit status.
int run_whole_game();

// A seed under which the first board of a run, at level 1, is dealt with every tile in place.
unsigned seed_dealing_level_1_in_order();

// A fresh state for a test: scripted world reset, GameState as at program start, given level set
// up, board in order with the empty cell last, the frame drawn and the board dealt on the canvas.
void start_fresh_game(int level, bool deal = true);

Rgb pixel_of(ALLEGRO_BITMAP *bitmap, int x, int y);
Rgb canvas_pixel(int x, int y);
Rgb backbuffer_pixel(int x, int y);
bool is_empty_colour(Rgb colour);
bool operator==(const Rgb &a, const Rgb &b);
std::ostream &operator<<(std::ostream &out, const Rgb &colour);

// The middle of board cell k of the current level, in window pixels.
int cell_centre_x(int k);
int cell_centre_y(int k);

// Saves a bitmap as PNG into the test's output folder, for looking at a failure.
void save_for_inspection(ALLEGRO_BITMAP *bitmap, const char *name);

// A test fixture that starts every test from a fresh game at level 1.
class GameTest : public ::testing::Test {
  protected:
    void SetUp() override { ensure_game_started(); }
};

// A fixture for tests that run whole games with run_whole_game(): a fresh world for each, and the
// hooks dropped afterwards, since they may see the test's locals.
class WholeGameTest : public ::testing::Test {
  protected:
    void SetUp() override { prepare_whole_game(); }
    void TearDown() override { scripted::reset(); }
};

// A copy of every pixel of a bitmap at one moment, for comparing whole pictures cheaply.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // four bytes a pixel, rows from the top

    Rgb at(int x, int y) const;
    int alpha(int x, int y) const;
    // True when row y here and row other_y of `other` hold the same colours from x_from to x_to.
    bool same_row(int y, const Picture &other, int other_y, int x_from, int x_to) const;
};
Picture take_picture(ALLEGRO_BITMAP *bitmap);

// A new video bitmap holding an exact copy (alpha included) of the region (x, y, w, h) of a
// bitmap; the caller destroys it. The drawing target is left as it was.
ALLEGRO_BITMAP *copy_of_region(ALLEGRO_BITMAP *bitmap, int x, int y, int w, int h);
// Draws the sheet region (sx, sy, w, h) at (x, y) onto a bitmap with the game's blending, as the
// game draws it onto the canvas; the drawing target is left as it was.
void draw_sheet_region_on(ALLEGRO_BITMAP *bitmap, int sx, int sy, int w, int h, int x, int y);
// The number of pixels (red, green, blue or alpha) that differ between the w x h region at
// (ax, ay) of a and the one at (bx, by) of b; a and b may be the same bitmap, and either may be
// the back buffer, whatever the drawing target.
int differing_pixels(ALLEGRO_BITMAP *a, int ax, int ay, ALLEGRO_BITMAP *b, int bx, int by, int w,
                     int h);

// The tile numbered `number` at the current level as the deal draws it from the sheet: the blank
// face, then the glyph, over `under` (what shows through the face where it is transparent).
Picture tile_picture(int number, Rgb under);
// The move counter's panel, (22, 221) to (125, 248) of the canvas, as the redraw after a click
// leaves it for `count`: the panel from the sheet, the shadow, the face in its playing colour.
Picture counter_picture(int count);
// Pixels of the counter panel on the canvas that differ from counter_picture(count).
int counter_differences(int count);
// The largest difference of a colour component between the w x h region at (ax, ay) of a and the
// one at (bx, by) of b, over the pixels that are opaque in b.
int largest_difference(const Picture &a, int ax, int ay, const Picture &b, int bx, int by, int w,
                       int h);

// A fixture for tests that compare scenes: the game's resources up, and the bitmaps a test makes
// with keep() freed when it ends.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override { ensure_game_started(); }
    void TearDown() override;
    ALLEGRO_BITMAP *keep(ALLEGRO_BITMAP *bitmap);
    ALLEGRO_BITMAP *copy_of_canvas();

  private:
    std::vector<ALLEGRO_BITMAP *> made_;
};
