// Keeping the sound output at the pace of real time when the sound server goes away.
#include "platform/real/voice_pacing.h"

#include <allegro5/allegro_audio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using steady = std::chrono::steady_clock;
using seconds = std::chrono::duration<double>;

// Allegro's PulseAudio voice thread mixes a buffer and hands it to the server, which blocks it
// until the buffer is due. Once the server has gone, the hand-over fails at once and the thread
// mixes and fails again without pause, for the rest of the run. The mixer's callback runs on that
// thread for every buffer, so it keeps the mixing to the pace of real time.

// How far the output may run ahead of real time: well over what a live server takes in at once
// (its buffer of about 2 s, filled when playing starts), and still what a spinning thread mixes
// in a moment.
constexpr double HEADROOM_SECONDS = 10.0;
// A sound card's clock may run a little fast against ours: a live output is never held back.
constexpr double PACE = 1.05;

std::atomic<bool> output_lost{false};

struct PaceState {
    bool started = false;
    steady::time_point last;
    double credit = HEADROOM_SECONDS;
    double frame_seconds = 0;
};
PaceState pacing;

void pace_output(void *, unsigned int frames, void *) {
    const steady::time_point now = steady::now();
    if (pacing.started) {
        pacing.credit =
            std::min(HEADROOM_SECONDS, pacing.credit + PACE * seconds(now - pacing.last).count());
    }
    pacing.started = true;
    pacing.last = now;
    pacing.credit -= frames * pacing.frame_seconds;
    if (pacing.credit < 0) {
        output_lost = true;
        std::this_thread::sleep_for(seconds(-pacing.credit / PACE));
    }
}

}  // namespace

void pace_default_voice() {
    ALLEGRO_MIXER *mixer = al_get_default_mixer();
    if (mixer && al_get_mixer_frequency(mixer) > 0) {
        pacing.frame_seconds = 1.0 / al_get_mixer_frequency(mixer);
        al_set_mixer_postprocess_callback(mixer, pace_output, nullptr);
    }
}

bool sound_output_lost() {
    return output_lost;
}
