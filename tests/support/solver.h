// A solver for the tests' players: the clicks that put a dealt board in order.
#pragma once

#include <vector>

// Cells to click, in turn, to put the board (cells 1 to n * n, 0 for the empty one) in order.
// Tiles are placed a few at a time, earlier ones locked, each group by a breadth-first search
// over the places of the empty cell and of the group's tiles: the top rows one by one (the last
// two tiles of a row together), then the last two rows column by column, then the final corner.
// Empty when the board cannot be put in order.
std::vector<int> solve(const int *board_from_cell_1, int n);
