// Valid files of unusual shape: a font collection, WAVs whose chunks RIFF pads or orders freely,
// each taken and loaded by the library as the game loads it; and the ones the game cannot use,
// refused with what they are.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_memfile.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/file_kinds.h"
#include "files/font_characters.h"
#include "files/sound_format.h"
#include "game_fixture.h"

namespace {

// One of the game's own files; the game's start has made the game folder the working one.
FileBytes game_file(const char *name) {
    // The relative name is resolved against the working folder. A missing file gives empty bytes,
    // which the test checks.
    std::ifstream in(name, std::ios::binary);
    return FileBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Always copies exactly four bytes, so tag needs at least four characters.
void put_tag(FileBytes &out, const char *tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Writes the least significant byte first. For example, 22050 with count 4 gives 0x22 0x56 0x00
// 0x00.
void put_little(FileBytes &out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        out.push_back((value >> (8 * i)) & 0xFF);
    }
}

// Writes four bytes in place, most significant first, so those bytes must already exist.
void put_big(unsigned char *at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = (value >> (8 * (3 - i))) & 0xFF;
    }
}

// A chunk as RIFF writes it: an odd length is followed by one byte of padding.
void put_chunk(FileBytes &out, const char *tag, const FileBytes &body) {
    put_tag(out, tag);
    put_little(out, uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    // The pad byte is not counted in the size written above.
    if (body.size() % 2 == 1) {
        out.push_back(0);
    }
}

// The pieces of a WAV: its format (16 bytes, or longer), its sound, and other chunks.
struct WavPiece {
    const char *tag;
    FileBytes body;
};

// The RIFF size counts "WAVE" and every chunk, padding included, but not the 8 bytes of the RIFF
// header itself.
FileBytes riff(const std::vector<WavPiece> &pieces) {
    FileBytes chunks;
    put_tag(chunks, "WAVE");
    for (const WavPiece &piece : pieces) {
        put_chunk(chunks, piece.tag, piece.body);
    }
    FileBytes file;
    put_tag(file, "RIFF");
    put_little(file, uint32_t(chunks.size()), 4);
    file.insert(file.end(), chunks.begin(), chunks.end());
    return file;
}

// The rate is always 22050, and the byte rate and block follow from the channels and bits: stereo
// 8-bit gives block 2 and 44100 bytes a second. With extra_bytes, zeros follow the 16 standard
// bytes. 1 makes an odd chunk that gets padded; 2 adds a zero extension size.
FileBytes pcm_format(int channels, int bits, int extra_bytes = 0) {
    FileBytes format;
    const int block = channels * bits / 8;
    put_little(format, 1, 2);
    put_little(format, uint32_t(channels), 2);
    put_little(format, 22050, 4);
    put_little(format, uint32_t(22050 * block), 4);
    put_little(format, uint32_t(block), 2);
    put_little(format, uint32_t(bits), 2);
    format.resize(format.size() + size_t(extra_bytes), 0);
    return format;
}

// Sound bytes that tell every position apart.
FileBytes sound_bytes(size_t count) {
    FileBytes bytes(count);
    for (size_t i = 0; i < count; ++i) {
        // Because 7 is odd, the pattern repeats only every 256 bytes, so a sound shifted by a pad
        // byte no longer matches.
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    }
    return bytes;
}

struct PlayedWav {
    const char *what;
    FileBytes file;
    FileBytes sound;
    // frames is bytes divided by channels times bits / 8. For example, 602 bytes of mono 16-bit
    // give 301, and 302 bytes of stereo 8-bit give 151.
    uint32_t frames;
};

std::vector<PlayedWav> played_wavs() {
    const FileBytes mono16 = sound_bytes(2 * 301);
    const FileBytes stereo8 = sound_bytes(2 * 151);
    const FileBytes mono8_odd = sound_bytes(301);
    // Five bytes make every LIST chunk odd-sized, so it always needs a pad byte.
    const FileBytes note = {'n', 'o', 't', 'e', '!'};
    return {
        {"the plainest layout", riff({{"fmt ", pcm_format(1, 16)}, {"data", mono16}}), mono16, 301},
        {"an odd-sized chunk, padded, before the format",
         riff({{"LIST", note}, {"fmt ", pcm_format(1, 16)}, {"data", mono16}}), mono16, 301},
        {"an odd-sized chunk, padded, between format and sound",
         riff({{"fmt ", pcm_format(2, 8)}, {"LIST", note}, {"data", stereo8}}), stereo8, 151},
        {"an odd-sized format, padded", riff({{"fmt ", pcm_format(1, 16, 1)}, {"data", mono16}}),
         mono16, 301},
        {"a format with its extension size",
         riff({{"fmt ", pcm_format(1, 16, 2)}, {"data", mono16}}), mono16, 301},
        {"an odd-sized sound, padded, then a chunk after it",
         riff({{"fmt ", pcm_format(1, 8)}, {"data", mono8_odd}, {"LIST", note}}), mono8_odd, 301},
    };
}

TEST(AssetFiles, ValidWavsOfEveryLayoutLoadWholeAndExact) {
    ensure_game_started();
    for (const PlayedWav &played : played_wavs()) {
        SCOPED_TRACE(played.what);
        const WavSound wav = read_wav(played.file);
        ASSERT_EQ(wav.problem, "");
        EXPECT_EQ(wav.frames, played.frames);
        FileBytes plain = plain_wav(played.file, wav);
        // The memfile reads plain's buffer in place, so plain must stay alive until the sample is
        // loaded.
        ALLEGRO_FILE *in = al_open_memfile(plain.data(), int64_t(plain.size()), "r");
        ASSERT_NE(in, nullptr);
        ALLEGRO_SAMPLE *sample = al_load_sample_f(in, ".wav");
        al_fclose(in);
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample_length_problem(wav, sample), "");
        const auto *loaded = static_cast<const unsigned char *>(al_get_sample_data(sample));
        // The loaded data must begin with exactly the sound bytes, so no pad byte or neighbouring
        // chunk was taken as sound.
        EXPECT_EQ(FileBytes(loaded, loaded + played.sound.size()), played.sound);
        al_destroy_sample(sample);
    }
}

TEST(AssetFiles, WavsTheGameCannotPlaySayWhatTheyAre) {
    const FileBytes sound = sound_bytes(3 * 100);
    // The last case holds both chunks but puts the sound before the format, and it is refused the
    // same way as a file with no sound.
    const struct {
        FileBytes file;
        const char *problem;
    } cases[] = {
        {riff({{"fmt ", pcm_format(1, 24)}, {"data", sound}}),
         "is a WAV in 24-bit PCM; the game plays WAV sounds in 8- or 16-bit PCM, mono or stereo"},
        {riff({{"fmt ", pcm_format(1, 16)}}),
         "is damaged: it holds no sound in a format the game knows"},
        {riff({{"data", sound}, {"fmt ", pcm_format(1, 16)}}),
         "is damaged: it holds no sound in a format the game knows"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(read_wav(c.file).problem, c.problem);
    }
}

// A TrueType collection of the given fonts: its header, then each font whole, each font's table
// offsets counted, as a collection's are, from the collection's start.
FileBytes collection_of(const std::vector<FileBytes> &fonts) {
    // The header is the "ttcf" tag, version bytes 0 1 0 0, a font count at bytes 8 to 11, then one
    // 4-byte offset per font.
    FileBytes file;
    put_tag(file, "ttcf");
    file.insert(file.end(), {0, 1, 0, 0});
    file.insert(file.end(), {0, 0, 0, 0});
    put_big(file.data() + 8, uint32_t(fonts.size()));
    // Makes room for the offset table, which the loop fills in one font at a time.
    file.resize(12 + 4 * fonts.size());
    for (size_t f = 0; f < fonts.size(); ++f) {
        // Each font starts on a 4-byte boundary. With two fonts the header is 20 bytes, so the
        // first font starts at 20.
        while (file.size() % 4 != 0) {
            file.push_back(0);
        }
        const uint32_t start = uint32_t(file.size());
        put_big(file.data() + 12 + 4 * f, start);
        file.insert(file.end(), fonts[f].begin(), fonts[f].end());
        // The table count is at bytes 4 and 5 of the font's own header. Its table records start 12
        // bytes in, 16 bytes each, with the offset 8 bytes into each record.
        const uint32_t tables = uint32_t(big_endian(file.data() + start + 4, 2));
        for (uint32_t t = 0; t < tables; ++t) {
            unsigned char *offset = file.data() + start + 12 + 16 * t + 8;
            // A font placed at 20 whose table was at 1000 now points to 1020.
            put_big(offset, big_endian(offset, 4) + start);
        }
    }
    return file;
}

TEST(AssetFiles, AFontCollectionIsReadForItsFirstFont) {
    ensure_game_started();
    const FileBytes arial = game_file("arial.ttf"), verdanab = game_file("verdanab.ttf");
    ASSERT_FALSE(arial.empty() || verdanab.empty());
    FileBytes collection = collection_of({arial, verdanab});
    EXPECT_EQ(font_file_problem(collection), "");
    // Checks the glyphs at size 22, the same size the load below uses.
    EXPECT_EQ(font_glyph_problem(collection, 22), "");
    ALLEGRO_FILE *in = al_open_memfile(collection.data(), int64_t(collection.size()), "r");
    ASSERT_NE(in, nullptr);
    ALLEGRO_FONT *font = al_load_ttf_font_f(in, "collection.ttc", 22, 0);
    ASSERT_NE(font, nullptr);
    // A positive width shows the loaded font can measure real text.
    EXPECT_GT(al_get_text_width(font, "Poziom"), 0);
    al_destroy_font(font);

    // A collection cut short of its first font, or listing none, is damaged.
    FileBytes cut(collection.begin(), collection.begin() + 40);
    // 40 bytes hold the 20-byte header and only the first 20 bytes of the font, short of its table
    // records.
    EXPECT_EQ(font_file_problem(cut), "is damaged: its tables run past its end");
    FileBytes past(collection.begin(), collection.begin() + 16);
    // 16 bytes keep the first offset, but the file ends before that font's start at 20.
    EXPECT_EQ(font_file_problem(past), "is damaged: its first font lies past its end");
    FileBytes none = collection_of({});
    // An empty list gives a 12-byte header with a font count of 0.
    EXPECT_EQ(font_file_problem(none), "is damaged: it is a font collection that holds no font");
}

}  // namespace
