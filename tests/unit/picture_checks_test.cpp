// A player's picture told by its header: the size each kind declares, read before decoding, and
// the sizes the game refuses.
#include "files/picture_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes plain ints so a case can mix character literals and hex bytes in one list; each value
// becomes one element of FileBytes.
FileBytes bytes_of(std::vector<int> values) {
    return FileBytes(values.begin(), values.end());
}

// A JPEG's frame comes after other segments; the size stands in it, height first.
FileBytes jpeg(int marker, int width, int height) {
    // Start marker, a JFIF segment of length 6 (its own two length bytes plus the four letters),
    // then a fill byte 0xFF before the marker under test, so the reader must skip fill; the size
    // is big-endian, e.g. 6000 gives 0x17, 0x70.
    return bytes_of({0xFF,        0xD8,         0xFF,       0xE0,        0,      6, 'J', 'F',
                     'I',         'F',          0xFF,       0xFF,        marker, 0, 11,  8,
                     height >> 8, height & 255, width >> 8, width & 255, 3,      1, 0x22});
}

// Eight signature bytes, then the IHDR chunk's length 13 and its type, then width and height as
// big-endian 32-bit values: 6000 gives 0, 0, 0x17, 0x70.
FileBytes png(unsigned width, unsigned height) {
    FileBytes bytes =
        bytes_of({0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
    for (unsigned value : {width, height}) {
        for (int shift : {24, 16, 8, 0}) {
            bytes.push_back(static_cast<unsigned char>(value >> shift));
        }
    }
    return bytes;
}

// File header with the pixel data at offset 54, then an info header of size 40 and little-endian
// 32-bit width and height; the unsigned cast keeps a negative height's two's complement, so -600
// is written A8 FD FF FF.
FileBytes bmp(int width, int height) {
    FileBytes bytes = bytes_of({'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0});
    for (int value : {width, height}) {
        for (int shift : {0, 8, 16, 24}) {
            bytes.push_back(static_cast<unsigned char>(unsigned(value) >> shift));
        }
    }
    return bytes;
}

// Drops the last `by` bytes; `by` must not exceed the size.
FileBytes cut_short(FileBytes bytes, size_t by) {
    bytes.resize(bytes.size() - by);
    return bytes;
}

TEST(PictureChecks, EachKindsHeaderTellsItsSize) {
    struct Case {
        const char *name;
        FileBytes bytes;
        std::string kind;
        PictureSize size;
    };
    // Expected sizes worked from the bytes: the old core header and lossy WebP hold 16-bit
    // little-endian sides (0x0320 = 800, 0x0258 = 600), extended WebP stores each side less one in
    // 24 bits (0x031F = 799), and PCX gives inclusive corners, so 0x0329 - 10 + 1 = 800 and 0x026B
    // - 20 + 1 = 600; a `{}` size means not known.
    const Case cases[] = {
        {"PNG", png(6000, 4000), ".png", {6000, 4000, true}},
        {"PNG of a vast size", png(100000, 3), ".png", {100000, 3, true}},
        {"JPEG, baseline", jpeg(0xC0, 6000, 4000), ".jpg", {6000, 4000, true}},
        {"JPEG, progressive", jpeg(0xC2, 640, 480), ".jpg", {640, 480, true}},
        {"JPEG cut short in its frame", cut_short(jpeg(0xC0, 6000, 4000), 6), ".jpg", {}},
        {"JPEG whose scan comes before any frame", jpeg(0xDA, 600, 400), ".jpg", {}},
        {"BMP", bmp(800, 600), ".bmp", {800, 600, true}},
        {"BMP stored top row first", bmp(800, -600), ".bmp", {800, 600, true}},
        {"BMP with the old core header",
         bytes_of({'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0, 0x20, 3, 0x58, 2}),
         ".bmp",
         {800, 600, true}},
        {"WebP, lossy",
         bytes_of({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W',  'E',  'B',  'P',  'V',  'P',  '8',
                   ' ', 0,   0,   0,   0, 0, 0, 0, 0x9D, 0x01, 0x2A, 0x20, 0x03, 0x58, 0x02}),
         ".webp",
         {800, 600, true}},
        {"WebP, lossless",  // 799 and 599 in 14 bits each after the signature byte
         bytes_of({'R', 'I', 'F', 'F', 0, 0, 0, 0,    'W',  'E',  'B',  'P', 'V',
                   'P', '8', 'L', 0,   0, 0, 0, 0x2F, 0x1F, 0xC3, 0x95, 0x00}),
         ".webp",
         {800, 600, true}},
        {"WebP, extended",
         bytes_of({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E',  'B',  'P', 'V',  'P',  '8',
                   'X', 0,   0,   0,   0, 0, 0, 0, 0,   0x1F, 0x03, 0,   0x57, 0x02, 0}),
         ".webp",
         {800, 600, true}},
        {"TGA",
         bytes_of({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x58, 0x02}),
         ".tga",
         {65535, 600, true}},
        {"PCX", bytes_of({10, 5, 1, 8, 10, 0, 20, 0, 0x29, 3, 0x6B, 2}), ".pcx", {800, 600, true}},
        {"a kind not read here", png(800, 600), ".dds", {}},
        {"a header cut short", bytes_of({0x89, 'P', 'N', 'G'}), ".png", {}},
    };
    for (const Case &c : cases) {
        // The kind string chooses the reader: the ".dds" case hands over valid PNG bytes and still
        // gets nothing.
        const PictureSize got = picture_size_in_header(c.bytes, c.kind);
        EXPECT_EQ(got.known, c.size.known) << c.name;
        EXPECT_EQ(got.width, c.size.width) << c.name;
        EXPECT_EQ(got.height, c.size.height) << c.name;
    }
}

// A JPEG with an Exif block in the byte order given, its orientation the third of three tags.
FileBytes jpeg_turned(bool intel, int orientation) {
    // The TIFF header names its byte order by two letters, and every later value is written in
    // that order by `put`.
    std::vector<int> tiff = {intel ? 'I' : 'M', intel ? 'I' : 'M'};
    const auto put = [&](unsigned value, int count) {
        for (int i = 0; i < count; ++i) {
            // Intel order puts the least significant byte first, Motorola order the most
            // significant.
            const int shift = 8 * (intel ? i : count - 1 - i);
            tiff.push_back(int(value >> shift) & 255);
        }
    };
    put(42, 2);
    put(8, 4);  // the first directory, right after this header
    put(3, 2);
    // Three 12-byte entries, each a tag, type 3, count 1 and a two-byte value padded to four; tags
    // other than 0x0112 carry 7 as filler.
    for (unsigned tag : {0x010Fu, 0x0110u, 0x0112u}) {
        put(tag, 2);
        put(3, 2);  // shorts
        put(1, 4);
        put(tag == 0x0112u ? unsigned(orientation) : 7u, 2);
        put(0, 2);
    }
    put(0, 4);
    // The segment length counts its own two bytes and the six bytes of "Exif" and its two zeros:
    // with this 50-byte TIFF block it is 58.
    const int length = 2 + 6 + int(tiff.size());
    std::vector<int> bytes = {0xFF, 0xD8, 0xFF, 0xE1, length >> 8, length & 255,
                              'E',  'x',  'i',  'f',  0,           0};
    bytes.insert(bytes.end(), tiff.begin(), tiff.end());
    const FileBytes frame = jpeg(0xC0, 640, 480);
    FileBytes all = bytes_of(bytes);
    // The frame's own start marker is skipped, so the file has one start marker and the Exif block
    // comes before the JFIF segment.
    all.insert(all.end(), frame.begin() + 2, frame.end());
    return all;
}

TEST(PictureChecks, ACamerasJpegIsAJpegThoughItsExifBlockComesFirst) {
    EXPECT_EQ(picture_kind_missed(jpeg_turned(true, 6)), ".jpg");
    EXPECT_EQ(picture_kind_missed(jpeg(0xC0, 640, 480)), ".jpg");
    EXPECT_EQ(picture_kind_missed(png(640, 480)), "");
    // The two-byte start marker alone is not enough to be told a JPEG.
    EXPECT_EQ(picture_kind_missed(bytes_of({0xFF, 0xD8})), "");
}

TEST(PictureChecks, ACamerasJpegTellsHowToStandItsPictureUpright) {
    struct Case {
        const char *name;
        FileBytes bytes;
        std::string kind;
        int orientation;
    };
    // Cutting 30 of the 83 bytes leaves 53, ending inside the orientation entry before its value,
    // so the default 1 is expected, as it is for a value past 8.
    const Case cases[] = {
        {"Intel order, turned a quarter", jpeg_turned(true, 6), ".jpg", 6},
        {"Motorola order, turned back a quarter", jpeg_turned(false, 8), ".jpg", 8},
        {"upside down", jpeg_turned(true, 3), ".jpg", 3},
        {"an orientation that is none", jpeg_turned(true, 12), ".jpg", 1},
        {"no Exif block", jpeg(0xC0, 640, 480), ".jpg", 1},
        {"Exif cut short", cut_short(jpeg_turned(true, 6), 30), ".jpg", 1},
        {"not a JPEG", png(640, 480), ".png", 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(picture_orientation(c.bytes, c.kind), c.orientation) << c.name;
    }
}

// Allegro's reader must never see a JPEG that stops early: every cut before its end marker is
// found, wherever it falls, while an end marker inside a segment (a thumbnail's) or inside the
// coded data (a stuffed byte, a restart) is not taken for the end.
TEST(PictureChecks, AJpegCutShortAnywhereIsFound) {
    // Each trap is placed on purpose: an end marker inside the APP1 segment's length, a stuffed
    // 0xFF 0x00 and a restart marker 0xFF 0xD0 inside the coded data, and a fill 0xFF before the
    // real end.
    const FileBytes whole = bytes_of({
        0xFF, 0xD8,                                                  // start
        0xFF, 0xE1, 0x00, 0x08, 0xFF, 0xD8, 0x01, 0x02, 0xFF, 0xD9,  // a thumbnail, ended
        0xFF, 0xC0, 0x00, 0x0B, 8,    1,    0x2C, 1,    0x2C, 1,    1, 0x11, 0,  // frame
        0xFF, 0xDA, 0x00, 0x08, 1,    1,    0,    0,    63,   0,                 // scan
        0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0x78,                          // coded data
        0xFF, 0xFF, 0xD9,                                                        // fill, end
    });
    EXPECT_FALSE(picture_cut_short(whole, ".jpg"));
    FileBytes trailed = whole;
    trailed.insert(trailed.end(), {0, 1, 2, 3});
    EXPECT_FALSE(picture_cut_short(trailed, ".jpg")) << "bytes after the end are left alone";
    // Every prefix from empty up to one byte short of the end marker must be flagged.
    for (size_t size = 0; size < whole.size(); ++size) {
        EXPECT_TRUE(picture_cut_short(cut_short(whole, whole.size() - size), ".jpg"))
            << "cut to " << size << " bytes";
    }
    EXPECT_FALSE(picture_cut_short(png(640, 480), ".png")) << "other kinds are their reader's";
}

TEST(PictureChecks, TooSmallForTheTilesOrTooLargeToDecodeIsRefusedWithTheLimit) {
    struct Case {
        uint32_t width, height;
        std::string refusal;
    };
    // The bounds are inclusive: 300 a side is the least accepted and 16384 the most, and one pixel
    // beyond either side is refused with the text that names the limit crossed.
    const Case cases[] = {
        {300, 300, ""},
        {6000, 4000, ""},
        {16384, 16384, ""},
        {299, 4000,
         "is 299 x 4000 pixels; the board's tiles need a picture of at least 300 x 300 "
         "pixels"},
        {16385, 300,
         "is 16385 x 300 pixels; the game plays pictures of at most 16384 pixels a "
         "side"},
        {400, 70000,
         "is 400 x 70000 pixels; the game plays pictures of at most 16384 pixels a "
         "side"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(picture_size_problem(c.width, c.height), c.refusal)
            << c.width << " x " << c.height;
    }
}

}  // namespace
