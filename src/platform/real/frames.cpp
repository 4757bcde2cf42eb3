// The real platform's time and frames: rests end at their moments on the animation's clock, and
// frames reach the window no faster than its screen can show them, drawn only when they do.
#include <allegro5/allegro.h>

#include "platform/frame_watch.h"
#include "platform/platform.h"
#include "platform/real/real_platform.h"
#include "platform/rules/frame_pacing.h"

namespace {

ALLEGRO_DISPLAY *window = nullptr;
// The game's routine that draws a frame onto the window, handed over at start-up.
FrameDrawing draw_game_frame = nullptr;
FramePacing pacing;
// The newest frame asked for and not shown yet, and the frame the window shows. A frame costs no
// drawing until it reaches the screen, and is drawn then of its pictures as they are.
WindowFrame held_frame;
WindowFrame shown_frame;
bool shown_any = false;

void flip() {
    al_flip_display();
    tell_frame_reached_window();
}

void put_on_screen(const WindowFrame &frame) {
    // A frame may be shown from inside a rest or a read: the caller may be drawing elsewhere, and
    // carries on where it was.
    ALLEGRO_BITMAP *caller_target = al_get_target_bitmap();
    const double start = al_get_time();
    paint_border_if_owed();
    if (draw_game_frame) {
        draw_game_frame(frame);
    }
    flip();
    present_took(pacing, al_get_time() - start);
    shown_frame = frame;
    shown_any = true;
    if (caller_target) {
        al_set_target_bitmap(caller_target);
    }
}

void show_held_frame_in_rest() {
    if (window && take_held_frame_if_due(pacing, al_get_time())) {
        put_on_screen(held_frame);
    }
}

// A rest ends at `end`, its moment on the animation's clock; one that starts after it (a present
// before it overran) ends at once. A held frame falling due is shown on the way. A rest longer
// than a refresh interval (the title's hold, the completion's rests) is taken in slices of one
// interval, and the window is served between them: uncovered or shown again, it gets its frame
// within an interval, and a window destroyed meanwhile is noticed.
void rest_until(double end, bool serving) {
    for (;;) {
        show_held_frame_in_rest();
        const double now = al_get_time();
        double left = end - now;
        if (left <= 0.0) {
            return;
        }
        if (window) {
            const double before = rest_until_due(pacing, now, left);
            if (before >= 0.0) {
                left = before;
            }
            if (serving && left > pacing.interval) {
                left = pacing.interval;
            }
        }
        al_rest(left);
        if (window && serving) {
            serve_window_events();
            notice_a_destroyed_window();
        }
    }
}

void show_or_hold(const WindowFrame &frame) {
    if (ask_for_frame(pacing, al_get_time())) {
        put_on_screen(frame);
    } else {
        held_frame = frame;
    }
}

}  // namespace

void platform_draw_frames_with(FrameDrawing draw) {
    draw_game_frame = draw;
}

void attach_frames(ALLEGRO_DISPLAY *new_window) {
    window = new_window;
    pacing = FramePacing{};
    pacing.interval = refresh_interval(al_get_display_refresh_rate(new_window));
    shown_any = false;
    fit_window(new_window);
}

void detach_frames() {
    // The screen ends on the last frame asked for; the pictures are still there to draw it.
    if (window && pacing.held) {
        put_on_screen(held_frame);
    }
    window = nullptr;
    forget_window();
}

void window_spoiled() {
    // The desktop has covered, hidden or switched away from the window and lost its picture: the
    // frame it showed goes to it again, unless a newer one is on its way.
    border_spoiled();
    if (window && shown_any && !pacing.held) {
        show_or_hold(shown_frame);
    }
}

void show_held_frame_if_due() {
    // Only reads call this, and the game reads between animations.
    stop_animation_clock(pacing);
    show_held_frame_in_rest();
}

void platform_rest(double seconds) {
    const WatchedRest watched(seconds);
    rest_until(rest_deadline(pacing, al_get_time(), seconds), seconds > pacing.interval);
}

void platform_show(const WindowFrame &frame) {
    if (window) {
        show_or_hold(frame);
    } else if (al_get_current_display() && draw_game_frame) {
        draw_game_frame(frame);
        flip();
    }
    tell_frame_sent();
}
