// A WAV writer that spells out every header field, so the bytes never depend on the platform.
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

// Each value is written low byte first, the little-endian order WAV fields use.
static void put_u32(std::vector<unsigned char> &out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
}

static void put_u16(std::vector<unsigned char> &out, uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

static void put_tag(std::vector<unsigned char> &out, const char *tag) {
    out.insert(out.end(), tag, tag + 4);
}

// The file is built in memory and written in one call. The header is 44 bytes, and the RIFF size
// counts everything after its own field; 4410 samples give 8820 data bytes and a RIFF size of
// 8856.
bool write_wav(const std::string &path, const std::vector<float> &samples, int sample_rate) {
    const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);  // PCM format chunk size
    put_u16(out, 1);   // PCM
    put_u16(out, 1);   // mono
    put_u32(out, static_cast<uint32_t>(sample_rate));
    put_u32(out, static_cast<uint32_t>(sample_rate) * 2);  // bytes per second
    put_u16(out, 2);                                       // bytes per frame
    put_u16(out, 16);                                      // bits per sample
    put_tag(out, "data");
    put_u32(out, data_bytes);
    for (float s : samples) {
        // Scaling by 32767 maps -1 to -32767, so -32768 never occurs; the cast through int16_t
        // keeps the two's-complement bits.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put_u16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char *>(out.data()),
               static_cast<std::streamsize>(out.size()));
    // The stream's state is false if the file could not be opened or the write failed.
    return static_cast<bool>(file);
}
