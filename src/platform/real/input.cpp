// The real platform's input: mouse and keyboard states, with what the window's events add to them
// (quick presses, buttons lost with the window, a remembered Escape, the close button), and the
// presses of the game's keys in the order they were made.
#include <allegro5/allegro.h>

#include <vector>

#include "platform/platform.h"
#include "platform/real/game_key_codes.h"
#include "platform/real/keys_down.h"
#include "platform/real/real_platform.h"
#include "platform/rules/input_rules.h"

namespace {

// One queue for the window, the mouse and the keyboard. The game still reads states; the events
// only fill in what a state cannot show.
ALLEGRO_EVENT_QUEUE *window_events = nullptr;
bool close_requested = false;
bool escape_pressed = false;
bool escape_in_keyboard_read = false;
// The game's keys: their events go into the fold as they are taken.
KeyFold keys;
std::vector<KeyEvent> key_events;
// When the press that the latest mouse read reports as new was made; -1 when it reports none.
double click_time = -1.0;
// The mouse's events since its last read, in the order they came.
std::vector<InputEvent> mouse_events;
int ignored_buttons = 0;
ALLEGRO_MOUSE_STATE last_mouse = {};

void note_mouse_event(InputEventKind kind, int button, double time, MousePlace place = {}) {
    mouse_events.push_back({kind, button, time, place});
}

void note_key_event(KeyEventKind kind, const ALLEGRO_KEYBOARD_EVENT &event) {
    const bool num_lock = (event.modifiers & ALLEGRO_KEYMOD_NUMLOCK) != 0;
    GameKey key = game_key_of(event.keycode, num_lock);
    if (key == GameKey::none) {
        key = chord_key_of(event.keycode, event.modifiers, kind == KeyEventKind::release);
    }
    if (key != GameKey::none) {
        key_events.push_back({kind, key, event.timestamp, event.keycode});
    }
}

// What X said of the game's keys as the window appeared or got the focus.
void note_keys_at_focus(const KeysDown &keys, double time) {
    for (int keycode : keys.down) {
        key_events.push_back({KeyEventKind::down_at_focus, GameKey::none, time, keycode});
    }
    for (int keycode : keys.up) {
        key_events.push_back({KeyEventKind::up_at_focus, GameKey::none, time, keycode});
    }
}

void take_events() {
    ALLEGRO_EVENT event;
    std::vector<InputEvent> escapes;
    while (window_events && al_get_next_event(window_events, &event)) {
        const double time = event.any.timestamp;
        switch (event.type) {
            case ALLEGRO_EVENT_DISPLAY_CLOSE:
                close_requested = true;
                break;
            case ALLEGRO_EVENT_KEY_DOWN:
                if (event.keyboard.keycode == ALLEGRO_KEY_ESCAPE) {
                    escapes.push_back({InputEventKind::escape_down, 0, time});
                }
                note_key_event(KeyEventKind::press, event.keyboard);
                break;
            case ALLEGRO_EVENT_KEY_CHAR:
                if (toggles_fullscreen(event.keyboard)) {
                    toggle_fullscreen();
                } else if (event.keyboard.repeat) {
                    note_key_event(KeyEventKind::repeat, event.keyboard);
                }
                break;
            case ALLEGRO_EVENT_KEY_UP:
                note_key_event(KeyEventKind::release, event.keyboard);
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
            case ALLEGRO_EVENT_DISPLAY_SWITCH_IN: {
                KeysDown keys;
                if (keys_down_at_focus(&keys)) {
                    note_keys_at_focus(keys, time);
                }
                window_spoiled();
                break;
            }
            case ALLEGRO_EVENT_DISPLAY_EXPOSE:
                window_spoiled();
                break;
            case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
                key_events.push_back({KeyEventKind::all_released, GameKey::none, time});
                note_mouse_event(InputEventKind::buttons_unknown, 0, time);
                break;
            case ALLEGRO_EVENT_MOUSE_ENTER_DISPLAY:
                take_keys_down_words();
                note_mouse_event(InputEventKind::buttons_unknown, 0, time);
                break;
            case ALLEGRO_EVENT_MOUSE_LEAVE_DISPLAY:
            case ALLEGRO_EVENT_DISPLAY_HALT_DRAWING:
            case ALLEGRO_EVENT_DISPLAY_LOST:
                note_mouse_event(InputEventKind::buttons_unknown, 0, time);
                break;
            default:
                break;
        }
    }
    escape_pressed = escape_remembered(escape_pressed, escapes);
    fold_key_events(keys, key_events);
    key_events.clear();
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
    click_time = read.press_time;
    state->buttons = read.buttons;
    state->x = read.place.x;
    state->y = read.place.y;
}

bool same_for_the_game(const ALLEGRO_MOUSE_STATE &a, const ALLEGRO_MOUSE_STATE &b) {
    return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

void read_mouse(ALLEGRO_MOUSE_STATE *state, bool in_a_wait) {
    show_held_frame_if_due();
    notice_a_destroyed_window();
    read_mouse_now(state);
    if (window_events && wait_before_repeating(same_for_the_game(*state, last_mouse), in_a_wait)) {
        al_wait_for_event_timed(window_events, nullptr, REPEAT_WAIT);
        read_mouse_now(state);
    }
    last_mouse = *state;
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
    KeysDown keys;
    if (watch_keys_down(window, &keys)) {
        note_keys_at_focus(keys, al_get_time());
    }
}

void detach_input() {
    stop_watching_keys_down();
    if (window_events) {
        al_destroy_event_queue(window_events);
        window_events = nullptr;
    }
}

void platform_read_mouse(ALLEGRO_MOUSE_STATE *state) {
    read_mouse(state, false);
}

void platform_read_mouse_in_a_wait(ALLEGRO_MOUSE_STATE *state) {
    read_mouse(state, true);
}

void platform_read_keyboard(ALLEGRO_KEYBOARD_STATE *state) {
    show_held_frame_if_due();
    al_get_keyboard_state(state);
    take_events();
    escape_in_keyboard_read = escape_pressed;
}

bool platform_escape_pressed() {
    return escape_in_keyboard_read;
}

// Only what the mouse read took: a press taken later may have come after a click that the next
// read reports.
std::vector<PressedKey> platform_read_presses() {
    return take_presses(keys, click_time);
}

bool platform_key_held(GameKey key) {
    show_held_frame_if_due();
    notice_a_destroyed_window();
    take_events();
    if (window_events && key_held(keys, key)) {
        // A wait for the key's release would otherwise keep a core busy.
        al_wait_for_event_timed(window_events, nullptr, REPEAT_WAIT);
        take_events();
    }
    return key_held(keys, key);
}

// Allegro's clock, the one its events are stamped by.
double platform_now() {
    return al_get_time();
}

void platform_drop_repeats() {
    drop_repeats(keys, al_get_time());
}

bool platform_close_requested() {
    take_events();
    return close_requested;
}

void serve_window_events() {
    take_events();
}
