// Checks of asset files that Allegro loads without a word even when they are cut short.
#include "app/asset_checks.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> file_bytes(const char *file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

uint32_t read_le(const std::vector<unsigned char> &bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + i];
    }
    return value;
}

uint32_t read_be32(const std::vector<unsigned char> &bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
           uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

}  // namespace

// FreeType opens a cut font and only fails on the glyphs that were lost, which then show as
// nothing on screen: every table the font's directory lists must lie inside the file.
bool font_file_whole(const char *file) {
    const std::vector<unsigned char> bytes = file_bytes(file);
    if (bytes.size() < 12) {
        return false;
    }
    const uint32_t tables = uint32_t(bytes[4]) << 8 | bytes[5];
    if (12 + 16 * uint64_t(tables) > bytes.size()) {
        return false;
    }
    for (uint32_t t = 0; t < tables; ++t) {
        const size_t entry = 12 + 16 * t;
        if (uint64_t(read_be32(bytes, entry + 8)) + read_be32(bytes, entry + 12) > bytes.size()) {
            return false;
        }
    }
    return true;
}

// Allegro takes a sample's length from its header and fills what the file lacks with silence:
// the sound data the header declares must all be in the file, and all of it in the sample.
bool sample_file_whole(const char *file, ALLEGRO_SAMPLE *sample) {
    const std::vector<unsigned char> bytes = file_bytes(file);
    if (bytes.size() < 12) {
        return false;
    }
    uint32_t frame_bytes = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        const uint32_t size = read_le(bytes, at + 4, 4);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            frame_bytes = read_le(bytes, body + 2, 2) * (read_le(bytes, body + 14, 2) / 8);
        } else if (id == "data") {
            return frame_bytes > 0 && uint64_t(body) + size <= bytes.size() &&
                   al_get_sample_length(sample) == size / frame_bytes;
        }
        at = body + size + (size & 1);
    }
    return false;
}
