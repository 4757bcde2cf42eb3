// The numbers on the tiles of a picture, turned off and on by the player for the run.
#include "scenes/tile_numbers.h"

#include "draw/picture_tiles.h"
#include "game/game_state.h"
#include "scenes/deal.h"
#include "screen/targets.h"

void start_with_tile_numbers() {
    show_tile_numbers(true);
}

// Every tile stands whole in its cell between two presses, so each is drawn again where it
// stands; the empty cell stays empty, and once the board is solved the last tile fills it.
void toggle_tile_numbers() {
    if (!playing_a_picture()) {
        return;
    }
    show_tile_numbers(!tile_numbers_shown());
    cut_picture(game.level);
    target_canvas();
    for (int k = 1; k <= game.cell_count; ++k) {
        const int number = game.board[k] != 0 ? game.board[k] : game.solved ? game.cell_count : 0;
        if (number != 0) {
            draw_picture_tile(number, game.cell_x[k], game.cell_y[k]);
        }
    }
    compose_last_tile();
    present_canvas();
}
