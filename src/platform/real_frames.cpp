// The real platform's time and frames: rests go to Allegro, and frames reach the window no faster
// than its screen can show them.
#include <allegro5/allegro.h>

#include "platform/frame_pacing.h"
#include "platform/platform.h"
#include "platform/real_platform.h"

namespace {

ALLEGRO_DISPLAY *window = nullptr;
FramePacing pacing;
// What a held frame shows once due: this picture drawn over the back buffer, or, when null, the
// back buffer as the caller left it. Every frame of the game is drawn whole, so either is the
// newest scene; a held present costs no drawing until its frame reaches the screen.
ALLEGRO_BITMAP *held_picture = nullptr;

void put_on_screen_of(ALLEGRO_DISPLAY *screen, ALLEGRO_BITMAP *picture) {
    al_set_target_backbuffer(screen);
    if (picture) {
        al_draw_bitmap(picture, 0, 0, 0);
    }
    al_flip_display();
}

void put_on_screen(ALLEGRO_BITMAP *picture) {
    put_on_screen_of(window, picture);
}

// A frame shown from inside a rest or a read: the caller may be drawing elsewhere, and carries on
// where it was.
void show_held_frame() {
    ALLEGRO_BITMAP *caller_target = al_get_target_bitmap();
    put_on_screen(held_picture);
    held_picture = nullptr;
    if (caller_target) {
        al_set_target_bitmap(caller_target);
    }
}

// The title's hold is the one long rest: it is taken in pieces, so that a window destroyed during
// it is noticed well within a second.
void rest(double seconds) {
    constexpr double LONGEST_PIECE = 0.25;
    while (seconds > LONGEST_PIECE) {
        al_rest(LONGEST_PIECE);
        seconds -= LONGEST_PIECE;
        notice_a_destroyed_window();
    }
    al_rest(seconds);
}

}  // namespace

void attach_frames(ALLEGRO_DISPLAY *new_window) {
    window = new_window;
    pacing = FramePacing{};
    pacing.interval = refresh_interval(al_get_display_refresh_rate(new_window));
    held_picture = nullptr;
}

void detach_frames() {
    // The bitmaps may be gone by now, so only a frame already on the back buffer is shown.
    if (window && pacing.held && !held_picture) {
        show_held_frame();
    }
    window = nullptr;
    held_picture = nullptr;
}

void show_held_frame_if_due() {
    if (window && held_frame_due(pacing, al_get_time())) {
        show_held_frame();
    }
}

void platform_rest(double seconds) {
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

void platform_flip() {
    held_picture = nullptr;
    if (!window || ask_for_frame(pacing, al_get_time())) {
        al_flip_display();
    }
}

void platform_present(ALLEGRO_BITMAP *picture) {
    if (!window) {
        ALLEGRO_DISPLAY *current = al_get_current_display();
        if (current) {
            put_on_screen_of(current, picture);
        }
        return;
    }
    al_set_target_backbuffer(window);
    if (ask_for_frame(pacing, al_get_time())) {
        held_picture = nullptr;
        put_on_screen(picture);
    } else {
        held_picture = picture;
    }
}
