// Passes of the main loop in the Playing state with the pointer over nothing and no button down.
#pragma once

#include <allegro5/allegro.h>

#include "animation_runs.h"

struct IdleResult {
    Segment segment;
    long passes = 0;
    long passes_with_hover = 0;  // passes that found the pointer over a cell or a button
    double bare_seconds = 0.0;   // how long the bare passes ran
    long bare_passes = 0;        // passes of two bare presents and the pass's rest
};

// Deals a level-1 board, parks the pointer beside the board and runs passes for the given time;
// then bare passes (two bare presents and the rest) for a third of it.
IdleResult run_idle_passes(double seconds);
