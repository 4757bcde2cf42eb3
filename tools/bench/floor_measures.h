// The floor: what a bare present, a bare flip and each rest cost, none of it the game's doing.
#pragma once

#include <map>
#include <vector>

struct FloorSamples {
    std::vector<double> presents;  // a 480 x 360 video bitmap placed on the back buffer, flip
    // The same, one a refresh interval with a rest between them, as an animation's frames reach
    // the window: the present the floor of every animation counts. Where the renderer draws on
    // threads of its own, presents back to back overlap on them and cost less than one that finds
    // them and the machine idle after a rest.
    std::vector<double> paced_presents;
    std::vector<double> flips;  // a flip alone
};

// Every rest length the game asks for, computed the way the game computes it (single-precision
// lengths stay single-precision).
std::vector<double> game_rest_lengths();
// Adds count timed bare presents back to back, about count at `rate` a second, and count timed
// bare flips to the samples.
void sample_bare_presents(FloorSamples &samples, int count, int rate);
// One bare present, untimed: a picture of the game's size onto the back buffer of the window's
// size, enlarged by the largest whole number that fits and centred, as the game's frames are
// placed, then a flip. Nothing is drawn on the border around it.
void bare_present();
// The floor of a frame that changes at the screen's pace: bare presents, `rate` a second, for the
// given time; the CPU time counts every thread of the process.
struct PacedPresents {
    double wall = 0.0;
    double cpu = 0.0;
    long presents = 0;
    std::vector<double> each;  // every present's own time
};
PacedPresents sample_paced_presents(double seconds, int rate);
// Frees the picture the bare presents draw; before the display goes.
void release_bare_present();
// The median real duration of each length, from repeated rests; short lengths get more repeats.
std::map<double, double> measure_rests(const std::vector<double> &lengths);
