// The game's shared materials: baize, light wood, ivory tiles and green plates.
#pragma once

#include "draw/sheet_layout.h"
#include "raster.h"

// palette: the game fixes some of these colours, the rest follow from them
namespace palette {
// the empty board; the game finds empty cells by it
constexpr colour board{EMPTY_COLOUR.r, EMPTY_COLOUR.g, EMPTY_COLOUR.b};
constexpr colour near_board{3, 97, 20};  // looks like the board, never mistaken for it
constexpr colour top_strip{0, 88, 0};
constexpr colour baize{9, 62, 24};
constexpr colour plate_border{7, 36, 14};  // outline shared by every plate that touches another
constexpr colour wood{222, 198, 146};
constexpr colour ivory_light{250, 246, 233};
constexpr colour ivory_dark{233, 223, 198};
constexpr colour numeral{30, 52, 34};
constexpr colour gold{214, 182, 96};
constexpr colour unused{40, 40, 40};
}  // namespace palette

// Repeatable pseudo-random value in [0, 1) for a pixel and a seed.
float hash_noise(int x, int y, int seed);
// Smooth value noise in [0, 1) with features about `scale` pixels wide.
float smooth_noise(float x, float y, float scale, int seed);

colour baize_at(int x, int y);

// A bevelled, lit-from-top-left frame filling the ring between the outer rectangle and the
// rectangle `width` pixels inside it.
void paint_wood_frame(raster &r, int x, int y, int w, int h, int width);

struct face_style {
    float radius;  // corner rounding; corners blend into what lies under them
    float bevel;   // width of the lit and shaded rim
};

// An ivory tile face, size by size pixels, lit from the top-left, smooth inside.
void paint_face(raster &r, int x, int y, int size, face_style style);

struct plate_style {
    colour top, bottom;  // body gradient
    colour light, dark;  // rim colours
    float bevel;
    float radius;
    bool sunken;    // engraved into the panel rather than raised from it
    bool bordered;  // a one-pixel plate_border ring on the rectangle's edge
};

void paint_plate(raster &r, int x, int y, int w, int h, const plate_style &style);
