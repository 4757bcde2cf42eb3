// Moving a block of a bitmap within the same bitmap: the slide and the sweep, frame by frame.
#pragma once

#include <allegro5/allegro.h>

#include "draw/sheet_layout.h"

// Moves the block (sx, sy, w, h) of a bitmap so its corner lands on (dx, dy), with the result of
// reading the whole block before writing any of it. Allegro refuses to draw a bitmap onto itself.
void move_block(ALLEGRO_BITMAP *bitmap, int sx, int sy, int w, int h, int dx, int dy);
// `steps` one-pixel moves of a block along (step_x, step_y), as a slide or the sweep makes them
// frame by frame, done at once: the block lands `steps` pixels further on, and the lines it leaves
// behind all repeat its trailing line, which no step overwrites.
void push_block(ALLEGRO_BITMAP *bitmap, const Region &block, int step_x, int step_y, int steps);
// The same move always through a locked region, as move_block does where the driver cannot copy
// between textures: the benchmark weighs the two, and the tests hold both to the same moves.
void move_block_by_locked_rows(ALLEGRO_BITMAP *bitmap, int sx, int sy, int w, int h, int dx,
                               int dy);
// Frees the scratch that block moves keep between calls. It belongs to the window, so it must go
// before the window does.
void release_block_scratch();
