// The real platform's input: mouse and keyboard states, with what the window's events add to them
// (quick presses, buttons lost with the window, a remembered Escape, the close button).
#include <allegro5/allegro.h>

#include <vector>

#include "platform/platform.h"
#include "platform/real/real_platform.h"
#include "platform/rules/input_rules.h"

namespace {

// One queue for the window, the mouse and the keyboard. The game still reads states; the events
// only fill in what a state cannot show.
ALLEGRO_EVENT_QUEUE *window_events = nullptr;
bool close_requested = false;
bool escape_pressed = false;
// The mouse's events since its last read, in the order they came.
std::vector<InputEvent> mouse_events;
int ignored_buttons = 0;
ALLEGRO_MOUSE_STATE last_mouse = {};
double last_mouse_read = -1.0;

void note_mouse_event(InputEventKind kind, int button, double time, MousePlace place = {}) {
    mouse_events.push_back({kind, button, time, place});
}

void take_events() {
    ALLEGRO_EVENT event;
    std::vector<InputEvent> keys;
    while (window_events && al_get_next_event(window_events, &event)) {
        const double time = event.any.timestamp;
        switch (event.type) {
            case ALLEGRO_EVENT_DISPLAY_CLOSE:
                close_requested = true;
                break;
            case ALLEGRO_EVENT_KEY_DOWN:
                if (event.keyboard.keycode == ALLEGRO_KEY_ESCAPE) {
                    keys.push_back({InputEventKind::escape_down, 0, time});
                }
                break;
            case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
            case ALLEGRO_EVENT_MOUSE_BUTTON_UP: {
                const InputEventKind kind = event.type == ALLEGRO_EVENT_MOUSE_BUTTON_DOWN
                                                ? InputEventKind::button_down
                                                : InputEventKind::button_up;
                // Allegro numbers buttons from 1; a state holds button n at bit n - 1.
                if (event.mouse.button >= 1 && event.mouse.button <= 31) {
                    const GamePlace place = to_game_place(event.mouse.x, event.mouse.y);
                    note_mouse_event(kind, 1 << (event.mouse.button - 1), time, {place.x, place.y});
                }
                break;
            }
            case ALLEGRO_EVENT_DISPLAY_RESIZE:
                window_resized(time);
                break;
            case ALLEGRO_EVENT_KEY_CHAR:
                if (toggles_fullscreen(event.keyboard)) {
                    toggle_fullscreen();
                }
                break;
            case ALLEGRO_EVENT_DISPLAY_EXPOSE:
            case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
                window_spoiled();
                break;
            case ALLEGRO_EVENT_MOUSE_LEAVE_DISPLAY:
            case ALLEGRO_EVENT_MOUSE_ENTER_DISPLAY:
            case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
            case ALLEGRO_EVENT_DISPLAY_HALT_DRAWING:
            case ALLEGRO_EVENT_DISPLAY_LOST:
                note_mouse_event(InputEventKind::buttons_unknown, 0, time);
                break;
            default:
                break;
        }
    }
    escape_pressed = escape_remembered(escape_pressed, keys);
}

// The window's state first, then the events: an event that comes in between is then either in
// the next read's state or among the events taken now, never lost and never counted twice.
void read_mouse_now(ALLEGRO_MOUSE_STATE *state) {
    al_get_mouse_state(state);
    const GamePlace place = to_game_place(state->x, state->y);
    state->x = place.x;
    state->y = place.y;
    take_events();
    const MouseRead read = fold_mouse_read(state->buttons, {state->x, state->y}, ignored_buttons,
                                           mouse_events, al_get_time());
    mouse_events.clear();
    ignored_buttons = read.ignored;
    state->buttons = read.buttons;
    state->x = read.place.x;
    state->y = read.place.y;
}

bool same_for_the_game(const ALLEGRO_MOUSE_STATE &a, const ALLEGRO_MOUSE_STATE &b) {
    return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

}  // namespace

void attach_input(ALLEGRO_DISPLAY *window) {
    window_events = al_create_event_queue();
    if (window_events) {
        al_register_event_source(window_events, al_get_display_event_source(window));
        if (al_is_mouse_installed()) {
            al_register_event_source(window_events, al_get_mouse_event_source());
        }
        if (al_is_keyboard_installed()) {
            al_register_event_source(window_events, al_get_keyboard_event_source());
        }
    }
}

void detach_input() {
    if (window_events) {
        al_destroy_event_queue(window_events);
        window_events = nullptr;
    }
}

void platform_read_mouse(ALLEGRO_MOUSE_STATE *state) {
    const double called_at = al_get_time();
    show_held_frame_if_due();
    notice_a_destroyed_window();
    read_mouse_now(state);
    if (window_events &&
        wait_before_repeating(same_for_the_game(*state, last_mouse), called_at - last_mouse_read)) {
        al_wait_for_event_timed(window_events, nullptr, REPEAT_WAIT);
        read_mouse_now(state);
    }
    last_mouse = *state;
    last_mouse_read = al_get_time();
}

void platform_read_keyboard(ALLEGRO_KEYBOARD_STATE *state) {
    show_held_frame_if_due();
    al_get_keyboard_state(state);
    take_events();
    if (escape_pressed) {
        // Allegro keeps one bit per key code in the state's key_down words.
        state->__key_down__internal__[ALLEGRO_KEY_ESCAPE / 32] |= 1u << (ALLEGRO_KEY_ESCAPE % 32);
    }
}

bool platform_close_requested() {
    take_events();
    return close_requested;
}
