// The real platform's sound: brought up on a thread of its own, then samples started once on
// Allegro's default mixer.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "platform/real/voice_pacing.h"

namespace {
bool muted = false;
// Set once the sound's start has finished, the samples loaded and the mixer watched: from then
// on the mixer is the game's to use.
std::atomic<bool> sound_up{false};
std::atomic<bool> bringing_up{false};

void bring_up_then_pace(void (*bring_up)()) {
    bring_up();
    // The default mixer, if there is sound at all, is there to be kept to real time's pace.
    pace_default_voice();
    sound_up.store(true, std::memory_order_release);
}
}  // namespace

// Connecting to the sound server and probing the drivers takes tens of milliseconds, and a frozen
// server never answers: the window and its first frames do not wait on it. The thread is left to
// run on its own; the shut-down waits for it (platform_wait_for_sound).
void platform_bring_up_sound(void (*bring_up)()) {
    if (bringing_up.exchange(true)) {
        return;
    }
    try {
        std::thread(bring_up_then_pace, bring_up).detach();
    } catch (...) {
        // No thread to spare: the sound comes up here, as it always could.
        bring_up_then_pace(bring_up);
    }
}

void platform_wait_for_sound() {
    while (bringing_up && !sound_up.load(std::memory_order_acquire)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// With the sound output lost the mixer is held by the paced voice thread most of the time, and
// nothing would be heard anyway: the game plays on in silence without touching it. A sound asked
// for before the output is up is skipped rather than waited for.
bool platform_play(ALLEGRO_SAMPLE *sample, float gain, float speed) {
    if (muted || !sample || !sound_up.load(std::memory_order_acquire) || sound_output_lost()) {
        return false;
    }
    return al_play_sample(sample, gain, 0.0f, speed, ALLEGRO_PLAYMODE_ONCE, nullptr);
}

void platform_stop_sounds() {
    if (!sound_up.load(std::memory_order_acquire) || sound_output_lost()) {
        return;
    }
    al_stop_samples();
}

void platform_mute(bool mute) {
    if (mute) {
        platform_stop_sounds();
    }
    muted = mute;
}
