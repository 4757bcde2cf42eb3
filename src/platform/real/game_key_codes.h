// Which of the game's keys a key on the keyboard is, by Allegro's key code.
#pragma once

#include "platform/game_keys.h"

// The game's key an Allegro key code is, or GameKey::none. The keypad's 2 is a digit while Num
// Lock is on and an arrow otherwise; its 1 and 3 are digits only with Num Lock, its 4, 6 and 8
// arrows either way.
GameKey game_key_of(int keycode, bool num_lock);
// The game's key a key held with modifiers (Allegro's ALLEGRO_KEYMOD_ bits) is, or GameKey::none:
// Ctrl+Z undo, Ctrl+Y and Ctrl+Shift+Z redo. Z and Y alone are none, but a `released` letter
// always is one.
GameKey chord_key_of(int keycode, int modifiers, bool released);
