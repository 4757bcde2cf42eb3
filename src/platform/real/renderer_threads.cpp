// How many threads of its own Mesa's software renderer draws the window's frames with, from the
// size the window starts at.
#include "platform/platform.h"
#include "platform/real/real_platform.h"
#include "platform/rules/window_scale.h"

// Mesa's software renderer splits every frame among threads of its own. For frames at most twice
// the game's size, waking them costs more than they save: a frame drawn on the calling thread
// alone takes less time and less work. Larger frames come sooner with them, for a little more
// work. The renderer reads the count once, so it follows the size the window starts at; a window
// made larger later keeps it. The screen here is the X screen's whole size, where the window's
// size takes the monitor Allegro opens it on: on one monitor they are the same.
const char *platform_renderer_threads(int picture_width, int picture_height) {
    int scale = 0;
    if (window_starts_fullscreen()) {
        const ScreenSize screen = desktop_screen_size();
        scale = place_picture(screen.width, screen.height, picture_width, picture_height).scale;
    } else {
        scale = scale_on_whole_screen(picture_width, picture_height);
    }
    return scale <= LARGEST_SCALE_ON_ONE_THREAD ? "0" : nullptr;
}
