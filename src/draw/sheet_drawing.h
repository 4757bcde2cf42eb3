// Drawing pieces of the sprite sheet: the step the game repeats everywhere.
#pragma once

#include "draw/sheet_layout.h"

// Draws the sheet region with its top-left corner at (x, y) on the target.
void draw_sheet_region(const Region &from, int x, int y);
// The same, every component scaled by t/255: the game's fade-ins of pictures.
void draw_tinted_sheet_region(const Region &from, int x, int y, int t);

// Draws a sheet region onto the sheet itself, as if drawn from a copy: source and destination
// must not overlap.
void draw_sheet_region_onto_sheet(const Region &from, int x, int y);
