// The real platform's window scale at start-up: what the player and the desktop ask for, and the
// window's first size.
#include <allegro5/allegro.h>

#include <cstdlib>
#include <string>

#include <X11/Xlib.h>

#include "platform/platform.h"
#include "platform/real/real_platform.h"
#include "platform/rules/window_scale.h"

namespace {

int asked_scale = 0;

// What the desktop says, read once over a connection of our own, before the library opens its:
// its resource database (where Xft.dpi lives) and the size of its screen. Empty and zero when there
// is no desktop to ask.
struct Desktop {
    bool read = false;
    std::string resources;
    int width = 0, height = 0;
};
Desktop desktop;

const Desktop &ask_desktop() {
    if (desktop.read) {
        return desktop;
    }
    desktop.read = true;
    Display *x_display = XOpenDisplay(nullptr);
    if (!x_display) {
        return desktop;
    }
    const char *text = XResourceManagerString(x_display);
    desktop.resources = text ? text : "";
    const int screen = XDefaultScreen(x_display);
    desktop.width = XDisplayWidth(x_display, screen);
    desktop.height = XDisplayHeight(x_display, screen);
    XCloseDisplay(x_display);
    return desktop;
}

ScaleWishes desktop_wishes(int screen_width, int screen_height) {
    ScaleWishes wishes;
    wishes.asked = asked_scale;
    if (asked_scale == 0) {
        wishes.gdk_scale = std::getenv("GDK_SCALE");
        wishes.x_resources = ask_desktop().resources.c_str();
        wishes.screen_width = screen_width;
        wishes.screen_height = screen_height;
    }
    return wishes;
}

}  // namespace

void platform_ask_scale(int scale_asked) {
    asked_scale = scale_asked;
}

ScreenSize desktop_screen_size() {
    const Desktop &screen = ask_desktop();
    return {screen.width, screen.height};
}

int scale_on_whole_screen(int width, int height) {
    if (asked_scale != 0) {
        return asked_scale;
    }
    const Desktop &screen = ask_desktop();
    return window_scale(desktop_wishes(screen.width, screen.height), width, height);
}

WindowSize platform_window_size(int width, int height) {
    int screen_width = 0, screen_height = 0;
    if (asked_scale == 0) {
        const int adapter = al_get_new_display_adapter();
        ALLEGRO_MONITOR_INFO screen;
        if (al_get_monitor_info(adapter < 0 ? 0 : adapter, &screen)) {
            screen_width = screen.x2 - screen.x1;
            screen_height = screen.y2 - screen.y1;
        }
    }
    const int scale = window_scale(desktop_wishes(screen_width, screen_height), width, height);
    window_shows_picture(width, height);
    // The player may make the window any size from the picture's own up, and the picture follows.
    al_set_new_display_flags(al_get_new_display_flags() | ALLEGRO_RESIZABLE);
    return {width * scale, height * scale};
}
