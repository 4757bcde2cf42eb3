// Small drawing steps the game repeats everywhere: sheet regions and block moves.
#pragma once

#include <allegro5/allegro.h>

// Draws the sheet region (sx, sy, w, h) with its top-left corner at (x, y) on the target.
void draw_sheet_region(int sx, int sy, int w, int h, int x, int y);
// The same, every component scaled by t/255: the game's fade-ins of pictures.
void draw_tinted_sheet_region(int sx, int sy, int w, int h, int x, int y, int t);

// Draws a sheet region onto the sheet itself, as if drawn from a copy: source and destination
// must not overlap.
void draw_sheet_region_onto_sheet(int sx, int sy, int w, int h, int x, int y);

// Moves the block (sx, sy, w, h) of a bitmap so its corner lands on (dx, dy), with the result of
// reading the whole block before writing any of it. Allegro refuses to draw a bitmap onto itself.
void move_block(ALLEGRO_BITMAP *bitmap, int sx, int sy, int w, int h, int dx, int dy);
// The same move always through a locked region, as move_block does where the driver cannot copy
// between textures; the benchmark weighs the two.
void move_block_by_locked_rows(ALLEGRO_BITMAP *bitmap, int sx, int sy, int w, int h, int dx,
                               int dy);
// Frees the scratch that block moves keep between calls; before the window goes.
void release_block_scratch();
