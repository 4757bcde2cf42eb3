// The one record of the puzzle's state, the target codes and the geometry of the three levels.
#pragma once

#include <allegro5/mouse.h>

#include <cstdint>

#include "draw/sheet_layout.h"

// Codes of what lies under the pointer: 0 is nothing, 1 to cell_count a board cell.
constexpr int TARGET_LEVEL_1 = 31;
constexpr int TARGET_LEVEL_2 = 32;
constexpr int TARGET_LEVEL_3 = 33;
constexpr int TARGET_NEW_GAME = 34;
constexpr int TARGET_INFO = 35;
constexpr int TARGET_EXIT = 36;

// Slot 0 of the cell arrays is never a cell. The positions have room for 31 cells, the board for
// the 25 of the largest level.
constexpr int CELL_SLOTS = 32;
constexpr int BOARD_SLOTS = 26;

struct GameState {
    int32_t level = 1;
    int32_t grid_size = 0;
    int32_t cell_count = 0;
    int32_t tile_size = 0;
    int32_t tile_gap = 0;
    int32_t board_left = 0;
    int32_t board_top = 0;
    int32_t face_src_x = 0;
    int32_t face_src_y = 0;
    int32_t glyph_src_y = 0;
    int32_t glyph_w = 0;
    int32_t glyph_h = 0;
    int32_t glyph_dx = 0;
    int32_t glyph_dy = 0;
    int32_t cell_x[CELL_SLOTS] = {};
    int32_t cell_y[CELL_SLOTS] = {};
    int32_t board[BOARD_SLOTS] = {};
    int32_t move_count = 0;
    int32_t tiles_in_place = 0;
    int32_t solved = 0;
    int32_t hover = 0;
    int32_t pointer_x = 0;
    int32_t pointer_y = 0;
    int32_t pointer_buttons = 0;
    ALLEGRO_MOUSE_STATE mouse = {};
    int32_t pulse_green = 50;
    int32_t pulse_falling = 0;
    // The snapshot's button mask one poll earlier: a click is a press that is new in this one.
    int32_t previous_pointer_buttons = 0;
};

extern GameState game;

// Geometry of the current level, and a clean slate for the counters and the slides of a new game.
void setup_level();
// The cell that holds the board's 0, or 0 when no cell of the level does.
int empty_cell();
