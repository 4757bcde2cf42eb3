// The real platform's window scale at start-up: what the player and the desktop ask for, and the
// window's first size.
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

// What the desktop says, read once over a connection of our own through the X library that
// Allegro loaded, so the game links none of its own: its resource database (where Xft.dpi lives)
// and the size of its screen. Empty and zero when there is no desktop to ask.
struct Desktop {
    bool read = false;
    std::string resources;
    int width = 0, height = 0;
};
Desktop desktop;

template <typename Function>
Function *xlib_call(const char *name) {
    return reinterpret_cast<Function *>(dlsym(RTLD_DEFAULT, name));
}

const Desktop &ask_desktop() {
    if (desktop.read) {
        return desktop;
    }
    desktop.read = true;
    auto open_display = xlib_call<XDisplay *(const char *)>("XOpenDisplay");
    auto resource_string = xlib_call<char *(XDisplay *)>("XResourceManagerString");
    auto default_screen = xlib_call<int(XDisplay *)>("XDefaultScreen");
    auto screen_width = xlib_call<int(XDisplay *, int)>("XDisplayWidth");
    auto screen_height = xlib_call<int(XDisplay *, int)>("XDisplayHeight");
    auto close_display = xlib_call<int(XDisplay *)>("XCloseDisplay");
    if (!open_display || !resource_string || !default_screen || !screen_width || !screen_height ||
        !close_display) {
        return desktop;
    }
    XDisplay *x_display = open_display(nullptr);
    if (!x_display) {
        return desktop;
    }
    const char *text = resource_string(x_display);
    desktop.resources = text ? text : "";
    const int screen = default_screen(x_display);
    desktop.width = screen_width(x_display, screen);
    desktop.height = screen_height(x_display, screen);
    close_display(x_display);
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
