// Moving a clicked tile into the empty cell beside it, and the move counter.
#pragma once

// Acts on a left click on a board cell: slides the tile towards a neighbour that shows the empty
// colour, then waits until every button is up and redraws the counter.
void try_move_tile();
// Redraws the counter panel with the current move count and presents.
void show_move_count();
