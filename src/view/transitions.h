// The short animations that frame the play: title, fades and the new-game sweep.
#pragma once

// The title picture fades in, holds for a second and fades out.
void show_title();
// Fade the canvas in from black, or out towards black, onto the current target (the back buffer).
void fade_in();
void fade_out();
// Sweeps the board down and out of the window with a whoosh, clearing it for the next deal.
void new_game_sweep();
