// The player's picture made into a board: its centre square, scaled once, cut into the tiles.
#include "draw/picture_cuts.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr bool every_level_fills_the_board_picture() {
    for (int level = 1; level <= 3; ++level) {
        const sheet_layout::LevelTiles t = sheet_layout::tiles(level);
        if (t.grid * t.tile_size != BOARD_PICTURE_SIDE) {
            return false;
        }
    }
    return true;
}
static_assert(every_level_fills_the_board_picture(), "a level's tiles would cut past the picture");
static_assert(PATTERN_PICTURE_INSET * 2 + PATTERN_PICTURE_SIDE == sheet_layout::pattern_slot.w,
              "the small picture fills the pattern inside its frame");

// Source pixel i spans [i * side, (i + 1) * side) and output pixel j spans [j * n, (j + 1) * n)
// in units of 1 / (n * side) of the square: no pixel is ever split by rounding. As the output is
// no larger, a source pixel lies over one output pixel or two.
template <typename Add>
void spread(int i, int n, int side, Add add) {
    const int64_t from = int64_t(i) * side, to = from + side;
    const int j = int(from / n);
    const int64_t end = int64_t(j + 1) * n;
    if (to <= end) {
        add(j, side);
    } else {
        add(j, int(end - from));
        add(j + 1, int(to - end));
    }
}

}  // namespace

Region centre_square(int width, int height) {
    const int side = std::min(width, height);
    return {(width - side) / 2, (height - side) / 2, side, side};
}

SquarePicture scale_square(const unsigned char *pixels, int pitch, int bytes_per_pixel, Region from,
                           int side) {
    const int n = from.w;
    SquarePicture out{side, std::vector<unsigned char>(size_t(side) * side * 3)};
    // One source row at a time, summed across into the output's columns, then added down into
    // the output rows it lies over: the whole square is never held twice.
    std::vector<uint64_t> sums(size_t(side) * side * 3, 0), row(size_t(side) * 3);
    for (int y = 0; y < n; ++y) {
        std::fill(row.begin(), row.end(), 0);
        const unsigned char *line =
            pixels + int64_t(from.y + y) * pitch + int64_t(from.x) * bytes_per_pixel;
        for (int x = 0; x < n; ++x) {
            const unsigned char *p = line + int64_t(x) * bytes_per_pixel;
            spread(x, n, side, [&](int j, int weight) {
                for (int c = 0; c < 3; ++c) {
                    row[size_t(j) * 3 + c] += uint64_t(weight) * p[c];
                }
            });
        }
        spread(y, n, side, [&](int j, int weight) {
            uint64_t *into = &sums[size_t(j) * side * 3];
            for (size_t c = 0; c < row.size(); ++c) {
                into[c] += uint64_t(weight) * row[c];
            }
        });
    }
    // Each output pixel is n units long each way, so it gathered n x n of them.
    const uint64_t whole = uint64_t(n) * n;
    for (size_t c = 0; c < sums.size(); ++c) {
        out.rgb[c] = static_cast<unsigned char>((sums[c] + whole / 2) / whole);
    }
    return out;
}

// Orientation n shows the stored picture's row r, column c at the place below: flipped across,
// turned half round, flipped down, and the four that swap rows and columns.
void turn_upright(SquarePicture &picture, int orientation) {
    if (orientation < 2 || orientation > 8) {
        return;
    }
    const int n = picture.side, last = n - 1;
    std::vector<unsigned char> turned(picture.rgb.size());
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            int x = c, y = r;
            switch (orientation) {
                case 2:
                    x = last - c;
                    break;
                case 3:
                    x = last - c, y = last - r;
                    break;
                case 4:
                    y = last - r;
                    break;
                case 5:
                    x = r, y = c;
                    break;
                case 6:
                    x = last - r, y = c;
                    break;
                case 7:
                    x = last - r, y = last - c;
                    break;
                case 8:
                    x = r, y = last - c;
                    break;
            }
            std::copy_n(&picture.rgb[(size_t(r) * n + c) * 3], 3, &turned[(size_t(y) * n + x) * 3]);
        }
    }
    picture.rgb.swap(turned);
}

Region tile_slice(int level, int number) {
    const sheet_layout::LevelTiles t = sheet_layout::tiles(level);
    const int column = (number - 1) % t.grid, row = (number - 1) / t.grid;
    return {column * t.tile_size, row * t.tile_size, t.tile_size, t.tile_size};
}

int move_off_empty_colour(unsigned char *pixels, int pitch, int bytes_per_pixel, int width,
                          int height) {
    int moved = 0;
    for (int y = 0; y < height; ++y) {
        unsigned char *p = pixels + int64_t(y) * pitch;
        for (int x = 0; x < width; ++x, p += bytes_per_pixel) {
            if (p[0] == EMPTY_COLOUR.r && p[1] == EMPTY_COLOUR.g && p[2] == EMPTY_COLOUR.b) {
                p[2] = static_cast<unsigned char>(NEAR_EMPTY_COLOUR.b);
                ++moved;
            }
        }
    }
    return moved;
}
