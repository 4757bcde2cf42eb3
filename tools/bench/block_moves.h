// The ways a block can move within the canvas, and the probe reads, each timed against a present.
#pragma once

#include <string>
#include <vector>

struct VariantTiming {
    std::string name;
    double wall = 0.0;  // median per step, seconds
    double cpu = 0.0;   // mean per step, every thread
};

// Times, interleaved so that the machine's load falls on all alike: a present of the canvas alone,
// then a sweep's block move (313 x 313, one row down) and a slide's (102 x 102, one column right)
// followed by the present, each as the game does it and as locked rows or two scratch draws; and
// the four probe reads of a click one by one or under one lock. The canvas is left as it was.
std::vector<VariantTiming> time_block_move_variants(int repeats);
