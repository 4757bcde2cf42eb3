// The puzzle's state record and the geometry each level lays out on the board.
#include "game/game_state.h"

#include "draw/sheet_layout.h"
#include "game/move_history.h"

GameState game;

void setup_level() {
    const sheet_layout::LevelTiles t = sheet_layout::tiles(game.level);
    game.tile_size = t.tile_size;
    game.grid_size = t.grid;
    game.cell_count = t.grid * t.grid;
    game.tile_gap = t.tile_gap;
    game.board_left = t.board_left;
    game.board_top = t.board_top;
    game.face_src_x = t.face.x;
    game.face_src_y = t.face.y;
    game.glyph_src_y = t.glyph_y;
    game.glyph_w = t.glyph_w;
    game.glyph_h = t.glyph_h;
    game.glyph_dx = t.glyph_dx;
    game.glyph_dy = t.glyph_dy;

    // Slots above cell_count are left alone: they keep a larger level's positions.
    const int pitch = game.tile_size + game.tile_gap;
    for (int k = 1; k <= game.cell_count; ++k) {
        const int row = (k - 1) / game.grid_size;
        const int column = (k - 1) % game.grid_size;
        game.cell_x[k] = game.board_left + column * pitch;
        game.cell_y[k] = game.board_top + row * pitch;
    }

    game.move_count = 0;
    game.tiles_in_place = 0;
    game.solved = 0;
    forget_moves();
}

int empty_cell() {
    for (int k = 1; k <= game.cell_count; ++k) {
        if (game.board[k] == 0) {
            return k;
        }
    }
    return 0;
}
