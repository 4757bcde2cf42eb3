// How the real platform turns the window's input events into the states the game reads: quick
// presses that fall between two reads, buttons the window lost while held, a remembered Escape
// and the short wait of a read that would only repeat the last one.
#pragma once

#include <vector>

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
struct MouseRead {
    int buttons;
    MousePlace place;
    int ignored;
};
MouseRead fold_mouse_read(int window_buttons, MousePlace window_place, int ignored,
                          const std::vector<InputEvent> &events, double read_time);

// Escape pressed at any time is kept until the game quits.
bool escape_remembered(bool remembered, const std::vector<InputEvent> &events);

// Whether a mouse read, about to report what the previous one did, waits for the next event first.
bool wait_before_repeating(bool same_as_before, double seconds_since_previous_read);
// The longest such wait.
constexpr double REPEAT_WAIT = 0.001;
