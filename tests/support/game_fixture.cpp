// In-process test support: the game folder, the resources, pixel readers.
#include "game_fixture.h"

#include "design_places.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include <unistd.h>

#include "app/run_game.h"
#include "app/startup.h"
#include "draw/sheet_drawing.h"
#include "draw/sheet_layout.h"
#include "game/shuffle.h"
#include "scenes/deal.h"
#include "scenes/frame.h"
#include "screen/resources.h"

namespace {

// Changes into GAME_DIR once per process; the static flag skips later calls, and a failed change
// aborts every test at once, since the game reads its files from the working folder.
void enter_game_folder() {
    static bool in_game_folder = false;
    if (!in_game_folder) {
        // The game reads its files from the working folder, as it does when played.
        if (chdir(GAME_DIR) != 0) {
            std::fprintf(stderr, "cannot enter the game folder %s\n", GAME_DIR);
            std::abort();
        }
        in_game_folder = true;
    }
}

}  // namespace

void ensure_game_started() {
    enter_game_folder();
    // The library and resources come up only while display is null, so repeated calls in one
    // process reuse the same start.
    if (!display) {
        init_game();
    }
}

void prepare_whole_game() {
    enter_game_folder();
    // Anything a test started is shut down so that the whole game opens the only window; the
    // scripted world is reset here, while run_whole_game leaves it for the test's script.
    if (display) {
        shutdown_game();
    }
    scripted::reset();
    game = GameState{};
}

int run_whole_game() {
    enter_game_folder();
    if (display) {
        shutdown_game();
    }
    // Unlike prepare_whole_game, this leaves the scripted world alone, so the script, hooks and
    // seed a test set after preparing reach run_game.
    game = GameState{};
    return run_game();
}

unsigned seed_dealing_level_1_in_order() {
    // Twelve exchanges among eight tiles cancel out about once in twenty thousand seeds.
    const GameState kept = game;
    game = GameState{};
    setup_level();
    unsigned seed = 1;
    for (;; ++seed) {
        std::srand(seed);
        shuffle_board();
        bool in_order = true;
        // Only cells 1 to cell_count - 1 are checked, each for holding its own number.
        for (int k = 1; k < game.cell_count; ++k) {
            in_order = in_order && game.board[k] == k;
        }
        // The search stops at seed 100000000, which is returned whether or not it dealt in order.
        if (in_order || seed == 100000000u) {
            break;
        }
    }
    game = kept;
    return seed;
}

void start_fresh_game(int level, bool deal) {
    ensure_game_started();
    scripted::reset();
    game = GameState{};
    game.level = level;
    setup_level();
    // Tiles 1 to cell_count - 1 go in their own cells and 0 marks the last one empty; at level 1,
    // with its eight tiles, cells 1 to 8 hold 1 to 8 and cell 9 holds 0.
    for (int k = 1; k < game.cell_count; ++k) {
        game.board[k] = k;
    }
    game.board[game.cell_count] = 0;
    draw_frame();
    if (deal) {
        deal_board();
    }
    // The second reset drops the rests, flips and sounds that the frame and the deal recorded, so
    // a test counts only what follows.
    scripted::reset();
}

Rgb pixel_of(ALLEGRO_BITMAP *bitmap, int x, int y) {
    unsigned char r, g, b;
    // Only red, green and blue come back; alpha is not read.
    al_unmap_rgb(al_get_pixel(bitmap, x, y), &r, &g, &b);
    return {r, g, b};
}

Rgb canvas_pixel(int x, int y) {
    return pixel_of(canvas, x, y);
}

Rgb backbuffer_pixel(int x, int y) {
    // Allegro reads the back buffer right only while it is the target.
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    ALLEGRO_BITMAP *back = al_get_backbuffer(display);
    al_set_target_bitmap(back);
    const Rgb colour = pixel_of(back, x, y);
    // The caller's target is put back so that drawing after the read goes where it went before.
    al_set_target_bitmap(previous);
    return colour;
}

bool is_empty_colour(Rgb colour) {
    // An exact match on all three components: a cell drawn a shade off does not count as empty.
    return colour == design::EMPTY;
}

bool operator==(const Rgb &a, const Rgb &b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::ostream &operator<<(std::ostream &out, const Rgb &colour) {
    return out << "(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
}

int cell_centre_x(int k) {
    // The level indexes TILES directly, so game.level must be 1 to 3; at level 1, cell 5 starts at
    // 153 + 1 * 104 = 257 across and 32 + 1 * 104 = 136 down, so its centre is (307, 186).
    const design::Tiles &tiles = design::TILES[game.level];
    return tiles.cell_x(k) + tiles.size / 2;
}

int cell_centre_y(int k) {
    const design::Tiles &tiles = design::TILES[game.level];
    return tiles.cell_y(k) + tiles.size / 2;
}

void save_for_inspection(ALLEGRO_BITMAP *bitmap, const char *name) {
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    // The file is named after the running test and the given name, with "test" in the test's place
    // when no test is running.
    std::string file =
        std::string(TEST_OUTPUT_DIR) + "/" + (test ? test->name() : "test") + "-" + name + ".png";
    al_save_bitmap(file.c_str(), bitmap);
}

Picture take_picture(ALLEGRO_BITMAP *bitmap) {
    Picture picture;
    picture.width = al_get_bitmap_width(bitmap);
    picture.height = al_get_bitmap_height(bitmap);
    // The buffer is sized before the lock, so a failed lock still leaves a full-sized picture of
    // zero bytes.
    picture.rgba.resize(static_cast<size_t>(picture.width) * picture.height * 4);
    // One lock reads the whole bitmap; reading video bitmaps pixel by pixel is very slow.
    ALLEGRO_LOCKED_REGION *locked =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    if (!locked) {
        // A failed lock marks the test failed but lets it go on with that zero picture.
        ADD_FAILURE() << "cannot read the bitmap";
        return picture;
    }
    // ABGR_8888_LE puts each pixel in memory as red, green, blue, alpha, which at() and alpha()
    // rely on; rows are copied one by one because the locked pitch may be wider than a row or
    // negative.
    const size_t row_bytes = static_cast<size_t>(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(&picture.rgba[y * row_bytes],
                    static_cast<const unsigned char *>(locked->data) + y * locked->pitch,
                    row_bytes);
    }
    al_unlock_bitmap(bitmap);
    return picture;
}

Rgb Picture::at(int x, int y) const {
    // No bounds are checked; in a picture 480 wide, (2, 1) starts at byte (480 + 2) * 4 = 1928.
    const unsigned char *p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
}

int Picture::alpha(int x, int y) const {
    return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
}

bool Picture::same_row(int y, const Picture &other, int other_y, int x_from, int x_to) const {
    // x_to is inclusive; when x_from exceeds x_to no pixel is compared and the rows count as the
    // same, and alpha is never compared since at() drops it.
    for (int x = x_from; x <= x_to; ++x) {
        if (!(at(x, y) == other.at(x, other_y))) {
            return false;
        }
    }
    return true;
}

ALLEGRO_BITMAP *copy_of_region(ALLEGRO_BITMAP *bitmap, int x, int y, int w, int h) {
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    ALLEGRO_BITMAP *copy = al_create_bitmap(w, h);
    al_set_target_bitmap(copy);
    // Drawn over full transparency, every pixel lands unchanged.
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_draw_bitmap_region(bitmap, x, y, w, h, 0, 0, 0);
    al_set_target_bitmap(previous);
    return copy;
}

void draw_sheet_region_on(ALLEGRO_BITMAP *bitmap, int sx, int sy, int w, int h, int x, int y) {
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    al_set_target_bitmap(bitmap);
    al_draw_bitmap_region(sheet, sx, sy, w, h, x, y, 0);
    al_set_target_bitmap(previous);
}

int differing_pixels(ALLEGRO_BITMAP *a, int ax, int ay, ALLEGRO_BITMAP *b, int bx, int by, int w,
                     int h) {
    // The back buffer reads back right only while it is the target: with an off-screen bitmap as
    // the target, Allegro hands out that bitmap's pixels in its place.
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    ALLEGRO_BITMAP *back = display ? al_get_backbuffer(display) : nullptr;
    if (back && (a == back || b == back)) {
        al_set_target_bitmap(back);
    }
    // Reading pixels one by one from a locked bitmap is fast; unlocked it costs a lock each.
    al_lock_bitmap(a, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    // The same bitmap is locked only once, because Allegro refuses a second lock of a locked
    // bitmap.
    if (b != a) {
        al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    }
    int differing = 0;
    for (int dy = 0; dy < h; ++dy) {
        for (int dx = 0; dx < w; ++dx) {
            unsigned char p[4], q[4];
            al_unmap_rgba(al_get_pixel(a, ax + dx, ay + dy), &p[0], &p[1], &p[2], &p[3]);
            al_unmap_rgba(al_get_pixel(b, bx + dx, by + dy), &q[0], &q[1], &q[2], &q[3]);
            // A pixel counts once, however many of its four components differ.
            differing += p[0] != q[0] || p[1] != q[1] || p[2] != q[2] || p[3] != q[3];
        }
    }
    if (b != a) {
        al_unlock_bitmap(b);
    }
    al_unlock_bitmap(a);
    // The caller's target comes back even when it was never changed.
    al_set_target_bitmap(previous);
    return differing;
}

Picture tile_picture(int number, Rgb under) {
    const design::Tiles &tiles = design::TILES[game.level];
    const int s = tiles.size;
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    ALLEGRO_BITMAP *scratch = al_create_bitmap(s, s);
    al_set_target_bitmap(scratch);
    // The scratch is filled with `under` first, so that colour shows wherever the face is
    // transparent.
    al_clear_to_color(al_map_rgb(under.r, under.g, under.b));
    al_draw_bitmap_region(sheet, tiles.face.x, tiles.face.y, s, s, 0, 0, 0);
    const design::Place glyph = tiles.glyph(number);
    // At level 1 the glyph for 5 is the sheet's (175, 408, 35, 47), drawn at (31, 25) inside the
    // tile.
    al_draw_bitmap_region(sheet, glyph.x, glyph.y, glyph.w, glyph.h, tiles.glyph_dx, tiles.glyph_dy,
                          0);
    al_set_target_bitmap(previous);
    Picture picture = take_picture(scratch);
    al_destroy_bitmap(scratch);
    return picture;
}

Picture counter_picture(int count) {
    const design::Place &slot = design::COUNTER_SLOT;
    const design::Place &plate = design::COUNTER_PLATE;
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    ALLEGRO_BITMAP *scratch = al_create_bitmap(slot.w, slot.h);
    al_set_target_bitmap(scratch);
    // The plate comes from the sheet at y 208, 13 rows above the slot's 221, matching
    // BACKGROUND_DROP.
    al_draw_bitmap_region(sheet, plate.x, plate.y, plate.w, plate.h, 0, 0, 0);
    // The shadow is centred on x 74 with its top at y 225; the face on 72 with its top at 224.
    al_draw_textf(
        font_large,
        al_map_rgb(design::COUNT_SHADOW.r, design::COUNT_SHADOW.g, design::COUNT_SHADOW.b),
        74 - slot.x, 225 - slot.y, ALLEGRO_ALIGN_CENTRE, " %d", count);
    // Canvas points are moved into the scratch by the slot's corner, so the shadow starts from
    // (52, 4) and the face from (50, 3); the face is drawn second and covers the shadow except
    // where the offset leaves it showing.
    al_draw_textf(
        font_large,
        al_map_rgb(design::PLAYED_COUNT.r, design::PLAYED_COUNT.g, design::PLAYED_COUNT.b),
        72 - slot.x, 224 - slot.y, ALLEGRO_ALIGN_CENTRE, " %d", count);
    al_set_target_bitmap(previous);
    Picture picture = take_picture(scratch);
    al_destroy_bitmap(scratch);
    return picture;
}

int counter_differences(int count) {
    // The whole canvas is read once and the slot is compared at its canvas place within it; alpha
    // is not compared.
    const Picture now = take_picture(canvas);
    const Picture expected = counter_picture(count);
    int differing = 0;
    const design::Place &slot = design::COUNTER_SLOT;
    for (int y = 0; y < slot.h; ++y) {
        for (int x = 0; x < slot.w; ++x) {
            differing += !(now.at(slot.x + x, slot.y + y) == expected.at(x, y));
        }
    }
    return differing;
}

int largest_difference(const Picture &a, int ax, int ay, const Picture &b, int bx, int by, int w,
                       int h) {
    int largest = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Pixels that are not fully opaque in b are skipped, so b may have transparent parts
            // that say nothing; with no opaque pixel at all the result is 0.
            if (b.alpha(bx + x, by + y) != 255) {
                continue;
            }
            const Rgb p = a.at(ax + x, ay + y);
            const Rgb q = b.at(bx + x, by + y);
            // For (10, 20, 30) against (12, 17, 30), the largest component difference is 3.
            largest =
                std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    }
    return largest;
}

void SceneTest::TearDown() {
    scripted::reset();  // hooks may still see the test's locals
    // Each test gets a fresh fixture, so made_ holds only this test's bitmaps, and each is
    // destroyed once here.
    for (ALLEGRO_BITMAP *bitmap : made_) {
        al_destroy_bitmap(bitmap);
    }
}

ALLEGRO_BITMAP *SceneTest::keep(ALLEGRO_BITMAP *bitmap) {
    made_.push_back(bitmap);
    return bitmap;
}

ALLEGRO_BITMAP *SceneTest::copy_of_canvas() {
    // A fixed 480 x 360 region from the canvas origin; the copy lives until TearDown.
    return keep(copy_of_region(canvas, 0, 0, 480, 360));
}
