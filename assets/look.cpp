// Materials of the game's look, painted procedurally so every build gives the same pixels.
#include "look.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Mixes the three inputs with multiplications that wrap in 32-bit unsigned arithmetic, then folds
// the high bits down. It keeps the low 24 bits so that dividing by 2^24 yields an exact float in
// [0, 1). The same arguments always give the same value.
float hash_noise(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / 16777216.0f;
}

float smooth_noise(float x, float y, float scale, int seed) {
    const float fx = x / scale, fy = y / scale;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = hash_noise(ix, iy, seed), b = hash_noise(ix + 1, iy, seed);
    const float c = hash_noise(ix, iy + 1, seed), d = hash_noise(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Brightness varies by at most 0.035 from fibre and 0.05 from blotches, about 8.5 percent either
// way around palette::baize.
colour baize_at(int x, int y) {
    // Felt: a fine fibre speckle over soft blotches, kept faint so the board stays calm.
    const float fibre = hash_noise(x, y, 11) - 0.5f;
    const float blotch = smooth_noise(x, y, 9, 12) - 0.5f;
    return scaled(palette::baize, 1 + 0.07f * fibre + 0.10f * blotch);
}

void paint_wood_frame(raster &r, int x, int y, int w, int h, int width) {
    const float light_x = -0.7071f, light_y = -0.7071f;
    // Every pixel of the w by h rectangle is visited, but only those closer than width to the
    // outer edge are painted. The inside is left as it was.
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            const int d_left = i - x, d_right = x + w - 1 - i;
            const int d_top = j - y, d_bottom = y + h - 1 - j;
            const int u = std::min({d_left, d_right, d_top, d_bottom});
            if (u >= width) {
                continue;
            }
            float out_x = 0, out_y = 0;
            int along = i;
            // Ties go to top, then bottom, then left, so on the corner diagonals the horizontal
            // sides win and form the mitre. along runs the length of each side, so the grain
            // follows it.
            if (u == d_top) {
                out_y = -1;
            } else if (u == d_bottom) {
                out_y = 1;
            } else if (u == d_left) {
                out_x = -1, along = j;
            } else {
                out_x = 1, along = j;
            }
            // Height profile across the frame: a rounded outer edge, a flat top, then a short
            // drop to a dark lip where it meets the board.
            const float t = static_cast<float>(u) / width;
            // t runs from 0 at the outer edge to nearly 1 at the board. For example, t = 0.17
            // gives slope 1 - 0.5 * 0.85 = 0.575, still rising, while t = 0.8 gives -0.8, a face
            // turned toward the board.
            float slope;
            if (t < 0.34f) {
                slope = 1.0f - t / 0.34f * 0.85f;
            } else if (t < 0.7f) {
                slope = 0.0f;
            } else if (t < 0.9f) {
                slope = -0.8f;
            } else {
                slope = -0.5f;
            }
            // The side's outward direction is dotted with the top-left light and multiplied by the
            // slope. The top side's outer rise gets +0.7071 * slope and is lifted toward white,
            // while the bottom side's gets the negative and is darkened. The inner drop reverses
            // both.
            const float facing = (out_x * light_x + out_y * light_y) * slope;
            const float grain =
                0.5f +
                0.5f * std::sin(u * 2.3f + 2.0f * smooth_noise(along, u, 14, 21) + along * 0.013f);
            colour c = scaled(palette::wood, 0.97f + 0.05f * grain);
            c = facing > 0 ? lifted(c, 0.55f * facing) : scaled(c, 1 + 0.42f * facing);
            // The outermost ring and the last ring before the board get dark outlines so the
            // frame's edges stay crisp.
            if (u == 0) {
                c = mix(c, {70, 52, 28}, 0.6f);
            } else if (u == width - 1) {
                c = mix(c, {40, 46, 22}, 0.55f);
            }
            // Written fully opaque, replacing whatever alpha the pixel had.
            r.at(i, j) = {c, 1.0f};
        }
    }
}

// Outward normal of a rounded box, from the distance field's slope.
static void box_normal(float px, float py, float x0, float y0, float x1, float y1, float radius,
                       float &nx, float &ny) {
    // Central differences half a pixel to either side approximate the distance field's gradient.
    // If both differences are zero, the normal stays (0, 0), which gives neither light nor shade.
    const float e = 0.5f;
    nx = rounded_box_distance(px + e, py, x0, y0, x1, y1, radius) -
         rounded_box_distance(px - e, py, x0, y0, x1, y1, radius);
    ny = rounded_box_distance(px, py + e, x0, y0, x1, y1, radius) -
         rounded_box_distance(px, py - e, x0, y0, x1, y1, radius);
    const float len = std::hypot(nx, ny);
    if (len > 0) {
        nx /= len, ny /= len;
    }
}

void paint_face(raster &r, int x, int y, int size, face_style style) {
    const float x0 = x, y0 = y, x1 = x + size, y1 = y + size;
    auto shape = [=](float px, float py) {
        return rounded_box_distance(px, py, x0, y0, x1, y1, style.radius);
    };
    auto paint = [=](float px, float py) {
        // The interior is a gentle diagonal fall from warm white to ivory; it is also the title
        // screen's backdrop, seen hugely enlarged, so it must stay smooth.
        const float t = ((px - x0) + (py - y0)) / (2.0f * size);
        colour c = mix(palette::ivory_light, palette::ivory_dark, t);
        // depth is how far the pixel lies inside the outline. Within style.bevel of the edge the
        // rim is shaded, strongest at the edge (rim = 1) and fading to 0 at the bevel's inner
        // limit.
        const float depth = -rounded_box_distance(px, py, x0, y0, x1, y1, style.radius);
        if (depth < style.bevel) {
            float nx, ny;
            box_normal(px, py, x0, y0, x1, y1, style.radius, nx, ny);
            // Normals pointing up-left give positive facing and are lifted, while those pointing
            // down-right are mixed toward a warm brown.
            const float facing = -(nx + ny) * 0.7071f;
            const float rim = std::pow(1.0f - depth / style.bevel, 0.8f);
            c = facing > 0 ? lifted(c, 0.75f * facing * rim)
                           : mix(c, {176, 158, 120}, -facing * rim * 0.8f);
        }
        // The outermost 1.2 pixels get an extra dark outline, up to 45 percent at the very edge.
        if (depth < 1.2f) {
            c = mix(c, {128, 112, 82}, 0.45f * (1.2f - depth) / 1.2f);
        }
        return c;
    };
    // The square is first filled with near_board, so the anti-aliased corners blend into that
    // colour. Pixels outside the rounded outline stay near_board rather than whatever lay beneath.
    r.fill_rect(x, y, size, size, palette::near_board);
    r.fill_shape(x, y, size, size, shape, paint);
}

void paint_plate(raster &r, int x, int y, int w, int h, const plate_style &style) {
    // A bordered plate shrinks its shape by one pixel, so the plate_border fill stays visible as a
    // one-pixel ring.
    const float inset = style.bordered ? 1.0f : 0.0f;
    const float x0 = x + inset, y0 = y + inset, x1 = x + w - inset, y1 = y + h - inset;
    if (style.bordered) {
        r.fill_rect(x, y, w, h, palette::plate_border);
    }
    auto shape = [=](float px, float py) {
        return rounded_box_distance(px, py, x0, y0, x1, y1, style.radius);
    };
    auto paint = [=](float px, float py) {
        colour c = mix(style.top, style.bottom, (py - y0) / (y1 - y0));
        const float depth = -rounded_box_distance(px, py, x0, y0, x1, y1, style.radius);
        if (depth < style.bevel) {
            float nx, ny;
            box_normal(px, py, x0, y0, x1, y1, style.radius, nx, ny);
            float facing = -(nx + ny) * 0.7071f;
            // A sunken plate swaps the lighting, so its top-left rim takes the dark colour and its
            // bottom-right rim the light one.
            if (style.sunken) {
                facing = -facing;
            }
            const float rim = std::pow(1.0f - depth / style.bevel, 0.7f);
            c = facing > 0 ? mix(c, style.light, facing * rim) : mix(c, style.dark, -facing * rim);
        }
        return c;
    };
    r.fill_shape(x, y, w, h, shape, paint);
}
