// The short animations that frame the play: title, fades and the new-game sweep.
#pragma once

// The title picture fades in, holds for a second and fades out.
void show_title();
// Fade the canvas in from black, or out towards black, onto the current target (the back buffer).
void fade_in();
void fade_out();
// Sweeps the board down off its area with a whoosh while a dark line runs over the progress bar,
// leaving the board area in the empty colour for the next deal.
void new_game_sweep();
