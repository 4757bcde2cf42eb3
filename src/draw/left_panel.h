// The left panel's two readouts: the selected level digit and the move counter.
#pragma once

#include <allegro5/allegro.h>

// Draws the level's selected digit over its button, on the target (the canvas).
void draw_level_digit(int level);
// Paints the counter's plate over the old number and writes the move count on it in the given
// face colour over its shadow, on the target (the canvas).
void draw_move_count(int count, ALLEGRO_COLOR face);
