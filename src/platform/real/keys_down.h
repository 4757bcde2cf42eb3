// Which of the game's keys are down, as X says: as the window appears and at the moment it gets
// the focus, so that a key already held then is known for one whose press the window never heard.
#pragma once

#include <allegro5/allegro.h>

#include <vector>

// The game's keys on the keyboard, by Allegro's key codes: those X says are down, and the others.
struct KeysDown {
    std::vector<int> down, up;
};

// X is asked over a connection opened as the window appears and closed with it; the first answer
// is the keys down as it appears. False when X cannot say, as when there is no X server to ask.
bool watch_keys_down(ALLEGRO_DISPLAY *window, KeysDown *keys_now);
void stop_watching_keys_down();
// The keys that were down when the window got the focus, for each of Allegro's switch-ins in the
// order they are read; false when X could not say.
bool keys_down_at_focus(KeysDown *keys);
// Reads what X has told meanwhile: it tells of every visit of the pointer too, and a word not
// read waits in the X server.
void take_keys_down_words();
