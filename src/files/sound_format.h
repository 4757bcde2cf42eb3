// The sounds' format: what a WAV file declares, checked before Allegro loads it and held to after.
#pragma once

#include <allegro5/allegro_audio.h>

#include <cstdint>
#include <string>

#include "files/file_kinds.h"

// What a WAV header says about the sound it holds.
struct WavSound {
    // Why the game cannot play it, or empty.
    std::string problem;
    uint32_t frames = 0;
};

// Before loading: a WAV in a format and at a rate the game plays, holding some sound and all the
// sound its header declares.
WavSound read_wav(const FileBytes &bytes);
// After loading: the sample holds every frame the header declares.
std::string sample_length_problem(const WavSound &wav, ALLEGRO_SAMPLE *sample);
