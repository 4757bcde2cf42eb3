// Where the game draws, and the shared step that shows the composed scene.
#pragma once

void target_canvas();
void target_backbuffer();

// Shows the canvas: back buffer as target, canvas drawn at (0, 0), flip.
void present_canvas();
