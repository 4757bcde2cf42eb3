// The real platform: rests, flips, input and sound go straight to Allegro.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include "app/platform.h"

namespace {
ALLEGRO_EVENT_QUEUE *window_events = nullptr;
bool close_requested = false;
}  // namespace

void platform_rest(double seconds) {
    al_rest(seconds);
}

void platform_flip() {
    al_flip_display();
}

void platform_read_mouse(ALLEGRO_MOUSE_STATE *state) {
    al_get_mouse_state(state);
}

void platform_read_keyboard(ALLEGRO_KEYBOARD_STATE *state) {
    al_get_keyboard_state(state);
}

bool platform_play(ALLEGRO_SAMPLE *sample, float gain, float speed) {
    return al_play_sample(sample, gain, 0.0f, speed, ALLEGRO_PLAYMODE_ONCE, nullptr);
}

void platform_stop_sounds() {
    al_stop_samples();
}

void platform_attach_display(ALLEGRO_DISPLAY *window) {
    // Only the window's own events are queued; mouse and keyboard are polled as states.
    window_events = al_create_event_queue();
    if (window_events) {
        al_register_event_source(window_events, al_get_display_event_source(window));
    }
}

void platform_detach_display() {
    if (window_events) {
        al_destroy_event_queue(window_events);
        window_events = nullptr;
    }
}

bool platform_close_requested() {
    ALLEGRO_EVENT event;
    while (window_events && al_get_next_event(window_events, &event)) {
        if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) {
            close_requested = true;
        }
    }
    return close_requested;
}
