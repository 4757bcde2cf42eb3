// Paints the tiles of all three levels and the small solved boards built from them.
#include "tiles.h"

#include "draw/sheet_layout.h"
#include "look.h"
#include "text_mask.h"

#include <algorithm>
#include <string>

static face_style face_of_level(int level) {
    return level == 1   ? face_style{4.5f, 5.0f}
           : level == 2 ? face_style{3.5f, 4.0f}
                        : face_style{3.0f, 3.2f};
}

void paint_level_face(raster &r, int level, int x, int y) {
    paint_face(r, x, y, sheet_layout::tiles(level).tile_size, face_of_level(level));
}

// A number cut cleanly into ivory: dark body, a light edge below-right where the cut catches
// the light.
static void stamp_tile_number(raster &r, const text_mask &mask, int pen_x, int baseline) {
    stamp_text(r, mask, pen_x + 1, baseline + 1, {255, 255, 252}, 0.9f);
    stamp_text(r, mask, pen_x, baseline, palette::numeral);
}

void paint_glyph_strip(raster &r, int level, const font_files &fonts) {
    const auto t = sheet_layout::tiles(level);
    const int count = t.grid * t.grid;
    // Level 3's tiles are too narrow for two wide digits, so they take the condensed cut.
    const std::string &font = level == 3 ? fonts.numerals_narrow : fonts.numerals;
    const float em = level == 1 ? 46.0f : level == 2 ? 29.0f : 23.0f;
    for (int v = 1; v <= count; ++v) {
        const int cell_x = t.glyph_w * v, cell_y = t.glyph_y;
        r.copy_from(r, t.face.x + t.glyph_dx, t.face.y + t.glyph_dy, t.glyph_w, t.glyph_h, cell_x,
                    cell_y);
        const text_mask mask = render_text(font, em, std::to_string(v), 4);
        // Centre on the tile, then keep the number and its light edge inside the cell.
        const float centre_x = t.tile_size / 2.0f - t.glyph_dx;
        const float centre_y = t.tile_size / 2.0f - t.glyph_dy;
        int pen_x = centred_pen_x(mask, cell_x + centre_x);
        int baseline = centred_baseline(mask, cell_y + centre_y);
        pen_x = std::clamp(pen_x, cell_x + 1 - mask.left,
                           cell_x + t.glyph_w - 2 - mask.width - mask.left);
        baseline = std::clamp(baseline, cell_y + 1 - mask.top,
                              cell_y + t.glyph_h - 2 - mask.height - mask.top);
        stamp_tile_number(r, mask, pen_x, baseline);
    }
}

void paint_mini_board(raster &r, int x, int y, int size, int grid, const font_files &fonts) {
    // Outline, light frame, then the board's green with the tiles in their solved order.
    const int frame = std::max(3, size / 29);
    r.fill_rect(x, y, size, size, palette::plate_border);
    paint_wood_frame(r, x + 1, y + 1, size - 2, size - 2, frame);
    const int inner = size - 2 - 2 * frame;
    const int ix = x + 1 + frame, iy = y + 1 + frame;
    r.fill_rect(ix, iy, inner, inner, palette::near_board);
    // Gaps as on the real board, a few percent of its width; any spare pixels go to the margin.
    const int gap = std::max(1, static_cast<int>(inner * 0.028f + 0.5f));
    const int tile = (inner - (grid + 1) * gap) / grid;
    const int used = grid * tile + (grid + 1) * gap;
    const int offset = (inner - used) / 2;
    const float em = tile * (grid == 3 ? 0.56f : grid == 4 ? 0.55f : 0.6f);
    const std::string &font = grid == 5 ? fonts.numerals_narrow : fonts.numerals;
    for (int row = 0; row < grid; ++row) {
        for (int col = 0; col < grid; ++col) {
            const int number = row * grid + col + 1;
            if (number == grid * grid) {
                continue;
            }
            const int tx = ix + offset + gap + col * (tile + gap);
            const int ty = iy + offset + gap + row * (tile + gap);
            paint_face(r, tx, ty, tile,
                       {std::max(1.5f, tile / 14.0f), std::max(2.0f, tile / 12.0f)});
            const text_mask mask = render_text(font, em, std::to_string(number), 4);
            stamp_tile_number(r, mask, centred_pen_x(mask, tx + tile / 2.0f),
                              centred_baseline(mask, ty + tile / 2.0f));
        }
    }
}
