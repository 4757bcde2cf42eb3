// The real platform's sound: samples started once on Allegro's default mixer.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include "platform/platform.h"

bool platform_play(ALLEGRO_SAMPLE *sample, float gain, float speed) {
    return al_play_sample(sample, gain, 0.0f, speed, ALLEGRO_PLAYMODE_ONCE, nullptr);
}

void platform_stop_sounds() {
    al_stop_samples();
}
