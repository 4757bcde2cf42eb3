// The sounds' format: what a WAV file declares, checked before Allegro loads it and held to after.
#include "files/sound_format.h"

#include <cstddef>
#include <cstring>

namespace {

// Appended to every format refusal, so each such message ends by naming what the game does play.
const char WAV_FORMATS_PLAYED[] = "; the game plays WAV sounds in 8- or 16-bit PCM, mono or stereo";

// Allegro takes any rate a header declares, and a sound card plays none outside these: such a
// sound would stay silent, or play as a click.
constexpr uint32_t RATE_MIN = 8000;
constexpr uint32_t RATE_MAX = 192000;

// Empty only for tag 1 (PCM) at 8 or 16 bits with one or two channels. The encoding is judged
// before the channel count, so the message names the first thing wrong: tag 1 at 24 bits gives "is
// a WAV in 24-bit PCM; the game plays…".
std::string wav_format_problem(uint32_t tag, uint32_t channels, uint32_t bits) {
    std::string format;
    switch (tag) {
        case 1:
            if (bits == 8 || bits == 16) {
                // Leaving `format` empty is how an accepted encoding is signalled below.
                break;
            }
            format = std::to_string(bits) + "-bit PCM";
            break;
        case 3:
            format = std::to_string(bits) + "-bit floating point";
            break;
        case 6:
            format = "A-law";
            break;
        case 7:
            format = "mu-law";
            break;
        case 0xFFFE:
            format = "the extensible format";
            break;
        default:
            format = "compressed format " + std::to_string(tag);
            break;
    }
    if (format.empty() && (channels == 1 || channels == 2)) {
        return "";
    }
    // Reached only for an accepted encoding with a bad channel count: 16-bit PCM with 6 channels
    // reads "is a WAV in 6 channels".
    if (format.empty()) {
        format = std::to_string(channels) + " channels";
    }
    return "is a WAV in " + format + WAV_FORMATS_PLAYED;
}

std::string rate_problem(uint32_t rate) {
    // Both ends are inclusive: 8000 and 192000 pass, 7999 does not.
    if (rate >= RATE_MIN && rate <= RATE_MAX) {
        return "";
    }
    return "is a WAV at " + std::to_string(rate) +
           " samples a second; the game plays WAV sounds at " + std::to_string(RATE_MIN) + " to " +
           std::to_string(RATE_MAX) + " samples a second";
}

}  // namespace

// Walks the RIFF chunks to the sound data. Allegro reads the format before the data and takes
// the data's length from the header, filling what the file lacks with silence: so the length
// is checked against the file before Allegro allocates for it.
WavSound read_wav(const FileBytes &bytes) {
    WavSound wav;
    const unsigned char *riff = bytes_at(bytes, 0, 12);
    if (!riff || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        wav.problem = "is not a WAV sound";
        return wav;
    }
    // Stays 0 until a fmt chunk passes, so a data chunk met before one ends the walk as damaged.
    uint32_t frame_bytes = 0;
    // The walk ends, as damaged, once fewer than 8 bytes remain for a chunk header.
    for (uint64_t at = 12; const unsigned char *chunk = bytes_at(bytes, at, 8);) {
        const uint32_t size = little_endian(chunk + 4, 4);
        const uint64_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            const unsigned char *format = size >= 16 ? bytes_at(bytes, body, 16) : nullptr;
            if (!format) {
                break;
            }
            const uint32_t channels = little_endian(format + 2, 2);
            const uint32_t bits = little_endian(format + 14, 2);
            // The first fmt chunk with a problem returns at once; a later fit one overwrites
            // format_at.
            wav.problem = wav_format_problem(little_endian(format, 2), channels, bits);
            if (wav.problem.empty()) {
                wav.problem = rate_problem(little_endian(format + 4, 4));
            }
            if (!wav.problem.empty()) {
                return wav;
            }
            // For example, 16-bit stereo gives 2 x 2 = 4 bytes a frame.
            frame_bytes = channels * (bits / 8);
            wav.format_at = body;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (frame_bytes == 0) {
                break;
            }
            // `body` is at most the file's size, because the chunk header was read, so this
            // subtraction cannot wrap, where `body + size` could.
            if (size > bytes.size() - body) {
                wav.problem = "is damaged: its header declares " + std::to_string(size) +
                              " bytes of sound, but the file holds only " +
                              std::to_string(bytes.size() - body);
            } else if (size < frame_bytes) {
                wav.problem = "is a WAV with no sound in it (its data chunk is empty)";
            }
            // Filled even when a problem is set. A trailing partial frame is dropped: 10 bytes at
            // 4 a frame give 2 frames.
            wav.frames = size / frame_bytes;
            wav.data_at = body;
            wav.data_bytes = size;
            return wav;
        }
        // RIFF pads an odd-sized chunk with one byte: a 7-byte chunk at 12 puts the next at 12 + 8
        // + 7 + 1 = 28.
        at = body + size + (size & 1);
    }
    wav.problem = "is damaged: it holds no sound in a format the game knows";
    return wav;
}

// `format_at` and `data_at` must lie inside `bytes`, as read_wav leaves them when it finds no
// problem.
FileBytes plain_wav(const FileBytes &bytes, const WavSound &wav) {
    // RIFF stores its numbers little-endian, so the low byte goes first.
    auto number = [](FileBytes &out, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            out.push_back((value >> (8 * i)) & 0xFF);
        }
    };
    auto tag = [](FileBytes &out, const char *name) { out.insert(out.end(), name, name + 4); };
    constexpr uint32_t FORMAT_BYTES = 16;
    FileBytes plain;
    // 44 is the 12-byte RIFF header, the 24-byte fmt chunk and the 8-byte data header.
    plain.reserve(44 + wav.data_bytes);
    tag(plain, "RIFF");
    // The RIFF length counts all that follows its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk,
    // 8 for the data header, then the sound.
    number(plain, 36 + wav.data_bytes);
    tag(plain, "WAVE");
    tag(plain, "fmt ");
    number(plain, FORMAT_BYTES);
    const auto format = bytes.begin() + std::ptrdiff_t(wav.format_at);
    plain.insert(plain.end(), format, format + FORMAT_BYTES);
    tag(plain, "data");
    number(plain, wav.data_bytes);
    const auto data = bytes.begin() + std::ptrdiff_t(wav.data_at);
    plain.insert(plain.end(), data, data + wav.data_bytes);
    return plain;
}

std::string sample_length_problem(const WavSound &wav, ALLEGRO_SAMPLE *sample) {
    // The header's frame count is the yardstick: a sample of any other length was filled or cut by
    // the reader.
    if (al_get_sample_length(sample) != wav.frames) {
        return "is damaged: it cannot be read whole";
    }
    return "";
}
