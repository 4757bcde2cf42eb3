// Which of the game's keys are down, as X says: as the window appears and at the moment it gets
// the focus, so that a key already held then is known for one whose press the window never heard.
#pragma once

#include <allegro5/allegro.h>

#include <vector>

// The game's keys on the keyboard, by Allegro's key codes: those X says are down, and the others.
struct KeysDown {
    std::vector<int> down, up;
};

// The answers start and stop with the window; the first is the keys down as it appears. False
// when X cannot say, as when there is no X server to ask.
bool watch_keys_down(ALLEGRO_DISPLAY *window, KeysDown *keys_now);
void stop_watching_keys_down();
// The keys that were down when the window got the focus, by the time of Allegro's switch-in event
// that told it; false when X could not say.
bool keys_down_at_focus(double switch_in_time, KeysDown *keys);
