// Start-up and memory: the game beside the library floor and the bare window, the launch to the
// window's mapping, the start-up step by step and the memory by library.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "child_runs.h"

struct StartFigures {
    std::vector<ChildRun> game;           // the short session, to its first frame
    std::vector<ChildRun> library_floor;  // the same library work as the game's start-up
    std::vector<ChildRun> bare_window;    // Allegro's core, a window and one present
    // Launch to the window's first MapNotify, in seconds: the game as players start it, and the
    // bare window program; a launch that failed is left out.
    std::vector<double> game_mapped, bare_mapped;
    // The step program's moments, each run's step -> seconds since it was spawned, in its order.
    std::vector<std::vector<std::pair<std::string, double>>> steps;
    // The bare window program's spawn to its `main`, in seconds: its libraries' loading.
    std::vector<double> bare_libraries;
    // Resident memory by library, KiB, of the game with its title on the window.
    std::map<std::string, long> game_memory;
    // With a player's picture: its file, the short session that plays it, to its first frame, and
    // the image add-on's decoding of it alone, in seconds, in a process of its own each time.
    std::string picture;
    int picture_width = 0, picture_height = 0;
    std::vector<ChildRun> game_with_picture;
    std::vector<double> picture_loads;
};

// Every start-up measure `starts` times, one kind after another in each round, so that none gets
// the quieter moments of the machine. `window` opens each window as the game's opens; `game` is
// the game's own program and `session` the benchmark's short session; all run in the game folder.
// With a `picture` (a path the game folder reaches), the session that plays it and the add-on's
// decoding of it join each round.
StartFigures run_start_measures(int starts, const std::string &game, const std::string &session,
                                const std::vector<std::string> &window, const std::string &picture);
// The start-up tables: against the library floor and the bare window, each with its target, then
// the steps and the memory by library.
void print_start_report(const StartFigures &figures);
