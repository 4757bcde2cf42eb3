// The real platform's sound: samples started once on Allegro's default mixer.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include "platform/platform.h"
#include "platform/real/voice_pacing.h"

namespace {
bool muted = false;
}

// With the sound output lost the mixer is held by the paced voice thread most of the time, and
// nothing would be heard anyway: the game plays on in silence without touching it.
bool platform_play(ALLEGRO_SAMPLE *sample, float gain, float speed) {
    if (muted || sound_output_lost()) {
        return false;
    }
    return al_play_sample(sample, gain, 0.0f, speed, ALLEGRO_PLAYMODE_ONCE, nullptr);
}

void platform_stop_sounds() {
    if (sound_output_lost()) {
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
