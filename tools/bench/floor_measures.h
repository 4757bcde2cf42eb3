// The floor: what a bare present and each rest cost, none of it the game's doing.
#pragma once

#include <map>
#include <vector>

// Every rest length the game asks for, computed the way the game computes it (single-precision
// lengths stay single-precision).
std::vector<double> game_rest_lengths();
// One bare present, untimed: a picture of the game's size onto the back buffer of the window's
// size, enlarged by the largest whole number that fits and centred, as the game's frames are
// placed, then a flip. Nothing is drawn on the border around it.
void bare_present();
// Bare presents, `rate` a second with a rest until each is due, for the given time: as an
// animation's frames reach the window, and so the present every animation's floor counts. Where
// the renderer draws on threads of its own, presents back to back overlap on them and cost less
// than one that finds them and the machine idle after a rest. The CPU time counts every thread of
// the process.
struct PacedPresents {
    double wall = 0.0;
    double cpu = 0.0;
    std::vector<double> each;  // every present's own time
};
PacedPresents sample_paced_presents(double seconds, int rate);
// Frees the picture the bare presents draw; before the display goes.
void release_bare_present();
// The median real duration of each length, from repeated rests; short lengths get more repeats.
std::map<double, double> measure_rests(const std::vector<double> &lengths);
