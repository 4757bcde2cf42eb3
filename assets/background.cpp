// Paints the background the game lays under everything: the board must stay one flat colour,
// because the game finds its empty cell by that colour and sweeps the board with its top row.
#include "background.h"

#include "look.h"
#include "panel_pieces.h"
#include "view/sheet_layout.h"

using namespace sheet_layout;

void paint_background(raster &r, const font_files &fonts) {
    r.fill_rect_shaded(
        background.x, background.y, background.w, background.h,
        [](float x, float y) { return baize_at(static_cast<int>(x), static_cast<int>(y)); });

    const int f = board_frame_width;
    paint_wood_frame(r, board_flat.x - f, board_flat.y - f, board_flat.w + 2 * f,
                     board_flat.h + 2 * f, f);
    r.fill_rect(board_flat.x, board_flat.y, board_flat.w, board_flat.h, palette::board);

    paint_caption(r, 29.0f, level_name_slot.y + 11, "Poziom", 12, fonts);
    paint_name_plate(r, level_name_slot.x, level_name_slot.y, "", fonts);
    paint_divider(r, 14, (level_name_slot.y + level_name_slot.h + level_buttons.y) / 2, 106);
    for (int level = 1; level <= 3; ++level) {
        paint_level_button(r, level_buttons.x + 29 * (level - 1), level_buttons.y, level, false,
                           fonts);
    }
    paint_pattern_slot(r, pattern_slot.x, pattern_slot.y, pattern_slot.w);
    paint_counter_plate(r, counter.x, counter.y, counter.w, counter.h);
    static const char *const labels[] = {"Nowa gra", "O grze", "Koniec"};
    for (int b = 0; b < 3; ++b) {
        paint_menu_button(r, menu_button_x, menu_button_y0 + b * menu_button_pitch, labels[b],
                          false, fonts);
    }
}
