// Where the game draws, and the shared step that shows the composed scene.
#pragma once

// Makes the canvas the target for drawing on it (see quiet_drawing.h for what that counts).
void target_canvas();
void target_info_panel();
void target_backbuffer();

// Shows the canvas: the frame is the canvas, drawn whole over the window.
void present_canvas();
