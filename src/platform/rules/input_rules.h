// How the real platform turns the window's input events into the states the game reads: quick
// presses that fall between two reads, buttons the window lost while held, a remembered Escape,
// the presses of the game's keys in order and the short wait of a read that would only repeat the
// last one.
#pragma once

#include <map>
#include <vector>

#include "platform/game_keys.h"

enum class InputEventKind {
    button_down,
    button_up,
    // The window may not hear the release of a held button: it lost the pointer or the keyboard
    // focus, or was hidden. A hidden window hears nothing at all until the pointer comes back to
    // it, so the pointer's return counts too.
    buttons_unknown,
    escape_down,
};

// A place in the window, in pixels.
struct MousePlace {
    int x, y;
};

struct InputEvent {
    InputEventKind kind;
    int button;             // the button's bit in a state's mask, for button_down and button_up
    double time;            // Allegro's clock, as on the event
    MousePlace place = {};  // the pointer's, for button_down and button_up
};

// How long before a read a press may begin and still be reported by it once it has ended.
constexpr double QUICK_PRESS_WINDOW = 0.05;

// The mouse buttons a read reports and where it puts the pointer, from the window's own state of
// the buttons and the pointer and the events that came since the previous read. `ignored` carries,
// from one read to the next, the buttons the window still holds down although they count as
// released.
// `press_time` is when the press it reports as new was made, or -1 when it reports none.
struct MouseRead {
    int buttons;
    MousePlace place;
    int ignored;
    double press_time = -1.0;
};
MouseRead fold_mouse_read(int window_buttons, MousePlace window_place, int ignored,
                          const std::vector<InputEvent> &events, double read_time);

// Escape pressed at any time is kept until the game quits.
bool escape_remembered(bool remembered, const std::vector<InputEvent> &events);

// Whether a mouse read, about to report what the previous one did, waits for the next event first:
// only a read made by a wait that reads again at once does.
bool wait_before_repeating(bool same_as_before, bool read_in_a_wait);
// The longest such wait.
constexpr double REPEAT_WAIT = 0.001;

enum class KeyEventKind {
    press,
    repeat,  // the keyboard's own repeat of a held key
    release,
    // The window lost the focus: it may never hear the releases of the keys held then.
    all_released,
    // X said the key was down, or up, when the window appeared or got the focus.
    down_at_focus,
    up_at_focus,
};
struct KeyEvent {
    KeyEventKind kind;
    GameKey key;      // none for all_released, down_at_focus and up_at_focus
    double time;      // Allegro's clock, as on the event
    int keycode = 0;  // the key on the keyboard, as Allegro codes it; 0 when not told
};

// What the window knows of one key on the keyboard. The library tells a press from a repeat by
// the last press it heard, and the window hears a key only while it has the focus, so:
// - a key that was already down when the window got the focus reaches the window first as a
//   press: its press was never heard (down_unheard), and that press is its repeat;
// - a key let go while the window had no focus and pressed again after reaches it as a repeat
//   of the press heard before (up, by what X said when the focus came back).
enum class KeyKnown { unknown, down_heard, down_unheard, up };

// What the keyboard's events leave for the game: the presses not yet read, the keys held, from
// when repeats count again, and what is known of each key on the keyboard.
struct KeyFold {
    struct Press {
        GameKey key;
        double time;
        bool repeat;
    };
    std::vector<Press> presses;
    unsigned held = 0;  // one bit per GameKey
    double repeats_from = -1.0;
    std::map<int, KeyKnown> known;      // by key code; a key not in it is unknown
    std::map<int, GameKey> pressed_as;  // by key code, the keys held as their press counted
};
void fold_key_events(KeyFold &fold, const std::vector<KeyEvent> &events);
bool key_held(const KeyFold &fold, GameKey key);
// The presses not yet read, in order, marked after the click made at `click_time` (-1: none).
std::vector<PressedKey> take_presses(KeyFold &fold, double click_time);
// The game was busy until `now`: the repeats that came before are dropped.
void drop_repeats(KeyFold &fold, double now);
