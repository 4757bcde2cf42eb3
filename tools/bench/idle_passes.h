// The main loop's passes when nothing happens: a dealt board, the solved state, a button held.
#pragma once

#include <string>
#include <vector>

struct IdleResult {
    std::string name;
    double wall = 0.0;
    double cpu = 0.0;  // every thread of the process
    long passes = 0;
    long passes_with_hover = 0;  // passes that found the pointer over a cell or a button
    int frames_asked = 0;
    int frames_shown = 0;
    std::string fault;  // empty when the state held as intended
};

// Runs the game's own passes for the given time in each quiet state, in turn: a level-1 board
// dealt with the pointer beside it, the same board solved (the frame pulsing), and a button held
// down on a tile that cannot move and on the info button (pressed with xdotool, released after the
// time).
std::vector<IdleResult> run_idle_passes(double seconds);
