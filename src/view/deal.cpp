// The deal: one tile per step with its tick, the pattern building up on the left.
#include "view/deal.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "model/game_state.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/targets.h"
#include "view/sheet_drawing.h"

namespace {

// Single-precision delays, as the deal always had them: 0.08f is 0.07999999821186066 s.
float deal_delay() {
    switch (game.level) {
        case 2:
            return 0.06f;
        case 3:
            return 0.04f;
        default:
            return 0.08f;
    }
}

void draw_tile(int number, int x, int y) {
    draw_sheet_region(game.face_src_x, game.face_src_y, game.tile_size, game.tile_size, x, y);
    draw_sheet_region(game.glyph_w * number, game.glyph_src_y, game.glyph_w, game.glyph_h,
                      x + game.glyph_dx, y + game.glyph_dy);
}

}  // namespace

void deal_board() {
    const int level = game.level;
    target_canvas();
    draw_sheet_region(596 + 29 * (level - 1), 0, 30, 30, 30 + 29 * (level - 1), 75);
    draw_sheet_region(596, 131 + 14 * (level - 1), 45, 15, 52, 33);
    draw_sheet_region(22, 208, 104, 28, 22, 221);
    al_draw_textf(font_large, al_map_rgb(88, 88, 88), 74, 225, ALLEGRO_ALIGN_CENTRE, " %d",
                  game.move_count);
    al_draw_textf(font_large, al_map_rgb(199, 199, 99), 72, 224, ALLEGRO_ALIGN_CENTRE, " %d",
                  game.move_count);

    // The backdrop is what the highlights are erased with. After a new-game click the level is
    // unchanged and the canvas may carry the lit new-game button, so the old copy is kept.
    if (game.hover != TARGET_NEW_GAME) {
        al_set_target_bitmap(backdrop);
        al_draw_bitmap(canvas, 0, 0, 0);
    } else {
        target_backbuffer();
        al_draw_bitmap(canvas, 0, 0, 0);
    }

    const double delay = deal_delay();
    for (int k = 1; k < game.cell_count; ++k) {
        target_canvas();
        draw_tile(game.board[k], game.cell_x[k], game.cell_y[k]);
        const int t = ((20 * k) / level) % 256;
        draw_tinted_sheet_region(481, 115 * (level - 1), 116, 116, 16, 105, t);
        platform_rest(delay);
        // The tick starts just before its tile reaches the screen.
        platform_play(sound_slide, 0.7f, 1.5f);
        present_canvas();
    }

    // The last tile's picture, for the completion to fade in. The magenta fill wipes whatever a
    // larger level left there; it is opaque, as the sheet's key is applied only at load.
    al_set_target_bitmap(sheet);
    al_draw_filled_rectangle(620, 300, 730, 410, al_map_rgb(255, 0, 255));
    draw_sheet_region_onto_sheet(game.face_src_x, game.face_src_y, game.tile_size, game.tile_size,
                                 620, 300);
    draw_sheet_region_onto_sheet(game.glyph_w * game.cell_count, game.glyph_src_y, game.glyph_w,
                                 game.glyph_h, 620 + game.glyph_dx, 300 + game.glyph_dy);

    target_backbuffer();
}
