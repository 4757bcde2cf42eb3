// A fresh, always solvable board for the current level.
#pragma once

// Tiles in order with the empty cell last, then 12 exchanges of two different tiles.
void shuffle_board();
