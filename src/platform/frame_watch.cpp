// The one watch of frames and rests, apart from the real platform and quiet drawing, which both
// tell it: so neither links the other.
#include "platform/frame_watch.h"

const FrameWatch *frame_watch = nullptr;

void watch_frames(const FrameWatch *watch) {
    frame_watch = watch;
}
