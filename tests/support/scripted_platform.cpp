// The scripted platform: every rest advances a simulated clock, input comes from a script.
#include "scripted_platform.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "game/key_presses.h"
#include "platform/platform.h"
#include "platform/rules/frame_pacing.h"
#include "platform/rules/input_rules.h"
#include "screen/quiet_drawing.h"
#include "screen/resources.h"

namespace scripted {
namespace {

// A script that never lets the game go would spin forever in a wait for release: stop the test.
constexpr long MAX_READS_AFTER_SCRIPT = 2000000;

struct World {
    double clock = 0;
    std::vector<double> rests;
    int flips = 0;
    int frames_sent = 0;
    bool paced = false;
    FramePacing pacing;
    double present_cost = 0.0;
    WindowFrame held_frame;
    int mouse_reads = 0;
    int keyboard_reads = 0;
    long reads_after_script = 0;
    std::vector<SoundCall> sounds;
    int stops = 0;
    std::deque<InputStep> script;
    InputStep current;  // the step the last mouse read came from
    bool escape_when_done = true;
    bool close_requested = false;
    bool escape_in_read = false;
    double escape_from = -1.0, close_from = -1.0;
    KeyFold keys;
    std::deque<KeyEvent> timed_keys;
    double click_time = -1.0;
    bool muted = false;
    unsigned seed = 1;
    std::function<void()> mouse_hook, flip_hook;
    std::function<void(double)> rest_hook;
};

World world;

}  // namespace

void reset() {
    world = World{};
    forget_presses();
    // A test sets the canvas up by its own drawing, which nothing the game drew before may outlive.
    canvas_drawing_begins();
}

void add(const InputStep &step) {
    if (step.reads > 0) {
        world.script.push_back(step);
    }
}

namespace {

InputStep mouse_at(int x, int y, int buttons) {
    InputStep step;
    step.x = x;
    step.y = y;
    step.buttons = buttons;
    return step;
}

}  // namespace

void mouse(int x, int y, int buttons, int reads) {
    InputStep step = mouse_at(x, y, buttons);
    step.reads = reads;
    add(step);
}

void click(int x, int y, int held, int after, int buttons) {
    mouse(x, y, buttons, held);
    mouse(x, y, 0, after);
}

void tap(int x, int y, int buttons, int after) {
    InputStep step = mouse_at(x, y, buttons);
    step.tap = true;
    add(step);
    mouse(x, y, 0, after);
}

void keys(int x, int y, std::vector<GameKey> keys, int after) {
    InputStep step = mouse_at(x, y, 0);
    step.keys = std::move(keys);
    add(step);
    mouse(x, y, 0, after);
}

void key_event_at(double time, KeyEventKind kind, GameKey key) {
    world.timed_keys.push_back({kind, key, time});
}

void quit_at(double time, bool close) {
    (close ? world.close_from : world.escape_from) = time;
}

void set_escape_before_first_read(bool down) {
    world.current.escape = down;
}

void set_escape_when_script_ends(bool escape) {
    world.escape_when_done = escape;
}

void set_seed(unsigned seed) {
    world.seed = seed;
}

void on_mouse_read(std::function<void()> hook) {
    world.mouse_hook = std::move(hook);
}

void on_flip(std::function<void()> hook) {
    world.flip_hook = std::move(hook);
}

void pace_frames(double interval) {
    world.paced = interval > 0.0;
    world.pacing = FramePacing{};
    world.pacing.interval = interval;
}

void presents_cost(double seconds) {
    world.present_cost = seconds;
}

void on_rest(std::function<void(double)> hook) {
    world.rest_hook = std::move(hook);
}

double clock() {
    return world.clock;
}
const std::vector<double> &rests() {
    return world.rests;
}
int flips() {
    return world.flips;
}
int frames_sent() {
    return world.frames_sent;
}
int mouse_reads() {
    return world.mouse_reads;
}
int keyboard_reads() {
    return world.keyboard_reads;
}
int script_steps_left() {
    return static_cast<int>(world.script.size());
}
const std::vector<SoundCall> &sounds() {
    return world.sounds;
}
int stops() {
    return world.stops;
}

}  // namespace scripted

using scripted::world;

namespace {

// The timed key events whose moment has come.
void take_key_events() {
    std::vector<KeyEvent> due;
    while (!world.timed_keys.empty() && world.timed_keys.front().time <= world.clock) {
        due.push_back(world.timed_keys.front());
        world.timed_keys.pop_front();
    }
    fold_key_events(world.keys, due);
}

// The step's keys, each pressed and let go, before and after the press its read reports.
void tap_step_keys(const scripted::InputStep &step) {
    std::vector<KeyEvent> events;
    // Later than any press before the read, so that the order holds whatever the clock shows.
    const double before = world.clock, click = world.clock + 0.0001, after = world.clock + 0.0002;
    for (GameKey key : step.keys) {
        events.push_back({KeyEventKind::press, key, before});
        events.push_back({KeyEventKind::release, key, before});
    }
    for (GameKey key : step.keys_after_click) {
        events.push_back({KeyEventKind::press, key, after});
        events.push_back({KeyEventKind::release, key, after});
    }
    fold_key_events(world.keys, events);
    world.click_time = step.keys_after_click.empty() ? -1.0 : click;
}

// Nothing is flipped: the frame stays in the back buffer for the hook to look at.
void show_on_window(const WindowFrame &frame) {
    ALLEGRO_BITMAP *caller_target = al_get_target_bitmap();
    draw_window_frame(frame);
    if (world.flip_hook) {
        world.flip_hook();
    }
    ++world.flips;
    world.clock += world.present_cost;
    present_took(world.pacing, world.present_cost);
    if (caller_target) {
        al_set_target_bitmap(caller_target);
    }
}

void show_held_frame_in_rest() {
    if (world.paced && take_held_frame_if_due(world.pacing, world.clock)) {
        show_on_window(world.held_frame);
    }
}

// Reads come between animations: the animation's clock stops, as on the real platform.
void show_held_frame_if_due() {
    stop_animation_clock(world.pacing);
    show_held_frame_in_rest();
}

}  // namespace

void platform_rest(double seconds) {
    // The rest ends at its moment on the animation's clock, at once if presents made it late.
    const double end = rest_deadline(world.pacing, world.clock, seconds);
    const double left = end - world.clock;
    const double before =
        world.paced && left > 0.0 ? rest_until_due(world.pacing, world.clock, left) : -1.0;
    if (before >= 0.0) {
        world.clock += before;
        show_held_frame_in_rest();
    }
    if (world.clock < end) {
        world.clock = end;
    }
    world.rests.push_back(seconds);
    if (world.rest_hook) {
        world.rest_hook(seconds);
    }
}

double platform_now() {
    return world.clock;
}

void platform_show(const WindowFrame &frame) {
    ++world.frames_sent;
    if (!world.paced || ask_for_frame(world.pacing, world.clock)) {
        show_on_window(frame);
    } else {
        world.held_frame = frame;
    }
}

void platform_read_mouse(ALLEGRO_MOUSE_STATE *state) {
    show_held_frame_if_due();
    ++world.mouse_reads;
    take_key_events();
    world.click_time = -1.0;
    if (!world.script.empty()) {
        world.current = world.script.front();
        tap_step_keys(world.current);
        world.script.front().keys.clear();
        world.script.front().keys_after_click.clear();
        if (--world.script.front().reads == 0) {
            world.script.pop_front();
        }
    } else {
        world.current.buttons = 0;
        world.current.escape = world.escape_when_done;
        if (++world.reads_after_script > scripted::MAX_READS_AFTER_SCRIPT) {
            std::fprintf(stderr, "scripted platform: the game never stopped reading the mouse\n");
            std::abort();
        }
    }
    if (world.current.close) {
        world.close_requested = true;
    }
    *state = ALLEGRO_MOUSE_STATE{};
    state->x = world.current.x;
    state->y = world.current.y;
    state->buttons = world.current.buttons;
    if (world.current.tap) {
        // The tap began and ended just before this read; the buttons are up again.
        const MousePlace place{state->x, state->y};
        const std::vector<InputEvent> events{
            {InputEventKind::button_down, world.current.buttons, world.clock, place},
            {InputEventKind::button_up, world.current.buttons, world.clock, place}};
        state->buttons = fold_mouse_read(0, place, 0, events, world.clock).buttons;
    }
    if (world.mouse_hook) {
        world.mouse_hook();
    }
}

// The real read in a wait only leaves out reads that repeat the one before: the states the game
// sees are the same.
void platform_read_mouse_in_a_wait(ALLEGRO_MOUSE_STATE *state) {
    platform_read_mouse(state);
}

void platform_read_keyboard(ALLEGRO_KEYBOARD_STATE *state) {
    show_held_frame_if_due();
    ++world.keyboard_reads;
    *state = ALLEGRO_KEYBOARD_STATE{};
    world.escape_in_read =
        world.current.escape || (world.escape_from >= 0.0 && world.clock >= world.escape_from);
}

bool platform_escape_pressed() {
    return world.escape_in_read;
}

std::vector<PressedKey> platform_read_presses() {
    return take_presses(world.keys, world.click_time);
}

// A wait for a key's release takes a little time on every read, as the real one does.
bool platform_key_held(GameKey key) {
    show_held_frame_if_due();
    take_key_events();
    if (!key_held(world.keys, key)) {
        return false;
    }
    world.clock += REPEAT_WAIT;
    if (++world.reads_after_script > scripted::MAX_READS_AFTER_SCRIPT) {
        std::fprintf(stderr, "scripted platform: the game never stopped waiting for a key\n");
        std::abort();
    }
    return true;
}

void platform_drop_repeats() {
    take_key_events();
    drop_repeats(world.keys, world.clock);
}

void platform_mute(bool muted) {
    if (muted) {
        ++world.stops;
    }
    world.muted = muted;
}

// A scripted game's sound is up before its first frame, as on a machine that answers at once.
void platform_bring_up_sound(void (*bring_up)()) {
    bring_up();
}
void platform_wait_for_sound() {}

bool platform_play(ALLEGRO_SAMPLE *sample, float gain, float speed) {
    if (world.muted) {
        return false;
    }
    world.sounds.push_back({sample, gain, speed, world.clock});
    return true;
}

void platform_stop_sounds() {
    ++world.stops;
}

unsigned platform_seed() {
    return world.seed;
}

void platform_prepare() {}
void platform_start() {}
// Frames are drawn by the game's own routine, linked here directly.
void platform_draw_frames_with(FrameDrawing) {}

// Scripted games are drawn and read at the game's own size.
void platform_ask_scale(int) {}
void platform_ask_fullscreen() {}

const char *platform_renderer_threads(int, int) {
    return nullptr;
}

WindowSize platform_window_size(int width, int height) {
    return {width, height};
}

void platform_attach_display(ALLEGRO_DISPLAY *) {}

void platform_detach_display() {
    if (world.paced && world.pacing.held) {
        show_on_window(world.held_frame);
    }
}

bool platform_close_requested() {
    return world.close_requested || (world.close_from >= 0.0 && world.clock >= world.close_from);
}

// A test's process goes on after the game ends.
void platform_end_within(double, int) {}
void platform_show_refusals_with(RefusalShowing) {}
