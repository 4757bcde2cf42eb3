// The log of every flip and rest made through the library while the benchmark runs.
#pragma once

#include <vector>

struct RestRecord {
    double length;  // as asked for, in seconds
    double started;
    double ended;
};

struct CallLog {
    std::vector<double> flips;     // the moment each flip returned
    std::vector<double> flip_cpu;  // the process's CPU time then
    std::vector<RestRecord> rests;
};

// Drops what was logged so far.
void clear_call_log();
const CallLog &call_log();
// The moment the process's first flip returned, or a negative number before it.
double first_flip_time();
// The process's CPU time (every thread) when its first flip returned.
double first_flip_cpu();
