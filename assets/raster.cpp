// Pixel storage and the anti-aliased shape filling every painter builds on.
#include "raster.h"

#include <algorithm>
#include <cmath>

// Nothing is clamped: t outside 0..1 extrapolates, and results may leave 0..255 until to_byte
// clamps them.
colour mix(colour a, colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

colour scaled(colour c, float f) {
    return {c.r * f, c.g * f, c.b * f};
}

colour lifted(colour c, float amount) {
    return mix(c, {255, 255, 255}, amount);
}

// Signed distance to an axis-aligned box from (x0, y0) to (x1, y1) with corners rounded by radius.
// Take a box 0..10 with radius 2: at (5, 5), qx = qy = -3 and the result is -5, five pixels
// inside. At (12, 5), qx = 4 and the result is 2, two pixels right of the edge.
float rounded_box_distance(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float qx = std::fabs(x - cx) - (x1 - x0) / 2 + radius;
    const float qy = std::fabs(y - cy) - (y1 - y0) / 2 + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float circle_distance(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

raster::raster(int width, int height, colour fill, float alpha)
    : width_(width), height_(height), pixels_(width * height, pixel{fill, alpha}) {}

// Source-over with straight colour: the new colour is weighted by coverage and the old by its
// alpha times what remains, then divided by the resulting alpha. Onto a transparent pixel,
// coverage 0.5 gives alpha 0.5 and exactly colour c, so a transparent ground never darkens edge
// colours. Onto an opaque pixel, it is a plain mix.
void raster::blend(int x, int y, colour c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) {
        return;
    }
    coverage = std::min(coverage, 1.0f);
    pixel &p = at(x, y);
    const float out_a = coverage + p.a * (1 - coverage);
    if (out_a <= 0) {
        return;
    }
    const float keep = p.a * (1 - coverage);
    p.c = {(c.r * coverage + p.c.r * keep) / out_a, (c.g * coverage + p.c.g * keep) / out_a,
           (c.b * coverage + p.c.b * keep) / out_a};
    p.a = out_a;
}

// There are no bounds checks here, in fill_rect_shaded or in copy_from, so callers must keep
// rectangles inside every raster involved.
void raster::fill_rect(int x, int y, int w, int h, colour c) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            at(i, j) = {c, 1.0f};
        }
    }
}

void raster::fill_rect_shaded(int x, int y, int w, int h, const shader &paint) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            // Shaders are sampled at pixel centres, i + 0.5, the same points fill_shape uses.
            at(i, j) = {paint(i + 0.5f, j + 0.5f), 1.0f};
        }
    }
}

void raster::fill_shape(int x, int y, int w, int h, const distance_field &shape,
                        const shader &paint) {
    // Unlike the rectangle fills, this loop is clipped to the raster.
    for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j) {
        for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i) {
            const float d = shape(i + 0.5f, j + 0.5f);
            // Coverage falls linearly across one pixel. A distance of -0.5 or less gives full
            // cover, 0 (an edge through the centre) gives 0.5, and 0.5 or more gives none.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0) {
                blend(i, j, paint(i + 0.5f, j + 0.5f), coverage);
            }
        }
    }
}

void raster::copy_from(const raster &source, int sx, int sy, int w, int h, int dx, int dy) {
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            at(dx + i, dy + j) = source.at(sx + i, sy + j);
        }
    }
}

static unsigned char to_byte(float v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

ALLEGRO_BITMAP *raster::to_bitmap(bool keep_alpha) const {
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(width_, height_);
    if (!bitmap) {
        return nullptr;
    }
    // In this format the bytes lie in memory as red, green, blue, alpha, matching the writes
    // below. Rows step by the lock's pitch, not by 4 * width.
    ALLEGRO_LOCKED_REGION *locked =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < height_; ++y) {
        auto *row = static_cast<unsigned char *>(locked->data) + y * locked->pitch;
        for (int x = 0; x < width_; ++x) {
            const pixel &p = at(x, y);
            row[4 * x + 0] = to_byte(p.c.r);
            row[4 * x + 1] = to_byte(p.c.g);
            row[4 * x + 2] = to_byte(p.c.b);
            // Without keep_alpha, every pixel is written fully opaque.
            row[4 * x + 3] = keep_alpha ? to_byte(p.a * 255) : 255;
        }
    }
    al_unlock_bitmap(bitmap);
    return bitmap;
}
