// Bringing the library and every resource up at start and releasing them at the end.
#pragma once

// Starts Allegro and its add-ons, opens the window and loads the six files from the working
// directory. A part that cannot start ends the program with a message and status 1, always before
// the window opens for a file. The sound comes up beside the window's first frames; a missing
// sound device, or a sound server that never answers, is not an error: the game plays silently.
void init_game();
void shutdown_game();
