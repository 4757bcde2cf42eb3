// Checks of the six asset files, before and after Allegro loads them: what Allegro would take
// without a word, and what it could not survive.
#include "app/asset_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "model/game_state.h"
#include "view/sheet_layout.h"

namespace {

// The largest picture the game loads: its decoder would need width × height × 4 bytes at once
// before anything could be checked, so a small file declaring a vast picture is refused unread.
constexpr uint32_t PICTURE_MAX_SIDE = 4096;

// Everything the game writes with its fonts while it runs: the move counter and the texts of
// the frame and the info screen. The sheet's captions are painted into the picture itself.
constexpr const char32_t *DRAWN_TEXTS[] = {
    U" 0123456789",
    U"Wskaźnik postępu gry:",
    U"Wzór",
    U"Gra logiczna, 3 poziomy trudności.",
    U"Zabawa polega na ułożeniu elementów według wzoru",
    U"widocznego po jej lewej stronie.",
    U"Kliknij na klocek a przesuniesz go w puste pole.",
    U"Ostatni, brakujący klocek wstawiany jest automatycznie.",
    U"Napisano w C++ przy użyciu biblioteki Allegro 5",
    U"Autor: Kavelo",
    U"wrzesień 2013  (PL)",
};

std::string reason() {
    return std::strerror(errno);
}

// A file read piece by piece: the checks look at headers and directories only, so a file is
// never read whole before it is known to be what it claims.
class file_pieces {
  public:
    explicit file_pieces(const char *file) : fd_(open(file, O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
        struct stat status;
        if (fd_ < 0 || fstat(fd_, &status) != 0) {
            problem_ = "cannot be opened: " + reason();
        } else {
            size_ = uint64_t(status.st_size);
        }
    }
    ~file_pieces() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    file_pieces(const file_pieces &) = delete;
    file_pieces &operator=(const file_pieces &) = delete;

    // Why the file could not be opened, or empty.
    const std::string &problem() const { return problem_; }
    uint64_t size() const { return size_; }

    // Reads `count` bytes at `at`; false when the file ends first.
    bool read(uint64_t at, unsigned char *into, size_t count) const {
        if (at + count > size_) {
            return false;
        }
        while (count > 0) {
            const ssize_t got = pread(fd_, into, count, off_t(at));
            if (got <= 0) {
                return false;
            }
            into += got;
            at += uint64_t(got);
            count -= size_t(got);
        }
        return true;
    }

  private:
    int fd_;
    uint64_t size_ = 0;
    std::string problem_;
};

uint32_t read_le(const unsigned char *bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

uint32_t read_be(const unsigned char *bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe (FIFO)";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "something else";
}

std::string size_text(uint32_t width, uint32_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// What a WAV header says about the sound it holds.
struct wav_layout {
    std::string problem;
    uint32_t frame_bytes = 0;
    uint32_t data_bytes = 0;
};

const char WAV_FORMATS_PLAYED[] = "; the game plays WAV sounds in 8- or 16-bit PCM, mono or stereo";

std::string wav_format_problem(uint32_t tag, uint32_t channels, uint32_t bits) {
    std::string format;
    switch (tag) {
        case 1:
            if (bits == 8 || bits == 16) {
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
    if (format.empty()) {
        format = std::to_string(channels) + " channels";
    }
    return "is a WAV in " + format + WAV_FORMATS_PLAYED;
}

// Walks the RIFF chunks to the sound data. Allegro reads the format before the data and takes
// the data's length from the header, filling what the file lacks with silence: so the length
// is checked against the file before Allegro allocates for it.
wav_layout read_wav_layout(const char *file) {
    wav_layout wav;
    const file_pieces in(file);
    if (!in.problem().empty()) {
        wav.problem = in.problem();
        return wav;
    }
    unsigned char header[16];
    if (in.size() == 0) {
        wav.problem = "is empty";
        return wav;
    }
    if (!in.read(0, header, 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        wav.problem = "is not a WAV sound";
        return wav;
    }
    for (uint64_t at = 12; in.read(at, header, 8);) {
        const uint32_t size = read_le(header + 4, 4);
        const uint64_t body = at + 8;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (size < 16 || !in.read(body, header, 16)) {
                break;
            }
            const uint32_t channels = read_le(header + 2, 2);
            const uint32_t bits = read_le(header + 14, 2);
            wav.problem = wav_format_problem(read_le(header, 2), channels, bits);
            if (!wav.problem.empty()) {
                return wav;
            }
            wav.frame_bytes = channels * (bits / 8);
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (wav.frame_bytes == 0) {
                break;
            }
            if (size > in.size() - body) {
                wav.problem = "is damaged: its header declares " + std::to_string(size) +
                              " bytes of sound, but the file holds only " +
                              std::to_string(in.size() - body);
            }
            wav.data_bytes = size;
            return wav;
        }
        at = body + size + (size & 1);
    }
    wav.problem = "is damaged: it holds no sound in a format the game knows";
    return wav;
}

// Reads the sheet's pixels once, locked, in a known byte order.
class sheet_pixels {
  public:
    explicit sheet_pixels(ALLEGRO_BITMAP *sheet)
        : sheet_(sheet),
          lock_(al_lock_bitmap(sheet, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY)) {}
    ~sheet_pixels() {
        if (lock_) {
            al_unlock_bitmap(sheet_);
        }
    }
    sheet_pixels(const sheet_pixels &) = delete;
    sheet_pixels &operator=(const sheet_pixels &) = delete;

    bool locked() const { return lock_ != nullptr; }
    // Red, green, blue and alpha of a sheet pixel.
    const unsigned char *at(int x, int y) const {
        return static_cast<const unsigned char *>(lock_->data) + y * lock_->pitch + 4 * x;
    }
    // The probe's test: red, green and blue exactly the empty colour; alpha is not looked at.
    bool empty_colour(int x, int y) const {
        const unsigned char *p = at(x, y);
        return p[0] == 1 && p[1] == 99 && p[2] == 18;
    }

  private:
    ALLEGRO_BITMAP *sheet_;
    ALLEGRO_LOCKED_REGION *lock_;
};

std::string colour_text(const unsigned char *p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) +
           ", " + std::to_string(p[3]) + ")";
}

std::string point_text(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

const char COLOUR_RULES[] = "breaks the sheet's colour rules: ";

// The background must keep the whole board area flat in the empty colour, opaque, so that the
// empty cell, the slides and the sweep keep that colour exact on the canvas.
std::string board_area_problem(const sheet_pixels &pixels) {
    const region &place = sheet_layout::board_flat;
    const region area = sheet_layout::under(place);
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (!pixels.empty_colour(x, y) || pixels.at(x, y)[3] != 255) {
                const int drop = place.y - area.y;
                return COLOUR_RULES + std::string("the board area (canvas columns ") +
                       std::to_string(place.x) + " to " + std::to_string(place.x + place.w - 1) +
                       ", rows " + std::to_string(place.y) + " to " +
                       std::to_string(place.y + place.h - 1) +
                       ") must be exactly the empty colour (1, 99, 18), opaque, but canvas pixel " +
                       point_text(x, y + drop) + " is " + colour_text(pixels.at(x, y));
            }
        }
    }
    return "";
}

// A move looks 10 pixels beyond the clicked tile's edge, at the middle of the edge. Beyond the
// board that lands on the frame, and on the empty colour a tile would slide off the board;
// within a tile it lands on the blank face, which must never pass for the empty cell.
std::string probe_point_problem(const sheet_pixels &pixels) {
    const GameState saved = game;
    std::string problem;
    for (int level = 1; level <= 3 && problem.empty(); ++level) {
        game.level = level;
        setup_level();
        const int s = game.tile_size, h = s / 2, n = game.grid_size;
        const int p = s + game.tile_gap, near = 10 - game.tile_gap;
        const int drop = sheet_layout::background_drop;
        for (int k = 1; k <= game.cell_count && problem.empty(); ++k) {
            const int cx = game.cell_x[k], cy = game.cell_y[k];
            const int row = (k - 1) / n, column = (k - 1) % n;
            std::vector<std::pair<int, int>> outside;
            if (column == 0) {
                outside.push_back({cx - 10, cy + h});
            }
            if (column == n - 1) {
                outside.push_back({cx + s + 10, cy + h});
            }
            if (row == 0) {
                outside.push_back({cx + h, cy - 10});
            }
            if (row == n - 1) {
                outside.push_back({cx + h, cy + s + 10});
            }
            for (const auto &[x, y] : outside) {
                if (pixels.empty_colour(x, y - drop)) {
                    problem = COLOUR_RULES +
                              std::string(
                                  "the frame must not show the empty colour (1, 99, 18) "
                                  "where a move looks beyond the board, but canvas "
                                  "pixel ") +
                              point_text(x, y) + " does";
                }
            }
        }
        const region face = sheet_layout::tiles(level).face;
        const std::pair<int, int> on_face[] = {{p - 10, h}, {near, h}, {h, p - 10}, {h, near}};
        for (const auto &[x, y] : on_face) {
            if (problem.empty() && pixels.empty_colour(face.x + x, face.y + y)) {
                problem = COLOUR_RULES + std::string("the level-") + std::to_string(level) +
                          " tile face must not show the empty colour (1, 99, 18) where a move "
                          "looks for the empty cell, but sheet pixel " +
                          point_text(face.x + x, face.y + y) + " does";
            }
        }
    }
    game = saved;
    return problem;
}

std::string character_text(char32_t c) {
    char utf8[4];
    const size_t length = al_utf8_encode(utf8, int32_t(c));
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    return "\"" + std::string(utf8, length) + "\" (" + code + ")";
}

}  // namespace

std::u32string characters_the_game_writes() {
    std::u32string characters;
    for (const char32_t *text : DRAWN_TEXTS) {
        for (const char32_t *c = text; *c; ++c) {
            if (characters.find(*c) == std::u32string::npos) {
                characters += *c;
            }
        }
    }
    return characters;
}

std::string file_problem(const char *file) {
    struct stat status;
    if (stat(file, &status) != 0) {
        if (errno == ENOENT) {
            struct stat link;
            if (lstat(file, &link) == 0 && S_ISLNK(link.st_mode)) {
                return "is a symbolic link to a file that does not exist";
            }
            return "is missing (the game reads its files from its working folder)";
        }
        return "cannot be reached: " + reason();
    }
    // Anything but a file (a named pipe above all) could block the reader for ever.
    if (!S_ISREG(status.st_mode)) {
        return "is " + kind_of(status.st_mode) + ", not a file";
    }
    const file_pieces in(file);
    return in.problem();
}

namespace {

// What keeps an opened file from being read at all.
std::string unreadable_or_empty(const file_pieces &in) {
    if (!in.problem().empty()) {
        return in.problem();
    }
    return in.size() == 0 ? "is empty" : "";
}

}  // namespace

std::string sheet_file_problem(const char *file) {
    const file_pieces in(file);
    if (const std::string problem = unreadable_or_empty(in); !problem.empty()) {
        return problem;
    }
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char header[24];
    if (!in.read(0, header, sizeof header) || std::memcmp(header, SIGNATURE, 8) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0) {
        return "is not a PNG picture";
    }
    const uint32_t width = read_be(header + 16, 4), height = read_be(header + 20, 4);
    if (width > PICTURE_MAX_SIDE || height > PICTURE_MAX_SIDE) {
        return "is " + size_text(width, height) + " pixels; the game loads pictures of at most " +
               size_text(PICTURE_MAX_SIDE, PICTURE_MAX_SIDE);
    }
    // Every later drawing reads the sheet at fixed places: a smaller picture is unusable.
    if (width < uint32_t(sheet_layout::width) || height < uint32_t(sheet_layout::height)) {
        return "is " + size_text(width, height) + " pixels; the game needs " +
               size_text(sheet_layout::width, sheet_layout::height);
    }
    return "";
}

std::string sound_problem(const char *file) {
    return read_wav_layout(file).problem;
}

// FreeType opens a cut font and only fails on the glyphs that were lost, which then show as
// nothing on screen: every table the font's directory lists must lie inside the file.
std::string font_file_problem(const char *file) {
    const file_pieces in(file);
    if (const std::string problem = unreadable_or_empty(in); !problem.empty()) {
        return problem;
    }
    unsigned char header[16];
    if (!in.read(0, header, 12)) {
        return "is not a font";
    }
    const uint32_t tables = read_be(header + 4, 2);
    for (uint32_t t = 0; t < tables; ++t) {
        if (!in.read(12 + 16 * uint64_t(t), header, 16) ||
            uint64_t(read_be(header + 8, 4)) + read_be(header + 12, 4) > in.size()) {
            return "is damaged: its tables run past its end";
        }
    }
    return "";
}

std::string sheet_colour_problem(ALLEGRO_BITMAP *sheet) {
    const sheet_pixels pixels(sheet);
    if (!pixels.locked()) {
        return "cannot be read back to check its colours";
    }
    const std::string board = board_area_problem(pixels);
    return board.empty() ? probe_point_problem(pixels) : board;
}

// FreeType draws a character a font lacks as an empty box or as nothing, and a font whose
// outlines are damaged draws nothing at all: the counter or the info text would stay blank.
std::string font_glyph_problem(ALLEGRO_FONT *font) {
    const int count = al_get_font_ranges(font, 0, nullptr);
    std::vector<int> ranges(2 * size_t(count > 0 ? count : 0));
    al_get_font_ranges(font, count, ranges.data());
    for (const char32_t *text : DRAWN_TEXTS) {
        for (const char32_t *c = text; *c; ++c) {
            bool present = false;
            for (size_t r = 0; r + 1 < ranges.size(); r += 2) {
                present = present || (int(*c) >= ranges[r] && int(*c) <= ranges[r + 1]);
            }
            if (!present) {
                return "cannot write the game's texts: it has no " + character_text(*c);
            }
            int x, y, w, h;
            if (*c != U' ' &&
                (!al_get_glyph_dimensions(font, int(*c), &x, &y, &w, &h) || w <= 0 || h <= 0)) {
                return "cannot write the game's texts: it draws nothing for " + character_text(*c);
            }
        }
    }
    return "";
}

std::string sample_length_problem(const char *file, ALLEGRO_SAMPLE *sample) {
    const wav_layout wav = read_wav_layout(file);
    if (!wav.problem.empty()) {
        return wav.problem;
    }
    if (al_get_sample_length(sample) != wav.data_bytes / wav.frame_bytes) {
        return "is damaged: it cannot be read whole";
    }
    return "";
}
