// The main loop's passes when nothing happens: a dealt board, the solved state, a button held.
#pragma once

#include <string>
#include <vector>

struct IdleResult {
    std::string name;
    double wall = 0.0;
    double cpu = 0.0;  // every thread of the process
    int frames_sent = 0;
    int frames_shown = 0;
    std::string fault;  // empty when the state held as intended
    // Its targets: CPU share of one core at most (none for the floor, below 0), and where nothing
    // changes, frames sent at most one in the whole state; where the frame pulses, frames shown at
    // most the refresh + 10 %.
    double cpu_target = 0.05;
    // Where the state is held against a floor measured beside it: that floor's CPU share, and the
    // most this state's may be over it (0 for none).
    double floor_cpu_share = 0.0;
    double cpu_over_floor_target = 0.0;
    bool sends_none = false;
    bool paced = false;
};

// Runs the game's own passes for the given time in each quiet state, in turn: a level-1 board
// dealt with the pointer beside it, then
// resting on the new-game button (lit), the same board solved (the frame pulsing, after its own
// floor: bare presents of the window's size, `rate` a second), and a button held down on a tile
// that cannot move and on the info button (pressed with xdotool, released after the time). Pointer
// places are in the game's pixels, moved through the picture's placement in the window.
std::vector<IdleResult> run_idle_passes(double seconds, int rate);
