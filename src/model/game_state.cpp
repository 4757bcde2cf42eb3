// The puzzle's state record and the geometry each level lays out on the board.
#include "model/game_state.h"

// The shared state the other files read as `game`; setup_level fills its level geometry from
// LEVELS.
GameState game;

namespace {

struct LevelGeometry {
    int tile_size, grid_size, tile_gap, board_left, board_top;
    int face_src_x, face_src_y, glyph_src_y, glyph_w, glyph_h, glyph_dx, glyph_dy;
};

// Indexed by level - 1, so game.level must be 1 to 3 before setup_level runs. Each row lists its
// values in LevelGeometry's field order.
constexpr LevelGeometry LEVELS[3] = {
    {100, 3, 4, 153, 32, 360, 350, 408, 35, 47, 31, 25},
    {75, 4, 4, 151, 30, 470, 350, 459, 45, 29, 15, 22},
    {60, 5, 3, 151, 30, 550, 350, 492, 30, 30, 16, 16},
};

}  // namespace

void setup_level() {
    const LevelGeometry &g = LEVELS[game.level - 1];
    game.tile_size = g.tile_size;
    game.grid_size = g.grid_size;
    // Cells are numbered from 1 to cell_count, so an array indexed by cell needs cell_count + 1
    // slots; level 1 gives 3 x 3 = 9.
    game.cell_count = g.grid_size * g.grid_size;
    game.tile_gap = g.tile_gap;
    game.board_left = g.board_left;
    game.board_top = g.board_top;
    game.face_src_x = g.face_src_x;
    game.face_src_y = g.face_src_y;
    game.glyph_src_y = g.glyph_src_y;
    game.glyph_w = g.glyph_w;
    game.glyph_h = g.glyph_h;
    game.glyph_dx = g.glyph_dx;
    game.glyph_dy = g.glyph_dy;

    // Slots above cell_count are left alone: they keep a larger level's positions.
    const int pitch = game.tile_size + game.tile_gap;
    // Cell k lies at row (k-1)/grid and column (k-1)%grid. On level 1 the pitch is 104, so cell 5
    // is at row 1, column 1, at (153+104, 32+104) = (257, 136).
    for (int k = 1; k <= game.cell_count; ++k) {
        const int row = (k - 1) / game.grid_size;
        const int column = (k - 1) % game.grid_size;
        game.cell_x[k] = game.board_left + column * pitch;
        game.cell_y[k] = game.board_top + row * pitch;
    }

    // Only the counters restart here; the board itself is not touched.
    game.move_count = 0;
    game.tiles_in_place = 0;
    game.solved = 0;
}
