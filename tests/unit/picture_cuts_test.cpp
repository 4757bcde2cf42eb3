// A player's picture made into a board: the middle square of any shape, scaled by averaging,
// each level's tiles cut from it, and the empty colour kept off them.
#include "draw/picture_cuts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// A picture whose middle square is painted in the numbers of a level's tiles, tile by tile (the
// number in red), with magenta outside the square: a wrong crop shows magenta, a wrong slice the
// wrong number.
std::vector<unsigned char> painted_in_tiles(int width, int height, int level) {
    const Region square = centre_square(width, height);
    const int grid = sheet_layout::tiles(level).grid;
    std::vector<unsigned char> pixels(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char *p = &pixels[(size_t(y) * width + x) * 4];
            const int sx = x - square.x, sy = y - square.y;
            if (sx < 0 || sy < 0 || sx >= square.w || sy >= square.h) {
                p[0] = 255, p[1] = 0, p[2] = 255;
            } else {
                const int number = sy * grid / square.h * grid + sx * grid / square.w + 1;
                p[0] = static_cast<unsigned char>(number * 10), p[1] = 0, p[2] = 0;
            }
            p[3] = 255;
        }
    }
    return pixels;
}

TEST(PictureCuts, EachTileShowsItsSliceOfTheMiddleSquareWhateverThePicturesShape) {
    struct Shape {
        const char *name;
        int width, height;
        Region square;
    };
    const Shape shapes[] = {
        {"wide", 900, 450, {225, 0, 450, 450}},
        {"tall", 375, 800, {0, 212, 375, 375}},
        {"square", 300, 300, {0, 0, 300, 300}},
        {"odd leftover", 601, 600, {0, 0, 600, 600}},
    };
    for (const Shape &shape : shapes) {
        const Region square = centre_square(shape.width, shape.height);
        EXPECT_EQ(square.x, shape.square.x) << shape.name;
        EXPECT_EQ(square.y, shape.square.y) << shape.name;
        EXPECT_EQ(square.w, shape.square.w) << shape.name;
        EXPECT_EQ(square.h, shape.square.h) << shape.name;
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(testing::Message() << shape.name << " picture, level " << level);
            const std::vector<unsigned char> pixels =
                painted_in_tiles(shape.width, shape.height, level);
            const SquarePicture board =
                scale_square(pixels.data(), shape.width * 4, 4, square, BOARD_PICTURE_SIDE);
            ASSERT_EQ(board.side, BOARD_PICTURE_SIDE);
            const int count = sheet_layout::tiles(level).grid * sheet_layout::tiles(level).grid;
            int wrong = 0;
            for (int number = 1; number <= count; ++number) {
                const Region slice = tile_slice(level, number);
                EXPECT_EQ(slice.w, sheet_layout::tiles(level).tile_size);
                // A pixel inside, away from the slice's edge where scaling mixes two tiles.
                for (int y = slice.y + 1; y < slice.y + slice.h - 1; ++y) {
                    for (int x = slice.x + 1; x < slice.x + slice.w - 1; ++x) {
                        const unsigned char *p = &board.rgb[(size_t(y) * board.side + x) * 3];
                        wrong += p[0] != number * 10 || p[1] != 0 || p[2] != 0;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// Averaging, not picking: one-pixel stripes scaled down by an even factor are their mean, where
// picking pixels would keep one colour of the two; at any factor a plain colour stays itself.
TEST(PictureCuts, ScalingAveragesThePixelsEachOutputPixelCovers) {
    const int side = 600;
    std::vector<unsigned char> stripes(size_t(side) * side * 3);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            unsigned char *p = &stripes[(size_t(y) * side + x) * 3];
            p[0] = x % 2 ? 200 : 0, p[1] = y % 2 ? 100 : 50, p[2] = 255;
        }
    }
    for (int to : {300, 150, 100}) {
        const SquarePicture small =
            scale_square(stripes.data(), side * 3, 3, {0, 0, side, side}, to);
        int off = 0;
        for (size_t i = 0; i < small.rgb.size(); i += 3) {
            off += std::abs(small.rgb[i] - 100) > 1 || std::abs(small.rgb[i + 1] - 75) > 1 ||
                   small.rgb[i + 2] != 255;
        }
        EXPECT_EQ(off, 0) << "scaled to " << to;
    }
    const std::vector<unsigned char> plain(size_t(side) * side * 3, 201);
    for (int to : {299, 106, 7}) {
        const SquarePicture small = scale_square(plain.data(), side * 3, 3, {0, 0, side, side}, to);
        EXPECT_EQ(small.rgb, std::vector<unsigned char>(size_t(to) * to * 3, 201)) << to;
    }
}

// A camera held on its side stores its picture lying down and says how to stand it up: the
// stored picture's top-left pixel, marked, must end where each orientation puts it.
TEST(PictureCuts, ACamerasOrientationStandsThePictureUpright) {
    struct Case {
        int orientation;
        int corner_x, corner_y;  // where the stored top-left pixel goes
        int right_x, right_y;    // where the pixel right of it goes
    };
    const Case cases[] = {{1, 0, 0, 1, 0}, {2, 2, 0, 1, 0}, {3, 2, 2, 1, 2}, {4, 0, 2, 1, 2},
                          {5, 0, 0, 0, 1}, {6, 2, 0, 2, 1}, {7, 2, 2, 2, 1}, {8, 0, 2, 0, 1},
                          {0, 0, 0, 1, 0}, {9, 0, 0, 1, 0}};
    for (const Case &c : cases) {
        SquarePicture picture{3, std::vector<unsigned char>(27, 0)};
        picture.rgb[0] = 1;      // the top-left pixel's red
        picture.rgb[3 + 1] = 2;  // the green of the pixel right of it
        turn_upright(picture, c.orientation);
        EXPECT_EQ(picture.rgb[(c.corner_y * 3 + c.corner_x) * 3], 1) << c.orientation;
        EXPECT_EQ(picture.rgb[(c.right_y * 3 + c.right_x) * 3 + 1], 2) << c.orientation;
    }
}

TEST(PictureCuts, OnlyTheExactEmptyColourMovesAndItMovesToTheNearestOther) {
    struct Case {
        Rgb before, after;
    };
    const Case cases[] = {
        {EMPTY_COLOUR, NEAR_EMPTY_COLOUR}, {{1, 99, 19}, {1, 99, 19}}, {{1, 99, 17}, {1, 99, 17}},
        {{0, 99, 18}, {0, 99, 18}},        {{1, 98, 18}, {1, 98, 18}}, {{0, 0, 0}, {0, 0, 0}},
    };
    // Four bytes a pixel with padding at each row's end, as a locked bitmap holds them.
    const int width = 2, pitch = 12;
    std::vector<unsigned char> pixels(size_t(pitch) * 6, 7);
    for (int i = 0; i < 6; ++i) {
        unsigned char *p = &pixels[size_t(i / width) * pitch + (i % width) * 4];
        p[0] = static_cast<unsigned char>(cases[i].before.r);
        p[1] = static_cast<unsigned char>(cases[i].before.g);
        p[2] = static_cast<unsigned char>(cases[i].before.b);
    }
    EXPECT_EQ(move_off_empty_colour(pixels.data(), pitch, 4, width, 3), 1);
    for (int i = 0; i < 6; ++i) {
        const unsigned char *p = &pixels[size_t(i / width) * pitch + (i % width) * 4];
        EXPECT_EQ(p[0], cases[i].after.r) << "case " << i;
        EXPECT_EQ(p[1], cases[i].after.g) << "case " << i;
        EXPECT_EQ(p[2], cases[i].after.b) << "case " << i;
        EXPECT_EQ(p[3], 7) << "the alpha byte stays";
    }
    EXPECT_FALSE(NEAR_EMPTY_COLOUR.r == EMPTY_COLOUR.r && NEAR_EMPTY_COLOUR.g == EMPTY_COLOUR.g &&
                 NEAR_EMPTY_COLOUR.b == EMPTY_COLOUR.b);
}

}  // namespace
