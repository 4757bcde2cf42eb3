// Progress and completion: the bar along the top, the last tile's fade-in, the badge and its pulse.
#include "scenes/progress.h"

#include <allegro5/allegro_primitives.h>

#include "draw/picture_tiles.h"
#include "draw/sheet_drawing.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "screen/quiet_drawing.h"
#include "screen/resources.h"
#include "screen/targets.h"

using namespace sheet_layout;

namespace {

void draw_bar(int right, ALLEGRO_COLOR colour) {
    al_draw_line(bar_left, bar_y, right, bar_y, colour, 2);
}

// The bar, drawn again only when it changes.
CanvasPiece bar;

// The missing last tile fades into the empty cell, the bar turns complete and the badge fades in
// over the pattern. The last tile's picture was composed in the sheet's work area by the deal.
void play_completion() {
    platform_play(sound_solved, 1.0f, 1.0f);
    const int last = game.cell_count;
    const Region last_tile{work_area.x, work_area.y, game.tile_size, game.tile_size};
    for (int i = 0; i < 50; ++i) {
        target_canvas();
        draw_tinted_sheet_region(last_tile, game.cell_x[last], game.cell_y[last], i);
        platform_rest(0.02);
        present_canvas();
    }
    // The fade leaves the tile a shade short of its picture, still mixed with the empty colour
    // under it. A picture then stands whole, every pixel its own, none of them the empty colour
    // that a click beside the finished board would take for the empty cell.
    if (playing_a_picture()) {
        target_canvas();
        draw_sheet_region(last_tile, game.cell_x[last], game.cell_y[last]);
        present_canvas();
    }
    platform_rest(0.1);
    game.solved = 1;

    target_canvas();
    draw_bar(bar_right, al_map_rgb(166, 199, 66));
    for (int i = 0; i < 110; ++i) {
        target_canvas();
        draw_tinted_sheet_region(badge, badge_slot.x, badge_slot.y, i);
        platform_rest(0.01);
        present_canvas();
    }
}

// The frame around the badge in its current green; every drawing covers the one before.
void draw_pulse() {
    al_draw_rectangle(badge_frame.x, badge_frame.y, badge_frame.x + badge_frame.w,
                      badge_frame.y + badge_frame.h, al_map_rgb(11, game.pulse_green, 11), 1);
}

}  // namespace

void update_progress() {
    if (game.solved != 0) {
        return;
    }
    int in_place = 0;
    for (int k = 1; k < game.cell_count; ++k) {
        if (game.board[k] == k) {
            ++in_place;
        }
    }
    game.tiles_in_place = in_place;

    // The track is redrawn first on every pass, so the fill shrinks as well as grows.
    const int step = 250 / (game.cell_count - 1);
    if (piece_needs_drawing(bar, step * 1000L + game.tiles_in_place)) {
        draw_bar(bar_right, al_map_rgb(0, 44, 0));
        draw_bar(bar_left + step * game.tiles_in_place, al_map_rgb(199, 177, 99));
    }
    present_canvas();

    if (game.tiles_in_place == game.cell_count - 1) {
        play_completion();
    }
}

void pulse_solved_frame() {
    if (game.pulse_green == 200) {
        game.pulse_falling = 1;
        game.pulse_green = 199;
    } else if (game.pulse_green == 50) {
        game.pulse_falling = 0;
        game.pulse_green = 51;
    } else {
        game.pulse_green += game.pulse_falling == 0 ? 1 : -1;
    }
    owe_piece(draw_pulse);
    platform_rest(0.001);
}
