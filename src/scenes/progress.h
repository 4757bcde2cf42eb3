// The progress bar, the completion of a solved board and the pulse of the solved badge's frame.
#pragma once

// Counts the tiles in their own cells and redraws the bar; when all but the last are in place,
// plays the completion and marks the game solved. Does nothing once solved.
void update_progress();
// One step of the badge frame's green pulse, drawn on the canvas without a present.
void pulse_solved_frame();
