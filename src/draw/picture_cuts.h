// The player's picture made into a board: its centre square, scaled once, cut into the tiles.
#pragma once

#include <vector>

#include "draw/sheet_layout.h"

// Every level's tiles, laid side by side without their gaps, make a square of this side: the
// picture is scaled to it once and each level cuts its tiles from that.
constexpr int BOARD_PICTURE_SIDE = 300;
// The whole picture small, inside the pattern's wooden frame on the left.
constexpr int PATTERN_PICTURE_INSET = 5;
constexpr int PATTERN_PICTURE_SIDE = 106;
// A picture's pixels of exactly the empty colour are shown in this one, the nearest that is not.
constexpr Rgb NEAR_EMPTY_COLOUR{EMPTY_COLOUR.r, EMPTY_COLOUR.g, EMPTY_COLOUR.b + 1};

// A square picture: side x side pixels, three bytes each (red, green, blue), rows from the top.
struct SquarePicture {
    int side = 0;
    std::vector<unsigned char> rgb;
};

// The largest square in the middle of a width x height picture (an odd pixel left over goes to
// the right or the bottom).
Region centre_square(int width, int height);
// The square `from` of a picture, each output pixel the average of the area it covers, scaled to
// side x side; `side` is at most the square's. The picture's pixels are `bytes_per_pixel` apart,
// red, green and blue first, its rows `pitch` bytes apart.
SquarePicture scale_square(const unsigned char *pixels, int pitch, int bytes_per_pixel, Region from,
                           int side);
// Turns a square picture to stand upright, as an Exif orientation from 2 to 8 says (1 leaves it
// as it is): the middle square of the picture turned is the middle square turned.
void turn_upright(SquarePicture &picture, int orientation);
// Where tile `number` of a level lies on the board's picture.
Region tile_slice(int level, int number);
// Moves every pixel of exactly the empty colour to NEAR_EMPTY_COLOUR, in a width x height
// picture laid out as scale_square reads one; returns how many moved.
int move_off_empty_colour(unsigned char *pixels, int pitch, int bytes_per_pixel, int width,
                          int height);
