// Paints the background the game lays under everything: the board must stay one flat colour,
// because the game finds its empty cell by that colour and sweeps the board with its top row.
#include "background.h"

#include "draw/sheet_layout.h"
#include "look.h"
#include "panel_pieces.h"

using namespace sheet_layout;

void paint_background(raster &r, const font_files &fonts) {
    r.fill_rect_shaded(
        background.x, background.y, background.w, background.h,
        [](float x, float y) { return baize_at(static_cast<int>(x), static_cast<int>(y)); });

    const Region board = under(board_flat);
    const int f = board_frame_width;
    paint_wood_frame(r, board.x - f, board.y - f, board.w + 2 * f, board.h + 2 * f, f);
    r.fill_rect(board.x, board.y, board.w, board.h, palette::board);

    const Region name = under(level_name_slot);
    const int buttons_y = under(level_button(1)).y;
    paint_caption(r, 29.0f, name.y + 11, "Poziom", 12, fonts);
    paint_name_plate(r, name.x, name.y, "", fonts);
    paint_divider(r, 14, (name.y + name.h + buttons_y) / 2, 106);
    for (int level = 1; level <= 3; ++level) {
        const Region button = under(level_button(level));
        paint_level_button(r, button.x, button.y, level, false, fonts);
    }
    const Region pattern_place = under(pattern_slot);
    paint_pattern_slot(r, pattern_place.x, pattern_place.y, pattern_place.w);
    const Region counter = under(counter_slot);
    paint_counter_plate(r, counter.x, counter.y, counter.w, counter.h);
    static const char *const labels[] = {"Nowa gra", "O grze", "Koniec"};
    for (int b = 0; b < 3; ++b) {
        const Region button = under(menu_button(b));
        paint_menu_button(r, button.x, button.y, labels[b], false, fonts);
    }
}
