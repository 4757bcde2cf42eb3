// The real platform's input: mouse and keyboard states and the window's close button.
#include <allegro5/allegro.h>

#include "platform/platform.h"
#include "platform/real_platform.h"

namespace {

ALLEGRO_EVENT_QUEUE *window_events = nullptr;
bool close_requested = false;

}  // namespace

void attach_input(ALLEGRO_DISPLAY *window) {
    // Only the window's own events are queued; mouse and keyboard are polled as states.
    window_events = al_create_event_queue();
    if (window_events) {
        al_register_event_source(window_events, al_get_display_event_source(window));
    }
}

void detach_input() {
    if (window_events) {
        al_destroy_event_queue(window_events);
        window_events = nullptr;
    }
}

void platform_read_mouse(ALLEGRO_MOUSE_STATE *state) {
    show_held_frame_if_due();
    al_get_mouse_state(state);
}

void platform_read_keyboard(ALLEGRO_KEYBOARD_STATE *state) {
    show_held_frame_if_due();
    al_get_keyboard_state(state);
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
