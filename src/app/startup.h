// Bringing the library and every resource up at start, releasing them at the end, and the
// shared step that shows the composed scene.
#pragma once

// Starts Allegro and its add-ons, opens the window and loads the six files from the working
// directory. A part that cannot start ends the program with a message and status 1; a missing
// sound device is not an error: the game then plays silently.
void init_game();
void shutdown_game();

// Shows the canvas: back buffer as target, canvas drawn at (0, 0), flip.
void present_canvas();
