// The game's entry routine and only loop.
#pragma once

#include <allegro5/allegro.h>

// Starts the game, plays the opening, runs games until the player quits; returns the exit status.
int run_game();

// How a pass of the main loop ends: on to the next pass; the game ends, back to the new-game test
// (which starts another, or quits on Escape); or the player quits.
enum class PassEnd { next_pass, game_ends, quit };
// One pass: the Escape test on the keyboard state of the pass before, the pointer snapshot, the
// keyboard read into the same state, then the clicks, the move, the progress and the highlights.
PassEnd run_pass(ALLEGRO_KEYBOARD_STATE *keyboard);
