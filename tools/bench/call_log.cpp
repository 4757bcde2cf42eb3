// Flips and rests are logged by wrapping the two library calls at link time, so the real platform
// runs unchanged and the benchmark still knows each frame and each rest of an animation.
#include "call_log.h"

#include <allegro5/allegro.h>

#include "bench_clock.h"

namespace {
CallLog log_so_far;
double first_flip = -1.0;
double first_flip_cpu_time = 0.0;
}  // namespace

extern "C" {
void __real_al_flip_display(void);
void __real_al_rest(double seconds);

void __wrap_al_flip_display(void) {
    __real_al_flip_display();
    const double now = monotonic_seconds();
    const double cpu = cpu_seconds();
    if (first_flip < 0.0) {
        first_flip = now;
        first_flip_cpu_time = cpu;
    }
    log_so_far.flips.push_back(now);
    log_so_far.flip_cpu.push_back(cpu);
}

void __wrap_al_rest(double seconds) {
    const double started = monotonic_seconds();
    __real_al_rest(seconds);
    log_so_far.rests.push_back({seconds, started, monotonic_seconds()});
}
}

void clear_call_log() {
    log_so_far.flips.clear();
    log_so_far.flip_cpu.clear();
    log_so_far.rests.clear();
}

const CallLog &call_log() {
    return log_so_far;
}

double first_flip_time() {
    return first_flip;
}

double first_flip_cpu() {
    return first_flip_cpu_time;
}
