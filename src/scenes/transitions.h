// The short animations that frame the play: title, fades and the new-game sweep.
#pragma once

// The title picture fades in, holds for a second and fades out.
void show_title();
// Fade the canvas in from black, or out towards black: each of the fade's frames hands the window
// the canvas at a brightness of its own, and nothing is drawn into the canvas.
void fade_in();
void fade_out();
// Sweeps the board down off its area with a whoosh while a dark line runs over the progress bar,
// leaving the board area in the empty colour for the next deal.
void new_game_sweep();
