// The calls into the platform that the rules of the puzzle make, for the unit tests: the mouse
// lies still at the window's corner with no button down, and no key is pressed.
#include "platform/platform.h"

void platform_read_mouse(ALLEGRO_MOUSE_STATE *state) {
    *state = {};
}

void platform_read_mouse_in_a_wait(ALLEGRO_MOUSE_STATE *state) {
    *state = {};
}

std::vector<PressedKey> platform_read_presses() {
    return {};
}

double platform_now() {
    return 0.0;
}

bool platform_key_held(GameKey) {
    return false;
}
