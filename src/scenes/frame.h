// The static frame around the board, and the highlights of the buttons under the pointer.
#pragma once

// Composes the frame on the canvas once at start: background, labels, the bar's black track.
void draw_frame();
// Marks the button under the pointer (or erases the marks over nothing) and presents.
void draw_highlights();
