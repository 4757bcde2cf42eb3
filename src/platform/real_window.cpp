// The real platform's window: presents that do not wait for the refresh, and a desktop that goes
// away.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_opengl.h>

#include <cstring>

#include <dlfcn.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/real_platform.h"

namespace {

// GLX's types as its calls pass them: the X display and the context are opaque pointers, a
// drawable is an X id. Allegro's GL header clashes with GLX's own, so they are spelt out here.
using XDisplay = void;
using GlxContext = void *;
using GlxDrawable = unsigned long;
constexpr int GLX_SCREEN_ATTRIBUTE = 0x800C;
constexpr int X_SUCCESS = 0;
constexpr int EXIT_FAILURE_STATUS = 1;

// The GLX calls are looked up at run time, as Allegro does, so the game links no GL library of
// its own; names missing from the driver give null.
template <typename Function>
Function *glx_call(const char *name) {
    return reinterpret_cast<Function *>(al_get_opengl_proc_address(name));
}

// The extension list of the screen the current context draws on; null when GLX cannot say.
const char *current_glx_extensions() {
    auto get_display = glx_call<XDisplay *()>("glXGetCurrentDisplay");
    auto get_context = glx_call<GlxContext()>("glXGetCurrentContext");
    auto query_context = glx_call<int(XDisplay *, GlxContext, int, int *)>("glXQueryContext");
    auto query_extensions = glx_call<const char *(XDisplay *, int)>("glXQueryExtensionsString");
    if (!get_display || !get_context || !query_context || !query_extensions) {
        return nullptr;
    }
    XDisplay *x_display = get_display();
    GlxContext context = get_context();
    int screen = 0;
    if (!x_display || !context ||
        query_context(x_display, context, GLX_SCREEN_ATTRIBUTE, &screen) != X_SUCCESS) {
        return nullptr;
    }
    return query_extensions(x_display, screen);
}

// Every animation is paced by its own rests and shows one frame per step. A present that waits
// for the screen's refresh (Mesa's default) would stretch a slide from a tenth of a second to
// nearly two, so the wait is turned off wherever the driver lets us. Allegro's own vsync option
// goes through the SGI call, which refuses an interval of 0.
void present_without_refresh_wait(ALLEGRO_DISPLAY *window) {
    if (!(al_get_display_flags(window) & ALLEGRO_OPENGL)) {
        return;
    }
    switch (swap_interval_call(current_glx_extensions())) {
        case SwapIntervalCall::ext: {
            auto get_display = glx_call<XDisplay *()>("glXGetCurrentDisplay");
            auto get_drawable = glx_call<GlxDrawable()>("glXGetCurrentDrawable");
            auto set_interval = glx_call<void(XDisplay *, GlxDrawable, int)>("glXSwapIntervalEXT");
            if (set_interval && get_display && get_drawable && get_drawable() != 0) {
                set_interval(get_display(), get_drawable(), 0);
            }
            break;
        }
        case SwapIntervalCall::mesa: {
            auto set_interval = glx_call<int(unsigned int)>("glXSwapIntervalMESA");
            if (set_interval) {
                set_interval(0);
            }
            break;
        }
        case SwapIntervalCall::none:
            break;
    }
}

// Xlib's answer to a lost X connection is exit(), from whichever thread noticed: Allegro's own
// shut-down then runs under the game's feet and aborts. With the desktop gone there is nothing
// left to release, so the game says why and ends at once.
int end_on_lost_x_server(XDisplay *) {
    static const char message[] = "przesuwanka: the X display went away; the game ends\n";
    const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    (void)written;
    _exit(EXIT_FAILURE_STATUS);
}

// The handler is set through the X library that Allegro loaded, so the game links none of its own.
void end_when_x_server_goes() {
    using Handler = int (*)(XDisplay *);
    auto set_handler =
        reinterpret_cast<Handler (*)(Handler)>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"));
    if (set_handler) {
        set_handler(end_on_lost_x_server);
    }
}

// A whole name in a space-separated list: GLX_EXT_swap_control_tear alone is not the call we use.
bool offers(const char *list, const char *name) {
    const size_t length = std::strlen(name);
    for (const char *at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

}  // namespace

SwapIntervalCall swap_interval_call(const char *glx_extensions) {
    if (!glx_extensions) {
        return SwapIntervalCall::none;
    }
    if (offers(glx_extensions, "GLX_EXT_swap_control")) {
        return SwapIntervalCall::ext;
    }
    if (offers(glx_extensions, "GLX_MESA_swap_control")) {
        return SwapIntervalCall::mesa;
    }
    return SwapIntervalCall::none;
}

void platform_start() {
    end_when_x_server_goes();
    // The window is told when the desktop uncovers or shows it again, so it can show its frame
    // again: the game sends none while nothing on it changes.
    al_set_new_display_flags(al_get_new_display_flags() | ALLEGRO_GENERATE_EXPOSE_EVENTS);
}

void platform_attach_display(ALLEGRO_DISPLAY *window) {
    present_without_refresh_wait(window);
    attach_frames(window);
    attach_input(window);
}

void platform_detach_display() {
    detach_frames();
    detach_input();
}
