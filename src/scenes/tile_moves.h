// Moving a clicked tile into the empty cell beside it, taking slides back, and the move counter.
#pragma once

// Acts on a left click on a board cell: slides the tile towards a neighbour that shows the empty
// colour, then waits until every button is up and redraws the counter.
void try_move_tile();
// Moves the tile in cell k as a click on it does, with no button to wait for: the slide, its
// sound, the count. Nothing at all when no neighbour shows the empty colour (the tile is not
// beside the empty cell, or the board is solved and the last tile fills it).
void move_tile(int k);
// Slides back the tile that moved last into the cell it came from, as a move slides, and the count
// goes down by one. Nothing at all when every slide since the deal is taken back.
void undo_move();
// Slides again the tile taken back last, and counts it. Nothing at all when no slide was taken
// back, or a new move came since.
void redo_move();
// Redraws the counter panel with the current move count and presents.
void show_move_count();
