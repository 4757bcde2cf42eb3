// The frame pacing rule: pure, so it can be checked against a table of request times.
#include "platform/rules/frame_pacing.h"

namespace {

constexpr int DEFAULT_REFRESH_RATE = 60;

bool refresh_due(const FramePacing &pacing, double now) {
    return !pacing.shown_before || now >= pacing.last_shown + pacing.interval;
}

// Late by at most what a present takes, or a refresh interval when presents take longer: a frame
// shown then leaves the animation late by a present at most, which the rests after it pay back.
bool keeps_time(const FramePacing &pacing, double now) {
    if (!pacing.clock_running) {
        return true;
    }
    const double allowed =
        pacing.present_cost < pacing.interval ? pacing.present_cost : pacing.interval;
    return now - pacing.clock_at <= allowed;
}

bool due(const FramePacing &pacing, double now) {
    return refresh_due(pacing, now) && keeps_time(pacing, now);
}

void record_shown(FramePacing &pacing, double now) {
    pacing.shown_before = true;
    pacing.last_shown = now;
    pacing.held = false;
}

}  // namespace

double refresh_interval(int refresh_rate) {
    return 1.0 / (refresh_rate > 0 ? refresh_rate : DEFAULT_REFRESH_RATE);
}

bool ask_for_frame(FramePacing &pacing, double now) {
    if (due(pacing, now)) {
        record_shown(pacing, now);
        return true;
    }
    pacing.held = true;
    return false;
}

bool take_held_frame_if_due(FramePacing &pacing, double now) {
    if (!pacing.held || !due(pacing, now)) {
        return false;
    }
    record_shown(pacing, now);
    return true;
}

double rest_until_due(const FramePacing &pacing, double now, double length) {
    if (!pacing.held) {
        return -1.0;
    }
    if (!pacing.shown_before) {
        return 0.0;
    }
    const double wait = pacing.last_shown + pacing.interval - now;
    if (wait <= 0.0) {
        return 0.0;
    }
    return wait < length ? wait : -1.0;
}

double rest_deadline(FramePacing &pacing, double now, double length) {
    if (!pacing.clock_running) {
        pacing.clock_running = true;
        pacing.clock_at = now;
    }
    pacing.clock_at += length;
    return pacing.clock_at;
}

void stop_animation_clock(FramePacing &pacing) {
    pacing.clock_running = false;
}

void present_took(FramePacing &pacing, double seconds) {
    pacing.present_cost = seconds > 0.0 ? seconds : 0.0;
}
