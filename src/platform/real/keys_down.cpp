// The real platform's word from X on which of the game's keys are down as the window appears and
// as it gets the focus.
#include "platform/real/keys_down.h"

#include <allegro5/allegro_x.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <deque>

namespace {

// Each of the game's keys on the keyboard as Allegro codes it, and the symbol X gives it; the
// keypad's keys by their symbols without Num Lock, as Allegro names them. Escape is not here: it
// is remembered however it comes.
struct GameKeyOnX {
    int allegro_code;
    KeySym symbol;
};
constexpr GameKeyOnX GAME_KEYS_ON_X[] = {
    {ALLEGRO_KEY_LEFT, XK_Left},     {ALLEGRO_KEY_RIGHT, XK_Right},
    {ALLEGRO_KEY_UP, XK_Up},         {ALLEGRO_KEY_DOWN, XK_Down},
    {ALLEGRO_KEY_PAD_4, XK_KP_Left}, {ALLEGRO_KEY_PAD_6, XK_KP_Right},
    {ALLEGRO_KEY_PAD_8, XK_KP_Up},   {ALLEGRO_KEY_PAD_2, XK_KP_Down},
    {ALLEGRO_KEY_PAD_1, XK_KP_End},  {ALLEGRO_KEY_PAD_3, XK_KP_Page_Down},
    {ALLEGRO_KEY_1, XK_1},           {ALLEGRO_KEY_2, XK_2},
    {ALLEGRO_KEY_3, XK_3},           {ALLEGRO_KEY_N, XK_n},
    {ALLEGRO_KEY_F2, XK_F2},         {ALLEGRO_KEY_F1, XK_F1},
    {ALLEGRO_KEY_H, XK_h},           {ALLEGRO_KEY_M, XK_m},
    {ALLEGRO_KEY_U, XK_u},           {ALLEGRO_KEY_BACKSPACE, XK_BackSpace},
    {ALLEGRO_KEY_R, XK_r},           {ALLEGRO_KEY_Z, XK_z},
    {ALLEGRO_KEY_Y, XK_y},
};

// A connection of the game's own, since Allegro keeps its own to itself; only the game's thread
// uses it.
Display *connection = nullptr;
struct KeyOnKeyboard {
    int allegro_code;
    KeyCode x_code;
};
std::vector<KeyOnKeyboard> game_keys;

void read_keymap(const char (&keymap)[32], KeysDown *keys) {
    keys->down.clear();
    keys->up.clear();
    for (const KeyOnKeyboard &key : game_keys) {
        const bool down = (keymap[key.x_code / 8] >> (key.x_code % 8)) & 1;
        (down ? keys->down : keys->up).push_back(key.allegro_code);
    }
}

bool ask_x(KeysDown *keys) {
    char keymap[32] = {};
    if (!XQueryKeymap(connection, keymap)) {
        return false;
    }
    read_keymap(keymap, keys);
    return true;
}

// X tells every client that asks which keys are down at the very moment the window gets the
// focus, in the event that follows the focus's own: a key pressed just after counts, however
// late the game reads Allegro's switch-in. Allegro tells a switch-in for each of the window's
// focus changes of the plain kind (not those a grab of the keyboard makes), so the focuses X told
// of, counted the same way, answer the switch-ins in the order both came.
struct Focus {
    char keymap[32];
};
std::deque<Focus> focuses;
bool after_focus = false;  // the last event read was a focus that Allegro tells of too

void take_x_events() {
    while (XPending(connection) > 0) {
        XEvent event;
        XNextEvent(connection, &event);
        if (event.type == KeymapNotify && after_focus) {
            Focus &focus = focuses.back();
            // The event leaves out the first byte, which holds no key.
            for (int byte = 1; byte < 32; ++byte) {
                focus.keymap[byte] = event.xkeymap.key_vector[byte];
            }
        }
        after_focus = event.type == FocusIn && event.xfocus.mode == NotifyNormal;
        if (after_focus) {
            focuses.push_back({});
        }
    }
}

}  // namespace

bool watch_keys_down(ALLEGRO_DISPLAY *window, KeysDown *keys_now) {
    connection = XOpenDisplay(nullptr);
    if (!connection) {
        return false;
    }
    game_keys.clear();
    for (const GameKeyOnX &key : GAME_KEYS_ON_X) {
        // A key the keyboard's map lacks cannot be held.
        if (const KeyCode code = XKeysymToKeycode(connection, key.symbol)) {
            game_keys.push_back({key.allegro_code, code});
        }
    }
    if (const XID x_window = al_get_x_window_id(window)) {
        XSelectInput(connection, x_window, FocusChangeMask | KeymapStateMask);
    }
    return ask_x(keys_now);
}

void stop_watching_keys_down() {
    if (connection) {
        XCloseDisplay(connection);
        connection = nullptr;
    }
    focuses.clear();
    after_focus = false;
}

bool keys_down_at_focus(KeysDown *keys) {
    if (!connection) {
        return false;
    }
    // The focus that Allegro told of reached this connection no later than the answer to this.
    XSync(connection, False);
    take_x_events();
    if (focuses.empty()) {
        // It came before the window was watched: what X says now is the nearest word.
        return ask_x(keys);
    }
    read_keymap(focuses.front().keymap, keys);
    focuses.pop_front();
    return true;
}

void take_keys_down_words() {
    if (connection) {
        take_x_events();
    }
}
