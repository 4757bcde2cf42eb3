// Resizes asked of the X server over a connection of the benchmark's own, as a player's drag or a
// window manager's key would make them, and the game's passes running until the picture follows.
#include "window_resizes.h"

#include <X11/Xlib.h>
#include <allegro5/allegro.h>
#include <allegro5/allegro_x.h>
#include <unistd.h>

#include "animation_runs.h"
#include "app/run_game.h"
#include "bench_clock.h"
#include "call_log.h"
#include "floor_measures.h"
#include "game/game_state.h"
#include "platform/rules/window_scale.h"
#include "scenes/transitions.h"
#include "screen/resources.h"

namespace {

// Long enough for a loaded machine's window manager; a resize not shown by then counts as lost.
constexpr double GIVE_UP_SECONDS = 3.0;
// After each resize the game's passes run a little longer, so that any later event of the same
// resize is taken before the next one is asked for.
constexpr double SETTLE_SECONDS = 0.2;

ALLEGRO_KEYBOARD_STATE keyboard = {};

int scale_of(int width, int height) {
    return place_picture(width, height, 480, 360).scale;
}

int window_scale_now() {
    return scale_of(al_get_display_width(display), al_get_display_height(display));
}

// The scale the resizes go to from the window's own, and back.
int other_scale(bool fullscreen) {
    const int scale = window_scale_now();
    return fullscreen ? 1 : scale == 1 ? 2 : scale - 1;
}

void run_passes_for(double seconds) {
    const double until = monotonic_seconds() + seconds;
    while (monotonic_seconds() < until) {
        run_pass(&keyboard);
    }
}

// The window manager is asked, as the desktop's own pager or key would ask, to add or remove the
// window's fullscreen state.
void ask_fullscreen(Display *x, Window window, bool on) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(x, "_NET_WM_STATE", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = on ? 1 : 0;
    message.xclient.data.l[1] =
        static_cast<long>(XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False));
    message.xclient.data.l[2] = 0;
    message.xclient.data.l[3] = 1;  // asked by an application
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &message);
}

// A fullscreen window is asked of the window manager to fill the screen or leave it; any other is
// asked of the X server for the size.
void ask_resize(Display *x, Window window, bool fullscreen, bool grow, int width, int height) {
    if (fullscreen) {
        ask_fullscreen(x, window, grow);
    } else {
        XResizeWindow(x, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    }
    XFlush(x);
}

// Asks once, then runs the game's passes until the window has taken a size of another scale and
// a frame has reached it after that; adds the two delays, or says what went wrong.
void resize_once(ResizeResult &result, Display *x, Window window, bool fullscreen, bool grow,
                 int width, int height) {
    const int scale_before = window_scale_now();
    clear_call_log();
    ask_resize(x, window, fullscreen, grow, width, height);
    ++result.asked;
    const double give_up = monotonic_seconds() + GIVE_UP_SECONDS;
    while (monotonic_seconds() < give_up) {
        run_pass(&keyboard);
        const CallLog &log = call_log();
        for (const ResizeRecord &resize : log.resizes) {
            if (scale_of(resize.width, resize.height) == scale_before) {
                continue;
            }
            if (log.flips.size() > resize.flips_before) {
                const double shown = log.flips[resize.flips_before];
                result.event_to_frame.push_back(shown - resize.event);
                run_passes_for(SETTLE_SECONDS);
                return;
            }
            break;
        }
    }
    result.fault = "a resize was not shown within " + std::to_string(GIVE_UP_SECONDS) + " s";
    run_passes_for(SETTLE_SECONDS);
}

// The same resize with nothing of the game's: the window's event taken from a queue of the
// benchmark's own, the size acknowledged, the border cleared where the picture leaves one, and a
// bare present at the new scale. The first touch of the renderer's new back buffer is all in it,
// as it is in the game's first frame at a new size.
void bare_resize_once(ResizeResult &result, ALLEGRO_EVENT_QUEUE *queue, Display *x, Window window,
                      bool fullscreen, bool grow, int width, int height) {
    const int scale_before = window_scale_now();
    ask_resize(x, window, fullscreen, grow, width, height);
    ++result.asked;
    ALLEGRO_EVENT event;
    while (al_wait_for_event_timed(queue, &event, static_cast<float>(GIVE_UP_SECONDS))) {
        if (event.type != ALLEGRO_EVENT_DISPLAY_RESIZE) {
            continue;
        }
        const double event_time = event.any.timestamp + (monotonic_seconds() - al_get_time());
        al_acknowledge_resize(display);
        if (window_scale_now() == scale_before) {
            continue;
        }
        al_set_target_backbuffer(display);
        const int now_width = al_get_display_width(display);
        const int now_height = al_get_display_height(display);
        const PicturePlace place = place_picture(now_width, now_height, 480, 360);
        if (480 * place.scale < now_width || 360 * place.scale < now_height) {
            al_clear_to_color(al_map_rgb(9, 62, 24));  // the game's border, the table's baize
        }
        bare_present();
        const double shown = monotonic_seconds();
        result.event_to_frame.push_back(shown - event_time);
        // Later events of the same resize are taken before the next one is asked for.
        const double settle_until = monotonic_seconds() + SETTLE_SECONDS;
        while (al_wait_for_event_timed(queue, &event,
                                       static_cast<float>(settle_until - monotonic_seconds()))) {
            if (event.type == ALLEGRO_EVENT_DISPLAY_RESIZE) {
                al_acknowledge_resize(display);
            }
        }
        return;
    }
    result.fault = "a resize was not shown within " + std::to_string(GIVE_UP_SECONDS) + " s";
}

}  // namespace

std::vector<ResizeResult> run_resizes(int count, bool fullscreen) {
    const int width = al_get_display_width(display);
    const int height = al_get_display_height(display);
    const int scale = window_scale_now();
    const int other = other_scale(fullscreen);
    std::vector<ResizeResult> results(2);
    const std::string here = fullscreen ? "fullscreen, scale " + std::to_string(scale)
                                        : "scale " + std::to_string(scale);
    const std::string there = "scale " + std::to_string(other);
    results[0].name = here + " to " + there;
    results[1].name = there + " to " + here;
    Display *x = XOpenDisplay(nullptr);
    if (!x) {
        results[0].fault = results[1].fault = "no connection to the X server";
        return results;
    }
    const Window window = al_get_x_window_id(display);
    // A new board, not yet solved, and nothing moving on it: the frame after each resize is the
    // resize's own.
    new_game_sweep();
    deal_level(1);
    if (game.board[1] == 1 && game.board[2] == 2) {
        game.board[1] = 2;
        game.board[2] = 1;
    }
    run_passes_for(SETTLE_SECONDS);
    for (int i = 0; i < count; ++i) {
        resize_once(results[0], x, window, fullscreen, false, 480 * other, 360 * other);
        resize_once(results[1], x, window, fullscreen, true, width, height);
    }
    // The floor: the same resizes with a bare present for the frame. The game's passes do not run
    // meanwhile; they take the window's last size when they run again.
    results.resize(4);
    results[2].name = "bare window: " + results[0].name;
    results[3].name = "bare window: " + results[1].name;
    results[2].floor = results[3].floor = true;
    ALLEGRO_EVENT_QUEUE *queue = al_create_event_queue();
    if (!queue) {
        results[2].fault = results[3].fault = "no event queue";
    } else {
        al_register_event_source(queue, al_get_display_event_source(display));
        ALLEGRO_BITMAP *previous = al_get_target_bitmap();
        for (int i = 0; i < count; ++i) {
            bare_resize_once(results[2], queue, x, window, fullscreen, false, 480 * other,
                             360 * other);
            bare_resize_once(results[3], queue, x, window, fullscreen, true, width, height);
        }
        al_destroy_event_queue(queue);
        al_set_target_bitmap(previous);
    }
    run_passes_for(SETTLE_SECONDS);
    XCloseDisplay(x);
    return results;
}

bool wait_for_window_manager(double seconds) {
    Display *x = XOpenDisplay(nullptr);
    if (!x) {
        return false;
    }
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    const double give_up = monotonic_seconds() + seconds;
    bool running = false;
    while (!running && monotonic_seconds() < give_up) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char *value = nullptr;
        running = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType,
                                     &type, &format, &items, &left, &value) == Success &&
                  items > 0;
        if (value) {
            XFree(value);
        }
        if (!running) {
            usleep(50000);
        }
    }
    XCloseDisplay(x);
    return running;
}
