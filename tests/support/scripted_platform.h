// A scripted stand-in for the outside world, linked into tests instead of the real platform:
// a simulated clock, mouse and keyboard read from a script, flips and sounds counted and logged.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include <functional>
#include <vector>

#include "platform/game_keys.h"
#include "platform/rules/input_rules.h"

namespace scripted {

struct SoundCall {
    ALLEGRO_SAMPLE *sample;
    float gain;
    float speed;
    double at;  // simulated time when it started
};

// One step of input: the mouse shows (x, y, buttons) for `reads` reads of the mouse; the keyboard,
// read after them, shows Escape when `escape` is set; `close` presses the window's close button.
// `keys` are tapped (pressed and let go) just before the step's first read, `keys_after_click`
// after the press that read reports.
struct InputStep {
    int x = 0, y = 0, buttons = 0;
    int reads = 1;
    bool escape = false;
    bool close = false;
    // The buttons went down and up between the read before and this one, as a quick tap does:
    // the read reports them as the real platform's rule for such presses does.
    bool tap = false;
    std::vector<GameKey> keys;
    std::vector<GameKey> keys_after_click;
};

// Back to a fresh world: clock 0, logs empty, no script, Escape not down.
void reset();

// Appends a step to the input script.
void add(const InputStep &step);
// Convenience: the mouse at (x, y) with `buttons` for `reads` reads.
void mouse(int x, int y, int buttons, int reads = 1);
// A click as a player makes it: pressed for `held` reads, then released for `after` reads.
void click(int x, int y, int held = 2, int after = 2, int buttons = 1);
// A quick tap at (x, y): pressed and released between two reads, then `after` reads with no button.
void tap(int x, int y, int buttons = 1, int after = 2);
// Taps the keys just before one read with the mouse at (x, y) and no button, then `after` reads.
void keys(int x, int y, std::vector<GameKey> keys, int after = 2);
// A key event at a moment of the simulated clock, whatever the game is doing then; the game hears
// it at its next read after that moment.
void key_event_at(double time, KeyEventKind kind, GameKey key);
// From a moment of the simulated clock on, the keyboard shows Escape, or, with `close`, the
// window's close button has been pressed: a quit that comes while the game reads no mouse.
void quit_at(double time, bool close);
// Keyboard state before the first mouse read (the read that comes before the first deal).
void set_escape_before_first_read(bool down);
// Once the script runs out the mouse rests with no button down; with this set (the default) the
// keyboard then shows Escape, so a whole game ends by itself.
void set_escape_when_script_ends(bool escape);

// The seed the game's start-up takes for its random generator; reset() sets a fixed one, so a
// whole game deals the same boards on every run.
void set_seed(unsigned seed);

// Called on every mouse read, after the state is given out.
void on_mouse_read(std::function<void()> hook);
// Called on every frame that reaches the window, before it is counted; the back buffer then holds
// the frame.
void on_flip(std::function<void()> hook);
// Frames reach the window as on the real platform: at most one per `interval` of the simulated
// clock, the newest, drawn when it falls due. 0, the default, shows every frame the game sends at
// once, so a test sees each one.
void pace_frames(double interval);
// Every frame that reaches the window takes `seconds` of the simulated clock, as a costly screen's
// present does; 0, the default, costs nothing.
void presents_cost(double seconds);
// Called on every rest, with its length.
void on_rest(std::function<void(double)> hook);

double clock();
const std::vector<double> &rests();
// Frames that reached the window, and frames the game sent.
int flips();
int frames_sent();
int mouse_reads();
int keyboard_reads();
int script_steps_left();
const std::vector<SoundCall> &sounds();
int stops();

}  // namespace scripted
