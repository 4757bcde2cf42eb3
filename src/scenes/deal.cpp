// The deal: one tile per step with its tick, the pattern building up on the left.
#include "scenes/deal.h"

#include <allegro5/allegro_primitives.h>

#include "draw/left_panel.h"
#include "draw/picture_tiles.h"
#include "draw/sheet_drawing.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "screen/resources.h"
#include "screen/targets.h"

using namespace sheet_layout;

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

Region tile_face() {
    return {game.face_src_x, game.face_src_y, game.tile_size, game.tile_size};
}

// The glyph of number n stands in slot n of the level's strip.
Region glyph_of(int number) {
    return {game.glyph_w * number, game.glyph_src_y, game.glyph_w, game.glyph_h};
}

// A tile as the deal lays it: its slice of the player's picture, or the blank face and its number.
void draw_tile(int number, int x, int y) {
    if (playing_a_picture()) {
        draw_picture_tile(number, x, y);
        return;
    }
    draw_sheet_region(tile_face(), x, y);
    draw_sheet_region(glyph_of(number), x + game.glyph_dx, y + game.glyph_dy);
}

void draw_pattern(int level, int t) {
    if (playing_a_picture()) {
        draw_tinted_picture_pattern(pattern_slot.x, pattern_slot.y, t);
    } else {
        draw_tinted_sheet_region(pattern(level), pattern_slot.x, pattern_slot.y, t);
    }
}

}  // namespace

// The magenta fill wipes whatever a larger level left there; it is opaque, as the sheet's key is
// applied only at load.
void compose_last_tile() {
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    al_set_target_bitmap(sheet);
    al_draw_filled_rectangle(work_area.x, work_area.y, work_area.x + work_area.w,
                             work_area.y + work_area.h, al_map_rgb(255, 0, 255));
    if (playing_a_picture()) {
        draw_picture_tile_onto_sheet(game.cell_count, work_area.x, work_area.y);
    } else {
        draw_sheet_region_onto_sheet(tile_face(), work_area.x, work_area.y);
        draw_sheet_region_onto_sheet(glyph_of(game.cell_count), work_area.x + game.glyph_dx,
                                     work_area.y + game.glyph_dy);
    }
    al_set_target_bitmap(previous);
}

void deal_board() {
    const int level = game.level;
    if (playing_a_picture()) {
        cut_picture(level);
    }
    target_canvas();
    draw_level_digit(level);
    draw_sheet_region(level_name(level), level_name_slot.x, level_name_slot.y);
    draw_move_count(game.move_count, al_map_rgb(199, 199, 99));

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
        const int x = game.cell_x[k];
        const int y = game.cell_y[k];
        draw_tile(game.board[k], x, y);
        draw_pattern(level, ((20 * k) / level) % 256);
        platform_rest(delay);
        // The tick starts just before its tile reaches the screen.
        platform_play(sound_slide, 0.7f, 1.5f);
        present_canvas();
    }

    compose_last_tile();

    target_backbuffer();
}
