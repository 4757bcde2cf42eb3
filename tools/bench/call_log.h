// The log of every frame asked for, sent and shown, and every rest of the game while the benchmark
// runs.
#pragma once

#include <cstddef>
#include <vector>

struct RestRecord {
    double length;  // as asked for, in seconds
    double started;
    double cpu_started;  // the process's CPU time when it started
};

// The window taking a new size, as the platform told it.
struct ResizeRecord {
    double event;  // when the window's event told of it, on the monotonic clock
    int width, height;
    std::size_t flips_before;  // flips returned by then: the next one is the first at that size
};

struct CallLog {
    std::vector<double> flips;     // the moment each flip returned: a frame reached the window
    std::vector<double> requests;  // the moment each frame the game asked for was handed over
    std::vector<double> request_cpu;
    // How many flips had returned when each frame was asked for: the next flip, the one at that
    // index, is the first that can show it.
    std::vector<std::size_t> flips_before_request;
    // The moment each frame was sent on to the window's platform: a frame asked for that would
    // show what the window shows already is not sent.
    std::vector<double> sends;
    std::vector<RestRecord> rests;
    std::vector<ResizeRecord> resizes;
};

// From now on the platform's frames and rests are logged: called once, before the game starts.
void start_call_log();
// A flip of the benchmark's own (its floors), logged as the game's flips are.
void logged_flip();
// Drops what was logged so far.
void clear_call_log();
const CallLog &call_log();
// The moment the process's first flip returned, or a negative number before it.
double first_flip_time();
