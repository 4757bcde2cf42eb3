// The player's picture on the board: the level's tiles cut from it, each with its number in a
// corner or without, and the whole picture small in the pattern's frame.
#pragma once

#include "draw/picture_cuts.h"

// The picture the game plays from now on, scaled for the board and for the pattern; the tiles
// are cut from it at the next deal.
void keep_picture(SquarePicture board, SquarePicture pattern);
// The game plays numbers again.
void forget_picture();
bool playing_a_picture();

// Whether the picture's tiles carry their numbers (they do at start); tiles cut from now on
// follow it.
void show_tile_numbers(bool shown);
bool tile_numbers_shown();

// Cuts the picture into the tiles of `level`, unless they are cut already for that level with the
// numbers as they are now shown. No pixel of a tile is the empty colour.
void cut_picture(int level);
// Draws tile `number` of the level last cut, at (x, y) on the target.
void draw_picture_tile(int number, int x, int y);
// Draws it onto the sheet at (x, y), whatever the target, which is kept.
void draw_picture_tile_onto_sheet(int number, int x, int y);
// Draws the pattern, the whole picture small in its frame, at (x, y) on the target, every
// component scaled by t/255 as the sheet's pattern fades in.
void draw_tinted_picture_pattern(int x, int y, int t);
