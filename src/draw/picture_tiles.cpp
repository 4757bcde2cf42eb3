// The player's picture on the board: the level's tiles cut from it, numbered or not, and the
// pattern.
#include "draw/picture_tiles.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <string>
#include <utility>

#include "screen/resources.h"

using namespace sheet_layout;

namespace {

SquarePicture board_picture, pattern_picture;
bool numbers_shown = true;

// What the tiles held in picture_tiles were cut for. The bitmap goes with the window, so a
// bitmap missing is a cut missing.
int cut_level = 0;
bool cut_numbers = false;

// The tiles stand in their solved order on the left of the bitmap, the pattern to their right.
constexpr int pattern_x = BOARD_PICTURE_SIDE;

// The numbers are ivory in a dark outline, so that they read on the brightest picture and on the
// darkest alike.
ALLEGRO_COLOR number_face() {
    return al_map_rgb(250, 246, 233);
}
ALLEGRO_COLOR number_outline() {
    return al_map_rgb(30, 52, 34);
}
constexpr int number_inset = 3;

void copy_rgb(const SquarePicture &from, ALLEGRO_LOCKED_REGION *into, int x, int y) {
    for (int row = 0; row < from.side; ++row) {
        unsigned char *out = static_cast<unsigned char *>(into->data) +
                             int64_t(y + row) * into->pitch + int64_t(x) * 4;
        const unsigned char *in = &from.rgb[size_t(row) * from.side * 3];
        for (int column = 0; column < from.side; ++column, out += 4, in += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
        }
    }
}

void draw_number(int number, const Region &tile) {
    const std::string text = std::to_string(number);
    const float x = float(tile.x + number_inset), y = float(tile.y + number_inset - 2);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0) {
                al_draw_text(font_medium, number_outline(), x + dx, y + dy, 0, text.c_str());
            }
        }
    }
    al_draw_text(font_medium, number_face(), x, y, 0, text.c_str());
}

}  // namespace

void keep_picture(SquarePicture board, SquarePicture pattern) {
    board_picture = std::move(board);
    pattern_picture = std::move(pattern);
    cut_level = 0;
}

void forget_picture() {
    board_picture = SquarePicture{};
    pattern_picture = SquarePicture{};
    cut_level = 0;
}

bool playing_a_picture() {
    return board_picture.side == BOARD_PICTURE_SIDE;
}

void show_tile_numbers(bool shown) {
    numbers_shown = shown;
}

bool tile_numbers_shown() {
    return numbers_shown;
}

void cut_picture(int level) {
    if (picture_tiles && cut_level == level && cut_numbers == numbers_shown) {
        return;
    }
    if (!picture_tiles) {
        picture_tiles = al_create_bitmap(pattern_x + pattern_slot.w, BOARD_PICTURE_SIDE);
        if (!picture_tiles) {
            return;
        }
    }
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    al_set_target_bitmap(picture_tiles);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    // The level's own pattern gives the frame; the picture fills what lies inside it.
    al_draw_bitmap_region(sheet, pattern(level).x, pattern(level).y, pattern_slot.w, pattern_slot.h,
                          pattern_x, 0, 0);
    ALLEGRO_LOCKED_REGION *locked =
        al_lock_bitmap(picture_tiles, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
    if (locked) {
        copy_rgb(board_picture, locked, 0, 0);
        copy_rgb(pattern_picture, locked, pattern_x + PATTERN_PICTURE_INSET, PATTERN_PICTURE_INSET);
        al_unlock_bitmap(picture_tiles);
    }
    if (numbers_shown) {
        const int count = tiles(level).grid * tiles(level).grid;
        for (int number = 1; number <= count; ++number) {
            draw_number(number, tile_slice(level, number));
        }
    }
    // The picture, the scaling and the numbers' smoothed edges may each make the empty colour:
    // on a tile it would pass for the empty cell, so every pixel of it moves off.
    locked = al_lock_bitmap_region(picture_tiles, 0, 0, BOARD_PICTURE_SIDE, BOARD_PICTURE_SIDE,
                                   ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
    if (locked) {
        move_off_empty_colour(static_cast<unsigned char *>(locked->data), locked->pitch, 4,
                              BOARD_PICTURE_SIDE, BOARD_PICTURE_SIDE);
        al_unlock_bitmap(picture_tiles);
    }
    al_set_target_bitmap(previous);
    cut_level = level;
    cut_numbers = numbers_shown;
}

void draw_picture_tile(int number, int x, int y) {
    const Region slice = tile_slice(cut_level, number);
    al_draw_bitmap_region(picture_tiles, slice.x, slice.y, slice.w, slice.h, x, y, 0);
}

void draw_picture_tile_onto_sheet(int number, int x, int y) {
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    al_set_target_bitmap(sheet);
    draw_picture_tile(number, x, y);
    al_set_target_bitmap(previous);
}

void draw_tinted_picture_pattern(int x, int y, int t) {
    al_draw_tinted_bitmap_region(picture_tiles, al_map_rgba(t, t, t, t), pattern_x, 0,
                                 pattern_slot.w, pattern_slot.h, x, y, 0);
}
