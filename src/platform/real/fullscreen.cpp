// The player's wish that the window start filling the screen, kept until the window opens.
#include "platform/platform.h"
#include "platform/real/real_platform.h"

namespace {

bool fullscreen_asked = false;

}  // namespace

void platform_ask_fullscreen() {
    fullscreen_asked = true;
}

bool window_starts_fullscreen() {
    return fullscreen_asked;
}
