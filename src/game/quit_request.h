// Whether the player has asked to quit, read at once: for the waits that hold the game still.
#pragma once

// Reads the keyboard now: true when Escape is down or was pressed since the window opened, or the
// window's close button was pressed. From then on the main loop finds the same at its next test.
bool quit_asked_now();
