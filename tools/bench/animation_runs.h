// Each animation of the game run with its real routines and assets, timed with its frames and
// rests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

struct Segment {
    std::string name;
    int expected_frames = 0;      // as the game is built to ask for them
    int requested = 0;            // frames the game asked for
    int sent = 0;                 // frames sent on to the window's platform
    int frames = 0;               // frames that reached the window, counted at the flips
    std::map<double, int> rests;  // length asked for -> how many
    double wall = 0.0;
    std::string fault;  // empty when the animation ran as intended
};

// Times one call: its wall time, and the frames and rests it made.
Segment measure(const std::string &name, int expected_frames, const std::function<void()> &run);
// What the call log holds between two moments: requests, sends and flips that returned after
// `from` up to `to`, rests that started from `from` up to before `to`.
Segment segment_between(const std::string &name, int expected_frames, double from, double to);

// A new game at the level: the board set up, shuffled and dealt, as after a new-game click.
void deal_level(int level);
// Clicks the tile left of the empty last cell, which the deal always leaves empty; false when no
// move happened.
bool slide_beside_empty();

// Runs every animation once, in the order a session meets them, appending one segment each, and
// one for the start sequence as a whole: from the title's first frame to the whole first board.
void run_animation_round(std::vector<Segment> &segments);
