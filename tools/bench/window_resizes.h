// The window made a size of another scale and back, from outside, timed to the frame that shows
// the picture at its new size.
#pragma once

#include <string>
#include <vector>

struct ResizeResult {
    std::string name;  // from which scale to which
    // Per resize: from the window's event telling of the new size to the next frame that reached
    // the window.
    std::vector<double> event_to_frame;
    int asked = 0;       // resizes asked for
    bool floor = false;  // the same resizes shown by a bare present, not by the game
    std::string fault;   // empty when every resize was taken and shown
};

// With a dealt board and nothing else happening, asks the X server `count` times to change the
// window to a size of another scale and back, running the game's own passes meanwhile: a window
// of scale 1 goes to 2 and back, a larger one a scale down and back; a fullscreen window leaves
// fullscreen and fills the screen again, asked of the window manager as a desktop's own key would.
// One result for each way, then one for each way of the same resizes shown by a bare present
// rather than the game's frame (the floor).
std::vector<ResizeResult> run_resizes(int count, bool fullscreen);

// Waits until a window manager runs on the X display (it marks the root window as its own), as a
// desktop's does before the game starts; false when none came within the time.
bool wait_for_window_manager(double seconds);
