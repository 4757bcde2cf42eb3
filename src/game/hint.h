// The hint: a solution the player can follow, worked out on the board's tile numbers.
#pragma once

#include <cstdint>
#include <vector>

// The cells (1 to grid x grid) whose tiles a solution slides, in turn, from `board` (board[k] the
// tile in cell k, 0 in the empty cell, from k = 1). On the 3 x 3 grid a shortest solution; larger
// grids are put in order row by row. Empty when the board is in order or cannot be put in order.
std::vector<int> solution_moves(const int32_t *board, int grid);

// The cell whose tile the next move of a solution of game.board slides, or 0 when the board is in
// order. Worked out afresh at each ask: a solution's next move depends on the board alone, so a
// player who has followed one, by hints or by hand, is led on along it.
int hint_cell();
