// Who watches the platform's frames and rests: the benchmark, which times each one as it happens.
// The real platform and quiet drawing tell the watch at the moments below; with nobody watching,
// telling costs one test of a pointer.
#pragma once

// Every field must be set.
struct FrameWatch {
    // The game asks for a frame (show_frame): as it asks, and once the frame has been sent on or
    // found to be the one the window shows already.
    void (*asking_for_frame)();
    void (*frame_asked)();
    // A frame was sent on to the window's platform (platform_show has dealt with it).
    void (*frame_sent)();
    // A flip has returned: a frame reached the window.
    void (*frame_reached_window)();
    // A rest the game asked for begins, and ends.
    void (*rest_begins)(double seconds);
    void (*rest_ends)(double seconds);
    // The window has taken a new size told by the event of that moment (on Allegro's clock), and
    // the picture is about to follow it.
    void (*window_resize_taken)(double event_time);
};

// From now on `watch` is told, until another takes its place; nullptr for nobody.
void watch_frames(const FrameWatch *watch);

// The watch, or nullptr: read by the tellings below.
extern const FrameWatch *frame_watch;

inline void tell_frame_sent() {
    if (frame_watch) {
        frame_watch->frame_sent();
    }
}

inline void tell_frame_reached_window() {
    if (frame_watch) {
        frame_watch->frame_reached_window();
    }
}

inline void tell_window_resize_taken(double event_time) {
    if (frame_watch) {
        frame_watch->window_resize_taken(event_time);
    }
}

// Tells the watch of a frame asked for, from its making to the end of the call that asks.
struct WatchedFrameRequest {
    WatchedFrameRequest() {
        if (frame_watch) {
            frame_watch->asking_for_frame();
        }
    }
    ~WatchedFrameRequest() {
        if (frame_watch) {
            frame_watch->frame_asked();
        }
    }
    WatchedFrameRequest(const WatchedFrameRequest &) = delete;
    WatchedFrameRequest &operator=(const WatchedFrameRequest &) = delete;
};

// Tells the watch of a rest, from its making to the end of the call that rests.
struct WatchedRest {
    explicit WatchedRest(double length) : seconds(length) {
        if (frame_watch) {
            frame_watch->rest_begins(length);
        }
    }
    ~WatchedRest() {
        if (frame_watch) {
            frame_watch->rest_ends(seconds);
        }
    }
    WatchedRest(const WatchedRest &) = delete;
    WatchedRest &operator=(const WatchedRest &) = delete;
    double seconds;
};
