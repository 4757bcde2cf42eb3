// The three sounds are plain 16-bit mono WAV files of the right length and loudness, silent at
// both ends so that the game's repeats and cut-offs never click.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Fields stay 0 and samples stay empty when no fmt or data chunk is found, so every check on them
// then fails.
struct wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Reads little-endian: the byte at `at` is the least significant. For example, 0x44 0xAC 0x00 0x00
// gives 44100. The caller must keep at + bytes within b.
uint32_t le(const std::vector<unsigned char> &b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | b[at + i];
    }
    return v;
}

// Walks the RIFF chunks; fails the test on anything malformed.
wav read_wav(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    wav out;
    EXPECT_GE(b.size(), 44u) << path;
    // Returning early keeps the fixed header reads below inside the vector.
    if (b.size() < 44) {
        return out;
    }
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size counts everything after the first 8 bytes of the file.
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
    size_t at = 12;
    // Chunks start at byte 12, after "RIFF", the size field and "WAVE". The loop stops once fewer
    // than 8 bytes remain for a chunk header.
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const uint32_t size = le(b, at + 4, 4);
        EXPECT_LE(at + 8 + size, b.size()) << path << ": chunk " << id << " overruns the file";
        if (at + 8 + size > b.size()) {
            break;
        }
        if (id == "fmt ") {
            out.format = le(b, at + 8, 2);
            out.channels = le(b, at + 10, 2);
            out.rate = le(b, at + 12, 4);
            // Offset 22 is byte 14 of the fmt body, after the format, channels, rate, byte rate
            // and block alignment.
            out.bits = le(b, at + 22, 2);
        } else if (id == "data") {
            // Reads 16-bit samples in pairs of bytes; an odd last byte is dropped.
            for (uint32_t i = 0; i + 1 < size; i += 2) {
                // The cast makes the value signed: 0xFFFF becomes -1.
                out.samples.push_back(static_cast<int16_t>(le(b, at + 8 + i, 2)));
            }
        }
        // An odd chunk is followed by one pad byte that its size does not count: a 5-byte chunk
        // advances 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return out;
}

// Looks at samples from `from` up to `to`, clamped to the end of the vector. A peak of 16384 gives
// about -6.02 dBFS.
double peak_dbfs(const std::vector<int16_t> &s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    }
    // Pure silence returns -200, which passes every "quieter than" check.
    return peak == 0 ? -200.0 : 20.0 * std::log10(peak / 32768.0);
}

struct sound_case {
    const char *file;
    double min_seconds, max_seconds;
};

// gtest then shows each case by its file name rather than its raw bytes.
void PrintTo(const sound_case &c, std::ostream *os) {
    *os << c.file;
}

class sound_test : public ::testing::TestWithParam<sound_case> {};

TEST_P(sound_test, is_a_clean_mono_sound_of_the_right_length_and_loudness) {
    const sound_case c = GetParam();
    const wav w = read_wav(std::string(GAME_DIR "/") + c.file);
    EXPECT_EQ(w.format, 1) << "PCM";
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    // The sound is mono, so the sample count is the frame count; 44100 samples make one second.
    const double seconds = w.samples.size() / 44100.0;
    EXPECT_GE(seconds, c.min_seconds);
    EXPECT_LE(seconds, c.max_seconds);

    const double peak = peak_dbfs(w.samples, 0, w.samples.size());
    EXPECT_GE(peak, -12.0);
    EXPECT_LE(peak, -1.0);

    // 44 samples is about one millisecond at 44100 Hz. The start check covers the first
    // millisecond and the end check the last three.
    const size_t ms = 44;
    EXPECT_LT(peak_dbfs(w.samples, 0, ms), -40.0) << "click at the start";
    EXPECT_LT(peak_dbfs(w.samples, w.samples.size() - 3 * ms, w.samples.size()), -40.0)
        << "click at the end";
}

INSTANTIATE_TEST_SUITE_P(game_sounds, sound_test,
                         ::testing::Values(sound_case{"s3.wav", 0.07, 0.15},
                                           sound_case{"s5.wav", 1.0, 1.5},
                                           sound_case{"s7.wav", 0.3, 0.5}),
                         [](const auto &info) {
                             // Test names take the first two characters of the file name: s3, s5
                             // and s7.
                             return std::string(info.param.file).substr(0, 2);
                         });

}  // namespace
