// Pushing a block along within its own bitmap: the slide and the sweep, frame by frame.
#pragma once

#include <allegro5/allegro.h>

#include "draw/sheet_layout.h"

// `steps` one-pixel moves of a block along (step_x, step_y), as a slide or the sweep makes them
// frame by frame, done at once: the block lands `steps` pixels further on, and the lines it leaves
// behind all repeat its trailing line, which no step overwrites. What a step would read from or
// write beyond the bitmap is lost. The game pushes blocks that start on the bitmap; one wholly
// beyond it is left where it is.
void push_block(ALLEGRO_BITMAP *bitmap, const Region &block, int step_x, int step_y, int steps);
