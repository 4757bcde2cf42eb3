// Checks of asset files that Allegro loads without a word even when they are cut short.
#pragma once

#include <allegro5/allegro_audio.h>

// Every table the font file's directory lists lies inside the file.
bool font_file_whole(const char *file);
// The sound data the WAV header declares is all in the file, and all of it in the sample.
bool sample_file_whole(const char *file, ALLEGRO_SAMPLE *sample);
