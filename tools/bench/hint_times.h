// How long the hint takes to pick its move, on the boards a player meets at every level.
#pragma once

#include <vector>

struct HintTiming {
    int level = 0;
    int boards = 0;
    int hints = 0;        // every hint asked while following hints to the solved board
    double median = 0.0;  // seconds
    double worst = 0.0;   // the slowest single hint: a plan worked out anew
};

// For `boards` seeded deals of each level, and again for each after a long random walk away from
// the plan (so the plan is worked out anew), follows the hints to the solved board, timing every
// one. The game's state is left as a fresh level-1 deal.
std::vector<HintTiming> time_hints(int boards);
