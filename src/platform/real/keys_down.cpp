// The real platform's word from X on which of the game's keys are down as the window gets the
// focus.
#include "platform/real/keys_down.h"

#include <allegro5/allegro_x.h>

#include <X11/keysym.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <dlfcn.h>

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

// X is asked over a connection of our own, through the X library that Allegro loaded, so the
// game links none of its own and never shares Allegro's connection between threads.
template <typename Function>
Function *xlib_call(const char *name) {
    return reinterpret_cast<Function *>(dlsym(RTLD_DEFAULT, name));
}

Display *connection = nullptr;
int (*query_keymap)(Display *, char *) = nullptr;
int (*close_display)(Display *) = nullptr;
int (*select_input)(Display *, Window, long) = nullptr;
int (*sync)(Display *, Bool) = nullptr;
int (*pending)(Display *) = nullptr;
int (*next_event)(Display *, XEvent *) = nullptr;
struct KeyOnKeyboard {
    int allegro_code;
    KeyCode x_code;
};
std::vector<KeyOnKeyboard> game_keys;

bool open_connection() {
    auto open_display = xlib_call<Display *(const char *)>("XOpenDisplay");
    auto keysym_to_keycode = xlib_call<KeyCode(Display *, KeySym)>("XKeysymToKeycode");
    query_keymap = xlib_call<int(Display *, char *)>("XQueryKeymap");
    close_display = xlib_call<int(Display *)>("XCloseDisplay");
    select_input = xlib_call<int(Display *, Window, long)>("XSelectInput");
    sync = xlib_call<int(Display *, Bool)>("XSync");
    pending = xlib_call<int(Display *)>("XPending");
    next_event = xlib_call<int(Display *, XEvent *)>("XNextEvent");
    if (!open_display || !keysym_to_keycode || !query_keymap || !close_display || !select_input ||
        !sync || !pending || !next_event) {
        return false;
    }
    connection = open_display(nullptr);
    if (!connection) {
        return false;
    }
    game_keys.clear();
    for (const GameKeyOnX &key : GAME_KEYS_ON_X) {
        // A key the keyboard's map lacks cannot be held.
        if (const KeyCode code = keysym_to_keycode(connection, key.symbol)) {
            game_keys.push_back({key.allegro_code, code});
        }
    }
    return true;
}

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
    if (!connection || !query_keymap(connection, keymap)) {
        return false;
    }
    read_keymap(keymap, keys);
    return true;
}

// X tells every client that asks which keys are down at the very moment the window gets the
// focus, in the event that follows the focus's own: a key pressed just after counts, however
// late the question comes. The latest such word not yet used is kept here.
bool focus_keymap_kept = false;
char focus_keymap[32] = {};
bool after_focus = false;  // the last event read was a focus's

void take_x_events() {
    while (pending(connection) > 0) {
        XEvent event;
        next_event(connection, &event);
        if (event.type == KeymapNotify && after_focus) {
            for (int byte = 1; byte < 32; ++byte) {
                focus_keymap[byte] = event.xkeymap.key_vector[byte];
            }
            focus_keymap_kept = true;
        }
        after_focus = event.type == FocusIn;
    }
}

// The keys down when the window got the focus, or now when X's word on that moment is missing.
bool keys_down_at_latest_focus(KeysDown *keys) {
    sync(connection, False);
    take_x_events();
    if (!focus_keymap_kept) {
        return ask_x(keys);
    }
    focus_keymap_kept = false;
    read_keymap(focus_keymap, keys);
    return true;
}

// The game may not read its events for seconds (the title, the deal), and a key pressed in that
// time, after the focus came, must count. So X is asked the moment Allegro tells of the focus,
// by a thread that waits for nothing else, and the answer waits for the game's read of the same
// event, known by its time.
struct Answer {
    double time;
    bool known;
    KeysDown keys;
};
ALLEGRO_EVENT_QUEUE *focus_events = nullptr;
ALLEGRO_EVENT_SOURCE stop_request;
std::thread watcher;
std::mutex answers_lock;
std::condition_variable answered;
std::deque<Answer> answers;
// Longer than any answer takes: X answers in a round trip.
constexpr auto ANSWER_WAIT = std::chrono::milliseconds(500);
// X's words on focus changes and the pointer's visits pile up between switch-ins: they are read
// this often.
constexpr double X_EVENTS_INTERVAL = 1.0;

void answer_focus_events() {
    for (;;) {
        ALLEGRO_EVENT event;
        if (!al_wait_for_event_timed(focus_events, &event, X_EVENTS_INTERVAL)) {
            take_x_events();
            continue;
        }
        if (event.any.source == &stop_request) {
            return;
        }
        if (event.type == ALLEGRO_EVENT_DISPLAY_SWITCH_IN) {
            Answer answer{event.any.timestamp, false, {}};
            answer.known = keys_down_at_latest_focus(&answer.keys);
            {
                const std::lock_guard<std::mutex> lock(answers_lock);
                answers.push_back(answer);
            }
            answered.notify_all();
        }
    }
}

}  // namespace

bool watch_keys_down(ALLEGRO_DISPLAY *window, KeysDown *keys_now) {
    if (!open_connection()) {
        return false;
    }
    focus_events = al_create_event_queue();
    if (focus_events) {
        al_init_user_event_source(&stop_request);
        al_register_event_source(focus_events, &stop_request);
        al_register_event_source(focus_events, al_get_display_event_source(window));
    }
    if (const XID x_window = al_get_x_window_id(window)) {
        select_input(connection, x_window, FocusChangeMask | KeymapStateMask);
    }
    // Asked before the thread starts, which then owns the connection; a switch-in that comes
    // meanwhile waits in the queue.
    const bool known = ask_x(keys_now);
    if (focus_events) {
        watcher = std::thread(answer_focus_events);
    }
    return known;
}

void stop_watching_keys_down() {
    if (watcher.joinable()) {
        ALLEGRO_EVENT stop = {};
        stop.user.type = ALLEGRO_GET_EVENT_TYPE('P', 'R', 'Z', 'K');
        al_emit_user_event(&stop_request, &stop, nullptr);
        watcher.join();
    }
    if (focus_events) {
        al_destroy_event_queue(focus_events);
        al_destroy_user_event_source(&stop_request);
        focus_events = nullptr;
    }
    if (connection) {
        close_display(connection);
        connection = nullptr;
    }
    answers.clear();
    focus_keymap_kept = false;
    after_focus = false;
}

bool keys_down_at_focus(double switch_in_time, KeysDown *keys) {
    if (!watcher.joinable()) {
        return false;
    }
    std::unique_lock<std::mutex> lock(answers_lock);
    answered.wait_for(lock, ANSWER_WAIT, [switch_in_time] {
        return !answers.empty() && answers.back().time >= switch_in_time;
    });
    while (!answers.empty() && answers.front().time < switch_in_time) {
        answers.pop_front();
    }
    if (answers.empty() || answers.front().time != switch_in_time) {
        return false;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    *keys = answer.keys;
    return answer.known;
}
