// The rules that fold the window's input events into the mouse and keyboard states.
#include "platform/rules/input_rules.h"

namespace {

// Every pass of the main loop rests a millisecond between its mouse reads; reads closer together
// than this come from a wait spinning on a held button.
constexpr double SPINNING_GAP = 0.0005;

}  // namespace

// A press that begins and ends between two reads would never show in a state, and taps from a
// touchpad, a touchscreen or a remote desktop are that short. Such a press is reported as down by
// the read that follows it, once, when it began no more than QUICK_PRESS_WINDOW before that read.
// The main loop reads every few milliseconds, so every tap made while it polls falls inside the
// window; a tap made early in an animation, when nothing reads, falls outside and stays unseen as
// before. A held press is in the window's own state and needs no rule to be seen.
//
// By the time a read comes, a fast hand, a touchpad's tap and flick or a remote desktop that
// batches its events may have taken the pointer elsewhere, and the game acts where the pointer is
// in the state it reads. So a read that reports a press made since the previous read reports the
// pointer where that press was made, and the next read reports it where it is: a tap on a tile
// moves that tile, and a tap beside the board never becomes a click on the button the pointer
// went on to. When several presses fall between two reads, the one made first counts.
//
// A window that loses the pointer or the focus, or is hidden, may never hear the release of a
// button held at that moment, and a wait for release would then spin for ever. Such a button
// counts as released from then on, until the window's own state lets it go or it is pressed anew.
// A button held while the pointer enters the window was pressed elsewhere, or let go while the
// window could not hear it: it counts as released too.
MouseRead fold_mouse_read(int window_buttons, MousePlace window_place, int ignored,
                          const std::vector<InputEvent> &events, double read_time) {
    int pressed = 0;  // pressed since the previous read, recently enough to be reported
    int quick = 0;
    MousePlace pressed_at = window_place;  // the first of those presses still reported
    for (const InputEvent &event : events) {
        switch (event.kind) {
            case InputEventKind::button_down:
                ignored &= ~event.button;
                if (event.time >= read_time - QUICK_PRESS_WINDOW) {
                    if ((pressed | quick) == 0) {
                        pressed_at = event.place;
                    }
                    pressed |= event.button;
                }
                break;
            case InputEventKind::button_up:
                quick |= pressed & event.button;
                pressed &= ~event.button;
                break;
            case InputEventKind::buttons_unknown:
                ignored = ~0;
                pressed = 0;
                break;
            case InputEventKind::escape_down:
                break;
        }
    }
    ignored &= window_buttons;
    const int reported = (window_buttons & ~ignored) | quick;
    const bool reports_a_new_press = (quick | (pressed & reported)) != 0;
    return {reported, reports_a_new_press ? pressed_at : window_place, ignored};
}

bool escape_remembered(bool remembered, const std::vector<InputEvent> &events) {
    for (const InputEvent &event : events) {
        remembered = remembered || event.kind == InputEventKind::escape_down;
    }
    return remembered;
}

// A wait for release reads the mouse with no rest for as long as a button is held. Waiting for the
// next event (at most REPEAT_WAIT) only drops reads that would repeat the last state, so the game
// sees the same states in the same order without keeping a core busy. Reads of the main loop are
// never held back: its pace stays its own.
bool wait_before_repeating(bool same_as_before, double seconds_since_previous_read) {
    return same_as_before && seconds_since_previous_read < SPINNING_GAP;
}
