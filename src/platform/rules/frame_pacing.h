// The rule that paces frames to the screen: at most one a refresh interval, always the newest,
// none that would make an animation late; and the animation's clock its rests keep.
#pragma once

// What the rule remembers between calls. A frame asked for too soon after the last one shown is
// held; a newer one replaces it; it is shown by the first call at or after its due time, so the
// screen ends on the last frame asked for, at most one interval late.
struct FramePacing {
    double interval = 1.0 / 60.0;
    bool shown_before = false;
    double last_shown = 0.0;
    bool held = false;
    // The animation's own clock, started by its first rest: `clock_at` is the moment its latest
    // rest was due to end. Stopped when the game reads its input, which it does between
    // animations.
    bool clock_running = false;
    double clock_at = 0.0;
    // What the latest frame shown took to reach the screen.
    double present_cost = 0.0;
};

// The time between two refreshes of a screen of that rate; 60 Hz when the screen gives none.
double refresh_interval(int refresh_rate);

// A frame is asked for at `now`: true when it goes to the screen at once, false when it is held
// (in place of any frame held before it). It is held when a refresh interval has not passed since
// the frame before it, and when the animation is behind its clock by more than one present (or
// one refresh interval, whichever is less): showing it then would only make the animation later.
bool ask_for_frame(FramePacing &pacing, double now);

// Any other call of the platform at `now`: when a held frame is due (by the same rule), records it
// as shown and returns true, for the caller to show it now.
bool take_held_frame_if_due(FramePacing &pacing, double now);

// A rest of `length` starting at `now`: how far into it a held frame falls due, or a negative
// number when none does. The rest is split there and still lasts its full length.
double rest_until_due(const FramePacing &pacing, double now, double length);

// A rest of `length` asked for at `now`: the moment it ends, its designed moment on the
// animation's clock (started at `now` by this rest when none runs). When that moment has passed
// (a present overran), the rest ends at once and pays the time back.
double rest_deadline(FramePacing &pacing, double now, double length);

// The game reads its input: the animation, if one ran, is over, and its clock stops.
void stop_animation_clock(FramePacing &pacing);

// A frame shown took `seconds` to reach the screen.
void present_took(FramePacing &pacing, double seconds);
