// A level change on screen: the new level's digit, before the sweep clears the board.
#pragma once

// Paints the background back over the level corner (the old digit, its name and any highlight),
// draws the selected digit of `game.level` and presents.
void show_selected_level();
