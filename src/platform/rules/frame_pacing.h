// The rule that paces frames to the screen: at most one a refresh interval, always the newest.
#pragma once

// What the rule remembers between calls. A frame asked for too soon after the last one shown is
// held; a newer one replaces it; it is shown by the first call at or after its due time, so the
// screen ends on the last frame asked for, at most one interval late.
struct FramePacing {
    double interval = 1.0 / 60.0;
    bool shown_before = false;
    double last_shown = 0.0;
    bool held = false;
};

// The time between two refreshes of a screen of that rate; 60 Hz when the screen gives none.
double refresh_interval(int refresh_rate);

// A frame is asked for at `now`: true when it goes to the screen at once, false when it is held
// (in place of any frame held before it).
bool ask_for_frame(FramePacing &pacing, double now);

// Any other call of the platform at `now`: when a held frame is due, records it as shown and
// returns true, for the caller to show it now.
bool take_held_frame_if_due(FramePacing &pacing, double now);

// A rest of `length` starting at `now`: how far into it a held frame falls due, or a negative
// number when none does. The rest is split there and still lasts its full length.
double rest_until_due(const FramePacing &pacing, double now, double length);
