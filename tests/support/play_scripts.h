// Scripts of play that several tests make, written with the places the tests expect.
#pragma once

#include "platform/game_keys.h"

// A click in the middle of the cell above the bottom-right corner at a level: a move while the
// empty cell is still in the corner, where every deal leaves it.
void script_click_above_the_corner(int level);

// A session of every kind of play on the first board of a whole game at level 1, as a player
// makes it: the pointer rests on the board, then clicks the cell above the corner, the new-game
// button, the info button held a while, and level 2's button. What follows is the test's to add.
void script_every_kind_of_play();

// The arrow that slides the tile in cell k into the empty cell e beside it, on an n x n grid.
GameKey arrow_for(int k, int e, int n);
