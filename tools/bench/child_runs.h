// Start-up time and peak memory of a child process: the game's short session or the floor program.
#pragma once

#include <string>
#include <vector>

struct ChildRun {
    bool ok = false;
    // From just before the process was spawned (GNU time first, which then starts it) to its first
    // flip returning.
    double startup = 0.0;
    long peak_kib = 0;     // its peak resident memory, as GNU time reports it
    double spawned = 0.0;  // the moment it was spawned, on the monotonic clock
    std::string output;    // all it wrote on its standard output, once it ended with status 0
};

// Runs the program with the arguments under GNU time (standard error discarded) and reads its
// report line "<first flip>", the moment on the monotonic clock; the whole run's peak memory is
// GNU time's.
ChildRun run_child(const std::string &program, const std::vector<std::string> &arguments);
// The program that measures a whole process's peak memory (Debian's `time` package).
constexpr const char *TIME_PROGRAM = "/usr/bin/time";

// The folder holding this executable.
std::string own_folder();
