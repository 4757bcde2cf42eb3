// The real platform's window scale: what the desktop asks for, the window's size, every frame
// enlarged by whole pixels and the pointer read back in the game's pixels.
#include <allegro5/allegro.h>

#include <cstdlib>
#include <string>

#include <dlfcn.h>

#include "platform/platform.h"
#include "platform/real/real_platform.h"
#include "platform/rules/window_scale.h"

namespace {

using XDisplay = void;

int asked_scale = 0;
int scale = 1;

// The desktop's resource database (where Xft.dpi lives), read over a connection of our own
// through the X library that Allegro loaded, so the game links none of its own. Empty when there
// is none.
std::string x_resources() {
    auto open_display =
        reinterpret_cast<XDisplay *(*)(const char *)>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
    auto resource_string =
        reinterpret_cast<char *(*)(XDisplay *)>(dlsym(RTLD_DEFAULT, "XResourceManagerString"));
    auto close_display =
        reinterpret_cast<int (*)(XDisplay *)>(dlsym(RTLD_DEFAULT, "XCloseDisplay"));
    if (!open_display || !resource_string || !close_display) {
        return {};
    }
    XDisplay *x_display = open_display(nullptr);
    if (!x_display) {
        return {};
    }
    const char *text = resource_string(x_display);
    std::string resources = text ? text : "";
    close_display(x_display);
    return resources;
}

// Mesa's software renderer splits every frame among threads of its own. For frames the size of
// the game's, at most twice enlarged, waking them costs more than they save: a frame drawn on the
// calling thread alone takes less time and about a fifth less work. A player's own setting stands,
// and other renderers never read it. It is set before the library starts, while the game has no
// other thread that could read the environment meanwhile.
void draw_small_frames_on_one_thread(int scale_asked) {
    if (scale_asked <= 2) {
        setenv("LP_NUM_THREADS", "0", 0);
    }
}

}  // namespace

void platform_ask_scale(int scale_asked) {
    asked_scale = scale_asked;
    draw_small_frames_on_one_thread(scale_asked);
}

WindowSize platform_window_size(int width, int height) {
    ScaleWishes wishes;
    wishes.asked = asked_scale;
    std::string resources;
    if (asked_scale == 0) {
        wishes.gdk_scale = std::getenv("GDK_SCALE");
        resources = x_resources();
        wishes.x_resources = resources.c_str();
        const int adapter = al_get_new_display_adapter();
        ALLEGRO_MONITOR_INFO screen;
        if (al_get_monitor_info(adapter < 0 ? 0 : adapter, &screen)) {
            wishes.screen_width = screen.x2 - screen.x1;
            wishes.screen_height = screen.y2 - screen.y1;
        }
    }
    scale = window_scale(wishes, width, height);
    return {width * scale, height * scale};
}

void enlarge_window_drawing(ALLEGRO_DISPLAY *window) {
    if (scale == 1) {
        return;
    }
    // The back buffer keeps its transform: every frame drawn on it from now on is enlarged. Its
    // bitmaps sample the nearest pixel, so each of the game's pixels becomes a square of one
    // colour.
    ALLEGRO_BITMAP *caller_target = al_get_target_bitmap();
    al_set_target_backbuffer(window);
    ALLEGRO_TRANSFORM enlarge;
    al_identity_transform(&enlarge);
    al_scale_transform(&enlarge, static_cast<float>(scale), static_cast<float>(scale));
    al_use_transform(&enlarge);
    if (caller_target) {
        al_set_target_bitmap(caller_target);
    }
}

int to_game_pixels(int window_coordinate) {
    return game_coordinate(window_coordinate, scale);
}
