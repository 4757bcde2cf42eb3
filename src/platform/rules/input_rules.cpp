// The rules that fold the window's input events into the mouse and keyboard states.
#include "platform/rules/input_rules.h"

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
    double pressed_time = -1.0;
    for (const InputEvent &event : events) {
        switch (event.kind) {
            case InputEventKind::button_down:
                ignored &= ~event.button;
                if (event.time >= read_time - QUICK_PRESS_WINDOW) {
                    if ((pressed | quick) == 0) {
                        pressed_at = event.place;
                        pressed_time = event.time;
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
    return {reported, reports_a_new_press ? pressed_at : window_place, ignored,
            reports_a_new_press ? pressed_time : -1.0};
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
bool wait_before_repeating(bool same_as_before, bool read_in_a_wait) {
    return same_as_before && read_in_a_wait;
}

namespace {

unsigned bit_of(GameKey key) {
    return 1u << static_cast<int>(key);
}

KeyKnown known_of(const KeyFold &fold, int keycode) {
    const auto found = fold.known.find(keycode);
    return found == fold.known.end() ? KeyKnown::unknown : found->second;
}

// Only keys the event names are known: without a key code the fold acts on the game's keys alone.
void set_known(KeyFold &fold, int keycode, KeyKnown known) {
    if (keycode != 0) {
        fold.known[keycode] = known;
    }
}

void count_press(KeyFold &fold, const KeyEvent &event) {
    set_known(fold, event.keycode, KeyKnown::down_heard);
    if (event.keycode != 0) {
        fold.pressed_as[event.keycode] = event.key;
    }
    fold.held |= bit_of(event.key);
    fold.presses.push_back({event.key, event.time, false});
}

}  // namespace

// Every press counts, however short, and in the order made: the game reads between its
// animations, so a press made during one waits in the list until they end. A repeat counts only
// for a key whose press the window heard and only when it came after the game was last busy:
// repeats that pile up during a slide would otherwise run the tiles on after the key is let go.
//
// A key held before the game starts, or while the window has no focus, does nothing until it is
// let go and pressed again: a player who alt-tabs back with a finger on an arrow, or starts the
// game from a key still held, must not see tiles slide. What X said of the keys as the window got
// the focus tells the library's press of such a key for the repeat it is, and a repeat of a key
// that was up then for the press it is. With nothing said, the library's words are taken.
void fold_key_events(KeyFold &fold, const std::vector<KeyEvent> &events) {
    for (const KeyEvent &event : events) {
        const KeyKnown known = known_of(fold, event.keycode);
        switch (event.kind) {
            case KeyEventKind::press:
                if (known != KeyKnown::down_unheard) {
                    count_press(fold, event);
                }
                break;
            case KeyEventKind::repeat:
                if (known == KeyKnown::up) {
                    count_press(fold, event);
                } else if (known != KeyKnown::down_unheard &&
                           (fold.held & bit_of(event.key)) != 0 && moves_a_tile(event.key) &&
                           event.time >= fold.repeats_from) {
                    fold.presses.push_back({event.key, event.time, true});
                }
                break;
            // A key let go ends what its press counted as, whatever the modifiers now say: Ctrl
            // and Shift may be let go before the letter they were held with.
            case KeyEventKind::release: {
                const auto pressed = fold.pressed_as.find(event.keycode);
                const bool told = pressed != fold.pressed_as.end();
                set_known(fold, event.keycode, KeyKnown::up);
                fold.held &= ~bit_of(told ? pressed->second : event.key);
                if (told) {
                    fold.pressed_as.erase(pressed);
                }
                break;
            }
            case KeyEventKind::all_released:
                fold.held = 0;
                fold.known.clear();
                fold.pressed_as.clear();
                break;
            // A press heard since the focus came stays heard, whatever X says of the key.
            case KeyEventKind::down_at_focus:
                if (known != KeyKnown::down_heard) {
                    set_known(fold, event.keycode, KeyKnown::down_unheard);
                }
                break;
            case KeyEventKind::up_at_focus:
                if (known != KeyKnown::down_heard) {
                    set_known(fold, event.keycode, KeyKnown::up);
                }
                break;
        }
    }
}

bool key_held(const KeyFold &fold, GameKey key) {
    return (fold.held & bit_of(key)) != 0;
}

std::vector<PressedKey> take_presses(KeyFold &fold, double click_time) {
    std::vector<PressedKey> taken;
    for (const KeyFold::Press &press : fold.presses) {
        taken.push_back({press.key, click_time >= 0.0 && press.time > click_time, press.time});
    }
    fold.presses.clear();
    return taken;
}

void drop_repeats(KeyFold &fold, double now) {
    std::vector<KeyFold::Press> kept;
    for (const KeyFold::Press &press : fold.presses) {
        if (!press.repeat || press.time >= now) {
            kept.push_back(press);
        }
    }
    fold.presses = kept;
    fold.repeats_from = now;
}
