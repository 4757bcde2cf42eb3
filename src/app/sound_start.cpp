// The game's sounds brought up apart from the window: the driver, the reserved samples, the loads.
#include "app/sound_start.h"

#include <allegro5/allegro_memfile.h>

#include <utility>

#include "app/safe_process.h"
#include "platform/platform.h"

namespace {

std::vector<CheckedSound> waiting;

ALLEGRO_SAMPLE *load(CheckedSound &sound) {
    ALLEGRO_FILE *in = al_open_memfile(sound.plain.data(), int64_t(sound.plain.size()), "r");
    ALLEGRO_SAMPLE *sample = in ? al_load_sample_f(in, ".wav") : nullptr;
    if (in) {
        al_fclose(in);
    }
    if (sample && !sample_length_problem(sound.wav, sample).empty()) {
        al_destroy_sample(sample);
        sample = nullptr;
    }
    return sample;
}

// No sound device is no reason to refuse to play. Reserving samples on audio that did not come
// up aborts inside Allegro, so the game plays silently instead. The sound libraries' reports of
// every driver they miss stay off stderr. Allegro loads a sample only once its sound has been
// installed, whether or not a device came up.
void bring_up() {
    {
        const QuietStderr quiet;
        if (al_install_audio()) {
            al_reserve_samples(3);
        }
    }
    for (CheckedSound &sound : waiting) {
        sound.sample->store(load(sound));
        FileBytes().swap(sound.plain);
    }
}

}  // namespace

void start_sounds(std::vector<CheckedSound> sounds) {
    waiting = std::move(sounds);
    platform_bring_up_sound(bring_up);
}
