// Writes mono 16-bit PCM WAV files with the plain 44-byte header.
#pragma once

#include <string>
#include <vector>

// Samples are in -1..1; anything beyond is clipped. Returns false if the file cannot be written.
bool write_wav(const std::string &path, const std::vector<float> &samples, int sample_rate);
