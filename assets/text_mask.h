// Text turned into coverage masks, so painters can lay letters on any picture without fringes.
#pragma once

#include "raster.h"

#include <string>
#include <vector>

// Coverage of rendered text, cropped to its ink. left/top place the mask relative to the pen
// position and the baseline.
struct text_mask {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<float> coverage;
    float at(int x, int y) const { return coverage[y * width + x]; }
};

// Renders text with a TrueType font at px_size pixels. supersample > 1 draws it that many times
// larger and averages down (smoother, unhinted shapes); squeeze > 1 narrows the letters.
text_mask render_text(const std::string &font_path, float px_size, const std::string &text,
                      int supersample = 1, float squeeze = 1.0f);

// Lays the mask with its pen at (x, baseline) in colour c, at the given strength.
void stamp_text(raster &target, const text_mask &mask, int x, int baseline, colour c,
                float strength = 1.0f);

// Pen position that centres the mask's ink on (cx, cy).
int centred_pen_x(const text_mask &mask, float cx);
int centred_baseline(const text_mask &mask, float cy);

// Engraved lettering: a dark edge above-left and a light one below-right, as if cut into the plate.
void stamp_engraved(raster &target, const text_mask &mask, int x, int baseline, colour body,
                    colour dark, colour light);
// Raised lettering: a soft shadow below-right.
void stamp_raised(raster &target, const text_mask &mask, int x, int baseline, colour body,
                  colour shadow);

// Lays the mask with each pixel coloured by the shader, for gradient-filled lettering.
void stamp_text_shaded(raster &target, const text_mask &mask, int x, int baseline,
                       const shader &paint);
