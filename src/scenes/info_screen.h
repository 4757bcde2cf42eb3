// The info panel: a short description of the game, shown while a mouse button is held.
#pragma once

// Opens the panel from the middle of the window, holds it while any button is down, and closes
// it towards the middle. Leaves the canvas and the game state (but the mouse record) unchanged.
void show_info();
// Its two halves, for a key held in place of the button: the panel opened, and closed again.
void open_info();
void close_info();
