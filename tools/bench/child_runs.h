// Start-up time and peak memory of a child process: the game's short session or the floor program.
#pragma once

#include <string>
#include <vector>

struct ChildRun {
    bool ok = false;
    double startup = 0.0;  // from just before the process was spawned to its first flip returning
    long peak_kib = 0;     // the larger of its own VmHWM and the ru_maxrss its parent sees
    double startup_cpu = 0.0;  // its CPU time, every thread, when its first flip returned
    double ready = 0.0;  // from the spawn to the end of its start-up work, before the first frame
};

// Runs the program with the arguments (standard error discarded) and reads its report line.
ChildRun run_child(const std::string &program, const std::vector<std::string> &arguments);
// The folder holding this executable.
std::string own_folder();
