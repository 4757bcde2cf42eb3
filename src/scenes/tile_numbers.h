// The numbers on the tiles of a picture, turned off and on by the player for the run.
#pragma once

// A run starts with the numbers shown.
void start_with_tile_numbers();
// Turns the numbers off or on and shows the board's tiles at once in their new look, the last
// tile's composed picture too; a game of numbered tiles keeps its numbers.
void toggle_tile_numbers();
