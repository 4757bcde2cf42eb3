// The real platform's time and frames: rests go to Allegro, and frames reach the window no faster
// than its screen can show them, drawn only when they do.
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
    paint_border_if_owed();
    if (draw_game_frame) {
        draw_game_frame(frame);
    }
    flip();
    shown_frame = frame;
    shown_any = true;
    if (caller_target) {
        al_set_target_bitmap(caller_target);
    }
}

// A rest longer than a refresh interval (the title's hold, the completion's rests) is taken in
// slices of one interval, and the window is served between them: uncovered or shown again, it
// gets its frame within an interval, and a window destroyed meanwhile is noticed. The rest ends
// when it was due to end, however long serving took.
void rest(double seconds) {
    const double slice = pacing.interval;
    if (!window || seconds <= slice) {
        al_rest(seconds);
        return;
    }
    const double end = al_get_time() + seconds;
    for (double left = seconds; left > 0.0; left = end - al_get_time()) {
        al_rest(left < slice ? left : slice);
        serve_window_events();
        show_held_frame_if_due();
        notice_a_destroyed_window();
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
    if (window && take_held_frame_if_due(pacing, al_get_time())) {
        put_on_screen(held_frame);
    }
}

void platform_rest(double seconds) {
    const WatchedRest watched(seconds);
    const double before = window ? rest_until_due(pacing, al_get_time(), seconds) : -1.0;
    if (before < 0.0) {
        rest(seconds);
        return;
    }
    // The held frame falls due inside this rest: it is shown then, and the rest still lasts as
    // long as the animation asked.
    if (before > 0.0) {
        rest(before);
    }
    show_held_frame_if_due();
    rest(seconds - before);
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
