// What an asset file is: a regular file, read whole once, and of the kind its name promises.
#include "files/file_kinds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "draw/sheet_layout.h"

namespace {

// The largest picture the game loads: its decoder would need width × height × 4 bytes at once
// before anything could be checked, so a small file declaring a vast picture is refused.
constexpr uint32_t PICTURE_MAX_SIDE = 4096;

// Every file is held in memory whole, a font for the whole game. The game's own files are under a
// megabyte each; this leaves room for any font a player puts in their place.
constexpr uint64_t FILE_MAX_BYTES = uint64_t(64) << 20;

std::string reason() {
    return std::strerror(errno);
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

// Why the file at `file` cannot be opened as a regular file: anything else (a named pipe above
// all) could block the reader for ever.
std::string not_a_file(const char *file) {
    struct stat status;
    if (stat(file, &status) != 0) {
        if (errno == ENOENT) {
            struct stat link;
            if (lstat(file, &link) == 0 && S_ISLNK(link.st_mode)) {
                return "is a symbolic link to a file that does not exist";
            }
            return "is missing";
        }
        return "cannot be reached: " + reason();
    }
    if (!S_ISREG(status.st_mode)) {
        return "is " + kind_of(status.st_mode) + ", not a file";
    }
    return "";
}

// Reads what the opened file holds now; one that shrinks meanwhile is taken as it ends.
std::string read_whole(int fd, FileBytes &bytes) {
    struct stat status;
    if (fstat(fd, &status) != 0) {
        return "cannot be opened: " + reason();
    }
    // Swapped for something else since it was looked at.
    if (!S_ISREG(status.st_mode)) {
        return "is " + kind_of(status.st_mode) + ", not a file";
    }
    const uint64_t size = uint64_t(status.st_size);
    if (size > FILE_MAX_BYTES) {
        return "is " + std::to_string(size) + " bytes; the game reads files of at most 64 MiB";
    }
    bytes.resize(size);
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t part = read(fd, bytes.data() + got, bytes.size() - got);
        if (part < 0 && errno == EINTR) {
            continue;
        }
        if (part < 0) {
            return "cannot be read: " + reason();
        }
        if (part == 0) {
            break;
        }
        got += size_t(part);
    }
    bytes.resize(got);
    return "";
}

std::string size_text(uint32_t width, uint32_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string read_regular_file(const char *file, FileBytes &bytes) {
    bytes.clear();
    if (std::string problem = not_a_file(file); !problem.empty()) {
        return problem;
    }
    const int fd = open(file, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return "cannot be opened: " + reason();
    }
    std::string problem = read_whole(fd, bytes);
    close(fd);
    if (problem.empty() && bytes.empty()) {
        problem = "is empty";
    }
    if (!problem.empty()) {
        FileBytes().swap(bytes);
    }
    return problem;
}

}  // namespace

std::string read_asset_file(const char *file, FileBytes &bytes) {
    const std::string problem = read_regular_file(file, bytes);
    return problem == "is missing" ? problem + " (the game reads its files from its working folder)"
                                   : problem;
}

// A picture the player names is found from the folder the game was started in, whatever the
// game's own files.
std::string read_picture_file(const char *file, FileBytes &bytes) {
    return read_regular_file(file, bytes);
}

const unsigned char *bytes_at(const FileBytes &bytes, uint64_t at, uint64_t count) {
    if (at > bytes.size() || count > bytes.size() - at) {
        return nullptr;
    }
    return bytes.data() + at;
}

uint32_t little_endian(const unsigned char *bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

uint32_t big_endian(const unsigned char *bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

std::string sheet_file_problem(const FileBytes &bytes) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const unsigned char *header = bytes_at(bytes, 0, 24);
    if (!header || std::memcmp(header, SIGNATURE, 8) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0) {
        return "is not a PNG picture";
    }
    const uint32_t width = big_endian(header + 16, 4), height = big_endian(header + 20, 4);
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

// FreeType opens a cut font and only fails on the glyphs that were lost, which then show as
// nothing on screen: every table the font's directory lists must lie inside the file. Of a
// collection of fonts the game takes the first, as FreeType and Allegro do; its tables lie where
// the collection's start says.
std::string font_file_problem(const FileBytes &bytes) {
    const unsigned char *header = bytes_at(bytes, 0, 12);
    if (!header) {
        return "is not a font";
    }
    if (std::memcmp(header, "ttcf", 4) == 0) {
        const unsigned char *first =
            big_endian(header + 8, 4) > 0 ? bytes_at(bytes, 12, 4) : nullptr;
        if (!first) {
            return "is damaged: it is a font collection that holds no font";
        }
        header = bytes_at(bytes, big_endian(first, 4), 12);
        if (!header) {
            return "is damaged: its first font lies past its end";
        }
    }
    const uint64_t directory = uint64_t(header - bytes.data()) + 12;
    const uint32_t tables = big_endian(header + 4, 2);
    for (uint32_t t = 0; t < tables; ++t) {
        const unsigned char *entry = bytes_at(bytes, directory + 16 * uint64_t(t), 16);
        if (!entry || !bytes_at(bytes, big_endian(entry + 8, 4), big_endian(entry + 12, 4))) {
            return "is damaged: its tables run past its end";
        }
    }
    return "";
}
