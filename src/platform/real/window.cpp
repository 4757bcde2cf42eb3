// The real platform's window: presents that do not wait for the refresh, and a window or a desktop
// that goes away.
#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_x.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "platform/platform.h"
#include "platform/real/real_platform.h"
#include "platform/rules/swap_interval.h"

namespace {

// GLX's types as its calls pass them: the context is an opaque pointer, a drawable is an X id.
// Allegro's GL header clashes with GLX's own, so they are spelt out here.
using GlxContext = void *;
using GlxDrawable = unsigned long;
constexpr int GLX_SCREEN_ATTRIBUTE = 0x800C;
constexpr int X_SUCCESS = 0;

// The GLX calls are looked up at run time, as Allegro does, so the game links no GL library of
// its own; names missing from the driver give null.
template <typename Function>
Function *glx_call(const char *name) {
    return reinterpret_cast<Function *>(al_get_opengl_proc_address(name));
}

// The extension list of the screen the current context draws on; null when GLX cannot say.
const char *current_glx_extensions() {
    auto get_display = glx_call<Display *()>("glXGetCurrentDisplay");
    auto get_context = glx_call<GlxContext()>("glXGetCurrentContext");
    auto query_context = glx_call<int(Display *, GlxContext, int, int *)>("glXQueryContext");
    auto query_extensions = glx_call<const char *(Display *, int)>("glXQueryExtensionsString");
    if (!get_display || !get_context || !query_context || !query_extensions) {
        return nullptr;
    }
    Display *x_display = get_display();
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
            auto get_display = glx_call<Display *()>("glXGetCurrentDisplay");
            auto get_drawable = glx_call<GlxDrawable()>("glXGetCurrentDrawable");
            auto set_interval = glx_call<void(Display *, GlxDrawable, int)>("glXSwapIntervalEXT");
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

// Xlib's answer to a lost X connection, or to an error of a request, is exit(), from whichever
// thread noticed: Allegro's own shut-down then runs under the game's feet and aborts, may itself
// fail on the lost window, or waits for ever on its X thread. With the window or the desktop gone
// there is nothing left to show or release, so the game says why and ends at once. Two threads
// may notice together: the first one says it, once, and the other waits for the end.
template <size_t length>
[[noreturn]] void end_saying(const char (&message)[length]) {
    end_at_once(message, length - 1, EXIT_FAILURE);
}

int end_on_lost_x_server(Display *) {
    end_because_the_display_went_away();
}

// The window as X knows it, and as GLX draws on it; zero while there is none.
std::atomic<XID> watched_window{0};
std::atomic<XID> watched_drawable{0};
std::atomic<bool> window_made{false};
Display *window_connection = nullptr;

// Every X error ends the game, in one line that says what it means, where Xlib's own handler
// would end it in eight. Once the window is gone, every request on it fails with an error that
// names it: drawing on it and asking its size as a missing window or drawable, GLX's own requests
// with errors of GLX's numbers. Before the window is there, the only extension the game's start
// asks of the X server is GLX, for the window's OpenGL context: an error there means the display
// offers no OpenGL the game can draw with.
int end_on_x_error(Display *connection, XErrorEvent *error) {
    const bool names_a_lost_resource = error->error_code == BadWindow ||
                                       error->error_code == BadDrawable ||
                                       error->error_code >= FirstExtensionError;
    const XID resource = error->resourceid;
    const bool ours = resource != 0 && (resource == watched_window || resource == watched_drawable);
    if (names_a_lost_resource && ours) {
        end_saying("przesuwanka: the window was closed from outside; the game ends\n");
    }
    constexpr int FIRST_EXTENSION_REQUEST = 128;
    const char *x_display = connection ? DisplayString(connection) : nullptr;
    char message[256];
    int length;
    if (!window_made && error->request_code >= FIRST_EXTENSION_REQUEST) {
        length = std::snprintf(message, sizeof message,
                               "przesuwanka: cannot make an OpenGL context on X display '%s' "
                               "(no OpenGL driver the game can use?)\n",
                               x_display ? x_display : "");
        end_refusing(message, length > 0 ? std::min(size_t(length), sizeof message - 1) : 0);
    } else {
        length = std::snprintf(message, sizeof message,
                               "przesuwanka: the X display '%s' refused a request of the game's "
                               "(X error %d on request %d.%d); the game ends\n",
                               x_display ? x_display : "", error->error_code, error->request_code,
                               error->minor_code);
    }
    end_at_once(message, length > 0 ? std::min(size_t(length), sizeof message - 1) : 0,
                EXIT_FAILURE);
}

void end_when_x_server_or_window_goes() {
    XSetIOErrorHandler(end_on_lost_x_server);
    XSetErrorHandler(end_on_x_error);
}

void watch_window(ALLEGRO_DISPLAY *window) {
    auto get_display = glx_call<Display *()>("glXGetCurrentDisplay");
    auto get_drawable = glx_call<GlxDrawable()>("glXGetCurrentDrawable");
    window_connection = get_display ? get_display() : nullptr;
    watched_drawable = get_drawable ? get_drawable() : 0;
    watched_window = al_get_x_window_id(window);
    window_made = true;
}

void stop_watching_window() {
    watched_window = 0;
    watched_drawable = 0;
    window_connection = nullptr;
}

}  // namespace

// A window destroyed while the game only reads the mouse (a button held, waiting for its release)
// or rests would never be drawn on again, and no error would tell. A question about the window
// every WINDOW_CHECK_INTERVAL brings the error that ends the game; the answer costs a round trip
// to the X server, nothing next to a pass.
void notice_a_destroyed_window() {
    static double checked_at = -WINDOW_CHECK_INTERVAL;
    const double now = al_get_time();
    if (!window_connection || watched_window == 0 || now - checked_at < WINDOW_CHECK_INTERVAL) {
        return;
    }
    checked_at = now;
    Window root;
    int x, y;
    unsigned width, height, border, depth;
    XGetGeometry(window_connection, watched_window, &root, &x, &y, &width, &height, &border,
                 &depth);
}

// Allegro opens its connections to the X server while it starts, so the game's answers to losing
// it are in place before that.
void platform_prepare() {
    static bool prepared = false;
    if (prepared) {
        return;
    }
    prepared = true;
    keep_the_real_stderr();
    end_when_x_server_or_window_goes();
    end_when_a_library_crashes_on_a_lost_display();
}

void platform_start() {
    // The window is told when the desktop uncovers or shows it again, so it can show its frame
    // again: the game sends none while nothing on it changes.
    al_set_new_display_flags(al_get_new_display_flags() | ALLEGRO_GENERATE_EXPOSE_EVENTS);
}

void platform_attach_display(ALLEGRO_DISPLAY *window) {
    present_without_refresh_wait(window);
    watch_window(window);
    attach_frames(window);
    attach_input(window);
}

void platform_detach_display() {
    // Allegro's own shut-down of the window is no loss.
    stop_watching_window();
    detach_frames();
    detach_input();
}
