// The game's three sounds, synthesised from oscillators, envelopes and filtered noise.
#pragma once

#include <vector>

constexpr int sound_rate = 44100;

// synth_tock: soft wooden tock of a sliding tile (also the deal tick), about 0.1 s
// synth_chime: bright rising chime for a solved board, about 1.3 s
// synth_whoosh: soft whoosh of the board being swept clean, about 0.4 s
std::vector<float> synth_tock();
std::vector<float> synth_chime();
std::vector<float> synth_whoosh();
