// Lays out the sprite sheet: the background first, then the pieces the game draws over it.
#include "sheet_painter.h"

#include "background.h"
#include "draw/sheet_layout.h"
#include "emblems.h"
#include "look.h"
#include "panel_pieces.h"
#include "tiles.h"

#include <cmath>

using namespace sheet_layout;

static bool rounds_to(const colour &c, const Rgb &rgb) {
    return std::lround(c.r) == rgb.r && std::lround(c.g) == rgb.g && std::lround(c.b) == rgb.b;
}

static bool inside(const Region &area, int x, int y) {
    return x >= area.x && y >= area.y && x < area.x + area.w && y < area.y + area.h;
}

// Only the board may carry the empty colour, or a tile could slide off into the frame; and no
// pixel may be the load-time transparency key.
static void keep_reserved_colours_out(raster &r) {
    const Region board = under(board_flat);
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            colour &c = r.at(x, y).c;
            if (rounds_to(c, EMPTY_COLOUR) && !inside(board, x, y)) {
                c = palette::near_board;
            } else if (rounds_to(c, Rgb{255, 0, 255})) {
                c = {250, 0, 250};
            }
        }
    }
}

raster paint_sheet(const font_files &fonts) {
    raster r(width, height, palette::unused);
    paint_background(r, fonts);

    // The lit and selected pieces are drawn over the background at the same places as their
    // plain forms; outlined alike, they swap in without a seam.
    for (int level = 1; level <= 3; ++level) {
        const Region digit = level_digit(level);
        paint_level_button(r, digit.x, digit.y, level, true, fonts);
    }
    static const char *const names[] = {"łatwy", "średni", "trudny"};
    for (int level = 1; level <= 3; ++level) {
        const Region name = level_name(level);
        paint_name_plate(r, name.x, name.y, names[level - 1], fonts);
    }
    static const char *const labels[] = {"Nowa gra", "O grze", "Koniec"};
    for (int b = 0; b < 3; ++b) {
        const Region lit = lit_button(b);
        paint_menu_button(r, lit.x, lit.y, labels[b], true, fonts);
    }
    for (int level = 1; level <= 3; ++level) {
        const Region p = pattern(level);
        paint_mini_board(r, p.x, p.y, p.w, tiles(level).grid, fonts);
    }
    paint_badge(r, badge.x, badge.y, badge.w, fonts);

    for (int level = 1; level <= 3; ++level) {
        const LevelTiles t = tiles(level);
        paint_level_face(r, level, t.face.x, t.face.y);
        paint_glyph_strip(r, level, fonts);
    }
    paint_banner(r, banner.x, banner.y, banner.w, banner.h, fonts);

    keep_reserved_colours_out(r);
    return r;
}
