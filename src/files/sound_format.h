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
    // Where its format's first 16 bytes and its sound lie in the file.
    uint64_t format_at = 0, data_at = 0;
    uint32_t data_bytes = 0;
};

// Before loading: a WAV in a format and at a rate the game plays, holding some sound and all the
// sound its header declares.
WavSound read_wav(const FileBytes &bytes);
// The same sound in the one layout Allegro's reader follows: the 16 bytes of the format, then the
// sound. RIFF lets a file put other chunks first, pad chunks of odd length and lengthen the
// format, none of which that reader allows for. For a WAV read_wav found fit.
FileBytes plain_wav(const FileBytes &bytes, const WavSound &wav);
// After loading: the sample holds every frame the header declares.
std::string sample_length_problem(const WavSound &wav, ALLEGRO_SAMPLE *sample);
