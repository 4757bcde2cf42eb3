// What a picture the player names must be: its size, read from its header before it is decoded.
#include "files/picture_checks.h"

#include <algorithm>

#include "draw/picture_cuts.h"

namespace {

PictureSize sized(uint32_t width, uint32_t height) {
    return {width, height, true};
}

PictureSize png_size(const FileBytes &bytes) {
    const unsigned char *ihdr = bytes_at(bytes, 12, 12);
    if (!ihdr || big_endian(ihdr, 4) != 0x49484452u) {
        return {};
    }
    return sized(big_endian(ihdr + 4, 4), big_endian(ihdr + 8, 4));
}

// The frame's size stands in its start-of-frame segment, which may come after any number of
// others; the scan's data begins after the segments, so the search ends there.
PictureSize jpeg_size(const FileBytes &bytes) {
    uint64_t at = 2;
    for (;;) {
        const unsigned char *marker = bytes_at(bytes, at, 2);
        if (!marker || marker[0] != 0xFF) {
            return {};
        }
        const unsigned char kind = marker[1];
        if (kind == 0xFF) {
            at += 1;  // fill
            continue;
        }
        if (kind == 0x01 || (kind >= 0xD0 && kind <= 0xD8)) {
            at += 2;  // a marker without a segment
            continue;
        }
        const unsigned char *segment = bytes_at(bytes, at + 2, 2);
        if (!segment || kind == 0xDA || kind == 0xD9) {
            return {};
        }
        const bool frame =
            kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
        if (frame) {
            const unsigned char *size = bytes_at(bytes, at + 5, 4);
            return size ? sized(big_endian(size + 2, 2), big_endian(size, 2)) : PictureSize{};
        }
        at += 2 + big_endian(segment, 2);
    }
}

// The Exif block is a TIFF file inside the JPEG's first APP1 segment: its first directory holds
// the orientation (tag 0x0112, a short), in the byte order the block names.
int exif_orientation(const FileBytes &bytes) {
    uint64_t at = 2;
    for (;;) {
        const unsigned char *marker = bytes_at(bytes, at, 4);
        if (!marker || marker[0] != 0xFF || marker[1] == 0xDA || marker[1] == 0xD9) {
            return 1;
        }
        const uint64_t length = big_endian(marker + 2, 2);
        const unsigned char *exif = bytes_at(bytes, at + 4, 6);
        if (marker[1] == 0xE1 && exif && std::equal(exif, exif + 6, "Exif\0")) {
            const uint64_t tiff = at + 10, end = at + 2 + length;
            const unsigned char *order = bytes_at(bytes, tiff, 8);
            if (!order || (order[0] != 'I' && order[0] != 'M')) {
                return 1;
            }
            const auto number = [&](const unsigned char *p, int count) {
                return order[0] == 'I' ? little_endian(p, count) : big_endian(p, count);
            };
            const uint64_t directory = tiff + number(order + 4, 4);
            const unsigned char *count = bytes_at(bytes, directory, 2);
            for (uint32_t i = 0; count && i < number(count, 2); ++i) {
                const uint64_t entry_at = directory + 2 + 12 * uint64_t(i);
                const unsigned char *entry =
                    entry_at + 12 <= end ? bytes_at(bytes, entry_at, 12) : nullptr;
                if (!entry) {
                    return 1;
                }
                if (number(entry, 2) == 0x0112) {
                    const uint32_t value = number(entry + 8, 2);
                    return value >= 1 && value <= 8 ? int(value) : 1;
                }
            }
            return 1;
        }
        at += 2 + length;
    }
}

// Segments, each its marker and length, and after each scan's header its coded data, which runs to
// the next marker (a 0xFF not followed by a stuffed zero or a restart), until the end marker.
bool jpeg_reaches_its_end(const FileBytes &bytes) {
    const size_t size = bytes.size();
    const auto restart = [](unsigned char kind) { return kind >= 0xD0 && kind <= 0xD7; };
    size_t at = 2;
    while (at + 1 < size) {
        const unsigned char kind = bytes[at + 1];
        if (bytes[at] != 0xFF || kind == 0xFF) {
            ++at;  // stray bytes or fill before a marker, as the decoder passes over them
            continue;
        }
        if (kind == 0xD9) {
            return true;
        }
        if (kind == 0x01 || kind == 0xD8 || restart(kind)) {
            at += 2;
            continue;
        }
        if (at + 4 > size) {
            return false;
        }
        at += 2 + big_endian(&bytes[at + 2], 2);
        if (kind == 0xDA) {
            while (at + 1 < size &&
                   !(bytes[at] == 0xFF && bytes[at + 1] != 0 && !restart(bytes[at + 1]))) {
                ++at;
            }
        }
    }
    return false;
}

PictureSize bmp_size(const FileBytes &bytes) {
    const unsigned char *header = bytes_at(bytes, 14, 8);
    if (header && little_endian(header, 4) == 12) {  // the old core header: 16-bit sides
        return sized(little_endian(header + 4, 2), little_endian(header + 6, 2));
    }
    header = bytes_at(bytes, 14, 12);
    if (!header) {
        return {};
    }
    // A negative height is a picture stored top row first.
    const int32_t width = int32_t(little_endian(header + 4, 4));
    const int32_t height = int32_t(little_endian(header + 8, 4));
    const auto side = [](int32_t v) { return v < 0 ? uint32_t(0) - uint32_t(v) : uint32_t(v); };
    return sized(side(width), side(height));
}

PictureSize webp_size(const FileBytes &bytes) {
    const unsigned char *chunk = bytes_at(bytes, 12, 4);
    if (!chunk) {
        return {};
    }
    const uint32_t name = big_endian(chunk, 4);
    if (name == 0x56503820u) {  // "VP8 ": lossy, 14-bit sides after the key frame's start
        const unsigned char *size = bytes_at(bytes, 26, 4);
        return size ? sized(little_endian(size, 2) & 0x3FFF, little_endian(size + 2, 2) & 0x3FFF)
                    : PictureSize{};
    }
    if (name == 0x5650384Cu) {  // "VP8L": lossless, sides less one in 14 bits each
        const unsigned char *size = bytes_at(bytes, 21, 4);
        if (!size) {
            return {};
        }
        const uint32_t bits = little_endian(size, 4);
        return sized((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    if (name == 0x56503858u) {  // "VP8X": extended, sides less one in 24 bits each
        const unsigned char *size = bytes_at(bytes, 24, 6);
        return size ? sized(little_endian(size, 3) + 1, little_endian(size + 3, 3) + 1)
                    : PictureSize{};
    }
    return {};
}

PictureSize tga_size(const FileBytes &bytes) {
    const unsigned char *size = bytes_at(bytes, 12, 4);
    return size ? sized(little_endian(size, 2), little_endian(size + 2, 2)) : PictureSize{};
}

PictureSize pcx_size(const FileBytes &bytes) {
    const unsigned char *window = bytes_at(bytes, 4, 8);
    if (!window) {
        return {};
    }
    const uint32_t x_min = little_endian(window, 2), y_min = little_endian(window + 2, 2);
    const uint32_t x_max = little_endian(window + 4, 2), y_max = little_endian(window + 6, 2);
    if (x_max < x_min || y_max < y_min) {
        return {};
    }
    return sized(x_max - x_min + 1, y_max - y_min + 1);
}

}  // namespace

std::string picture_kind_missed(const FileBytes &bytes) {
    const unsigned char *start = bytes_at(bytes, 0, 3);
    return start && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF ? ".jpg" : "";
}

PictureSize picture_size_in_header(const FileBytes &bytes, const std::string &kind) {
    if (kind == ".png") {
        return png_size(bytes);
    }
    if (kind == ".jpg" || kind == ".jpeg") {
        return jpeg_size(bytes);
    }
    if (kind == ".bmp") {
        return bmp_size(bytes);
    }
    if (kind == ".webp") {
        return webp_size(bytes);
    }
    if (kind == ".tga") {
        return tga_size(bytes);
    }
    if (kind == ".pcx") {
        return pcx_size(bytes);
    }
    return {};
}

bool picture_cut_short(const FileBytes &bytes, const std::string &kind) {
    return (kind == ".jpg" || kind == ".jpeg") && !jpeg_reaches_its_end(bytes);
}

int picture_orientation(const FileBytes &bytes, const std::string &kind) {
    return kind == ".jpg" || kind == ".jpeg" ? exif_orientation(bytes) : 1;
}

std::string picture_size_problem(uint32_t width, uint32_t height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width > PLAYER_PICTURE_MAX_SIDE || height > PLAYER_PICTURE_MAX_SIDE) {
        return "is " + size + "; the game plays pictures of at most " +
               std::to_string(PLAYER_PICTURE_MAX_SIDE) + " pixels a side";
    }
    const uint32_t least = BOARD_PICTURE_SIDE;
    if (width < least || height < least) {
        return "is " + size + "; the board's tiles need a picture of at least " +
               std::to_string(least) + " x " + std::to_string(least) + " pixels";
    }
    return "";
}
