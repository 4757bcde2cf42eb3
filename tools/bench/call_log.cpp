// Frames and rests are logged as the platform tells its watch of them, so the real platform runs
// unchanged and the benchmark still knows each frame the game asked for, each frame sent to the
// window, each frame that reached it and each rest the game asked for.
#include "call_log.h"

#include <allegro5/allegro.h>

#include <vector>

#include "bench_clock.h"
#include "platform/frame_watch.h"
#include "screen/resources.h"

namespace {
CallLog log_so_far;
double first_flip = -1.0;
// For each frame being asked for, innermost last: how many flips had returned when it was asked.
std::vector<std::size_t> flips_when_asked;

void log_flip() {
    const double now = monotonic_seconds();
    if (first_flip < 0.0) {
        first_flip = now;
    }
    log_so_far.flips.push_back(now);
}

void asking_for_frame() {
    flips_when_asked.push_back(log_so_far.flips.size());
}

void frame_asked() {
    log_so_far.requests.push_back(monotonic_seconds());
    log_so_far.request_cpu.push_back(cpu_seconds());
    log_so_far.flips_before_request.push_back(flips_when_asked.back());
    flips_when_asked.pop_back();
}

void frame_sent() {
    log_so_far.sends.push_back(monotonic_seconds());
}

void rest_begins(double seconds) {
    const double cpu = cpu_seconds();
    log_so_far.rests.push_back({seconds, monotonic_seconds(), cpu});
}

void resize_taken(double event_time) {
    // The event's moment is on Allegro's clock: carried over to the monotonic one by the distance
    // between the two now.
    const double event = event_time + (monotonic_seconds() - al_get_time());
    log_so_far.resizes.push_back({event, al_get_display_width(display),
                                  al_get_display_height(display), log_so_far.flips.size()});
}

// Set field by field, by name: a moment renamed in the platform's watch fails here, in words.
FrameWatch logging_watch() {
    FrameWatch watch{};
    watch.asking_for_frame = asking_for_frame;
    watch.frame_asked = frame_asked;
    watch.frame_sent = frame_sent;
    watch.frame_reached_window = log_flip;
    watch.rest_begins = rest_begins;
    watch.rest_ends = [](double) {};  // a rest is logged as it begins
    watch.window_resize_taken = resize_taken;
    return watch;
}
const FrameWatch watch = logging_watch();
}  // namespace

void start_call_log() {
    watch_frames(&watch);
}

void logged_flip() {
    al_flip_display();
    log_flip();
}

void clear_call_log() {
    log_so_far = CallLog{};
}

const CallLog &call_log() {
    return log_so_far;
}

double first_flip_time() {
    return first_flip;
}
