// The one call into the platform that the rules of the puzzle make, for the unit tests: the
// mouse lies still at the window's corner with no button down.
#include "platform/platform.h"

void platform_read_mouse(ALLEGRO_MOUSE_STATE *state) {
    *state = {};
}
