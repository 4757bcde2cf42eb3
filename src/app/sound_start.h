// The game's sounds brought up apart from the window, once their files have passed every check.
#pragma once

#include <allegro5/allegro_audio.h>

#include <atomic>
#include <vector>

#include "files/file_kinds.h"
#include "files/sound_format.h"

// A sound whose file passed its checks, laid out as Allegro's reader takes it, and the handle its
// sample goes to.
struct CheckedSound {
    FileBytes plain;
    WavSound wav;
    std::atomic<ALLEGRO_SAMPLE *> *sample;
};

// Starts the library's sound and loads the sounds into their handles, through the platform: on a
// desktop beside the window's first frames, so neither a slow sound server nor a frozen one holds
// the window back. Every check that can refuse a sound's file has been made by then; a sound that
// still cannot be loaded (nothing but a lack of memory is left to fail it) stays silent.
void start_sounds(std::vector<CheckedSound> sounds);
