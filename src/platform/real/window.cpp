// The real platform's window: presents that do not wait for the refresh, and a window or a desktop
// that goes away.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_x.h>

#include <atomic>
#include <cstdlib>

#include <dlfcn.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/real/real_platform.h"
#include "platform/real/voice_pacing.h"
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
// thread noticed: Allegro's own shut-down then runs under the game's feet and aborts, and may
// itself fail on the lost window. With the window or the desktop gone there is nothing left to
// show or release, so the game says why and ends at once. Two threads may notice together: the
// first one says it, once, and the other waits for the end.
template <size_t length>
[[noreturn]] void end_saying(const char (&message)[length]) {
    static std::atomic<bool> ending{false};
    if (!ending.exchange(true)) {
        const ssize_t written = write(STDERR_FILENO, message, length - 1);
        (void)written;
        _exit(EXIT_FAILURE);
    }
    for (;;) {
        pause();
    }
}

int end_on_lost_x_server(Display *) {
    end_saying("przesuwanka: the X display went away; the game ends\n");
}

// The window as X knows it, and as GLX draws on it; zero while there is none.
std::atomic<XID> watched_window{0};
std::atomic<XID> watched_drawable{0};
Display *window_connection = nullptr;

using ErrorHandler = int (*)(Display *, XErrorEvent *);
ErrorHandler xlib_error_handler = nullptr;

// Once the window is gone, every request on it fails with an error that names it: drawing on it
// and asking its size as a missing window or drawable, GLX's own requests with errors of GLX's
// numbers. Any other error is left to Xlib, as before.
int end_on_lost_window(Display *connection, XErrorEvent *error) {
    const bool names_a_lost_resource = error->error_code == BadWindow ||
                                       error->error_code == BadDrawable ||
                                       error->error_code >= FirstExtensionError;
    const XID resource = error->resourceid;
    const bool ours = resource != 0 && (resource == watched_window || resource == watched_drawable);
    if (names_a_lost_resource && ours) {
        end_saying("przesuwanka: the window was closed from outside; the game ends\n");
    }
    return xlib_error_handler ? xlib_error_handler(connection, error) : 0;
}

// The handlers are set through the X library that Allegro loaded, so the game links none of its
// own.
template <typename Function>
Function *xlib_call(const char *name) {
    return reinterpret_cast<Function *>(dlsym(RTLD_DEFAULT, name));
}

void end_when_x_server_or_window_goes() {
    using IoErrorHandler = int (*)(Display *);
    if (auto set_handler = xlib_call<IoErrorHandler(IoErrorHandler)>("XSetIOErrorHandler")) {
        set_handler(end_on_lost_x_server);
    }
    if (auto set_handler = xlib_call<ErrorHandler(ErrorHandler)>("XSetErrorHandler")) {
        xlib_error_handler = set_handler(end_on_lost_window);
    }
}

void watch_window(ALLEGRO_DISPLAY *window) {
    auto get_display = glx_call<Display *()>("glXGetCurrentDisplay");
    auto get_drawable = glx_call<GlxDrawable()>("glXGetCurrentDrawable");
    window_connection = get_display ? get_display() : nullptr;
    watched_drawable = get_drawable ? get_drawable() : 0;
    watched_window = al_get_x_window_id(window);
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
    static const auto get_geometry =
        xlib_call<int(Display *, Drawable, Window *, int *, int *, unsigned *, unsigned *,
                      unsigned *, unsigned *)>("XGetGeometry");
    const double now = al_get_time();
    if (!window_connection || watched_window == 0 || !get_geometry ||
        now - checked_at < WINDOW_CHECK_INTERVAL) {
        return;
    }
    checked_at = now;
    Window root;
    int x, y;
    unsigned width, height, border, depth;
    get_geometry(window_connection, watched_window, &root, &x, &y, &width, &height, &border,
                 &depth);
}

void platform_start() {
    end_when_x_server_or_window_goes();
    // The window is told when the desktop uncovers or shows it again, so it can show its frame
    // again: the game sends none while nothing on it changes.
    al_set_new_display_flags(al_get_new_display_flags() | ALLEGRO_GENERATE_EXPOSE_EVENTS);
}

void platform_attach_display(ALLEGRO_DISPLAY *window) {
    present_without_refresh_wait(window);
    watch_window(window);
    attach_frames(window);
    attach_input(window);
    // The game reserves its samples before it opens the window, so the default mixer, if there
    // is sound at all, is there to be kept to real time's pace.
    pace_default_voice();
}

void platform_detach_display() {
    // Allegro's own shut-down of the window is no loss.
    stop_watching_window();
    detach_frames();
    detach_input();
}
