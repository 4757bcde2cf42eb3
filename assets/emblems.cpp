// Paints the banner and the solved badge.
#include "emblems.h"

#include "look.h"
#include "text_mask.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Maps t in [0, 1] onto four gold stops. t is clamped, spread over three segments, and the index
// is capped at 2 so that t = 1 lands exactly on the last stop. For t = 0.5, t becomes 1.5, i = 1,
// and the colour lies halfway between the second and third stops.
static colour gold_at(float t) {
    // Polished gold, bright at the top, deep at the bottom.
    static const colour stops[] = {
        {255, 242, 178}, {238, 200, 104}, {196, 146, 52}, {150, 104, 30}};
    t = std::clamp(t, 0.0f, 1.0f) * 3;
    const int i = std::min(static_cast<int>(t), 2);
    return mix(stops[i], stops[i + 1], t - i);
}

void paint_banner(raster &r, int x, int y, int w, int h, const font_files &fonts) {
    // The plate_border fill is left showing as a one-pixel ring, because the wood frame starts one
    // pixel in. The felt interior then begins 6 pixels in: 1 for the border plus 5 for the frame.
    r.fill_rect(x, y, w, h, palette::plate_border);
    paint_wood_frame(r, x + 1, y + 1, w - 2, h - 2, 5);
    const int ix = x + 6, iy = y + 6, iw = w - 12, ih = h - 12;
    // The felt is brightened to 1.45 at the top row and darkened to 0.75 at the bottom, and it
    // keeps the same baize speckle as the background.
    r.fill_rect_shaded(ix, iy, iw, ih, [=](float px, float py) {
        const float t = (py - iy) / ih;
        const colour felt = baize_at(static_cast<int>(px), static_cast<int>(py));
        return mix(scaled(felt, 1.45f), scaled(felt, 0.75f), t);
    });
    // Thin gold inlay just inside the frame.
    for (int i = ix + 2; i < ix + iw - 2; ++i) {
        r.blend(i, iy + 2, palette::gold, 0.55f);
        r.blend(i, iy + ih - 3, palette::gold, 0.55f);
    }
    for (int j = iy + 2; j < iy + ih - 2; ++j) {
        r.blend(ix + 2, j, palette::gold, 0.55f);
        r.blend(ix + iw - 3, j, palette::gold, 0.55f);
    }

    // Stamping order matters. Three dark copies stepping down-right form the drop shadow, and a
    // light copy one pixel up-left gives a highlight edge. The gold face goes on last, so it
    // covers both except at their offset fringes.
    const text_mask name = render_text(fonts.display, 40, "Przesuwanka", 4);
    const int pen = centred_pen_x(name, x + w / 2.0f);
    const int base = centred_baseline(name, y + h / 2.0f + 0.5f);
    const float top = base + name.top, height = name.height;
    for (int d = 3; d >= 1; --d) {
        stamp_text(r, name, pen + d, base + d, {2, 16, 4}, 0.35f);
    }
    stamp_text(r, name, pen - 1, base - 1, {255, 250, 220}, 0.5f);
    // top and height come from the text mask, so the gold gradient runs from the mask's top row to
    // its bottom row whatever the word's size.
    stamp_text_shaded(r, name, pen, base,
                      [=](float, float py) { return gold_at((py - top) / height); });
}

// Signed distance to a closed polygon, negative inside.
static float polygon_distance(float px, float py, const std::vector<float> &xy) {
    // Reads xy as flat x, y pairs. The distance is the smallest distance to any edge, with the
    // projection clamped to the segment. The sign comes from an even-odd ray crossing count. The
    // first edge (j = n - 1, i = 0) joins the last vertex to the first, which closes the polygon.
    const int n = static_cast<int>(xy.size() / 2);
    float best = 1e9f;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const float ax = xy[2 * j], ay = xy[2 * j + 1], bx = xy[2 * i], by = xy[2 * i + 1];
        const float ex = bx - ax, ey = by - ay;
        const float t =
            std::clamp(((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        best = std::min(best, std::hypot(px - ax - t * ex, py - ay - t * ey));
        // The straddle test guarantees ay != by, so the division by ey never sees zero.
        if ((ay > py) != (by > py) && px < ax + (py - ay) * ex / ey) {
            inside = !inside;
        }
    }
    return inside ? -best : best;
}

void paint_badge(raster &r, int x, int y, int size, const font_files &fonts) {
    r.fill_rect(x, y, size, size, palette::plate_border);
    r.fill_rect_shaded(x + 1, y + 1, size - 2, size - 2, [=](float px, float py) {
        // A dark felt ground with a soft light behind the medal.
        const float d = std::hypot(px - (x + size / 2.0f), py - (y + size * 0.42f)) / size;
        const colour felt = baize_at(static_cast<int>(px), static_cast<int>(py));
        return scaled(felt, std::max(0.55f, 1.9f - 2.4f * d));
    });

    // Layers are painted back to front: the offset shadow, the gold rim, a smaller field with its
    // gradient reversed so it reads as recessed, then the star's shadow and face.
    const float cx = x + size / 2.0f, cy = y + size * 0.42f, radius = size * 0.33f;
    // Medal: shadow, rim, recessed field, star.
    r.fill_shape(
        x, y, size, size,
        [=](float px, float py) { return circle_distance(px, py, cx + 2, cy + 2, radius); },
        [](float, float) {
            return colour{2, 20, 6};
        });
    r.fill_shape(
        x, y, size, size,
        [=](float px, float py) { return circle_distance(px, py, cx, cy, radius); },
        [=](float, float py) { return gold_at((py - (cy - radius)) / (2 * radius)); });
    r.fill_shape(
        x, y, size, size,
        [=](float px, float py) { return circle_distance(px, py, cx, cy, radius * 0.8f); },
        [=](float, float py) {
            return gold_at(1.0f - (py - (cy - radius)) / (2 * radius) * 0.9f);
        });
    std::vector<float> star;
    // Ten vertices start straight up (-pi/2) and turn by pi/5 each step. They alternate between an
    // outer radius of 0.62 and an inner radius of 0.27 of the medal, which gives a five-pointed
    // star.
    for (int k = 0; k < 10; ++k) {
        const float a = -1.5707963f + k * 0.6283185f;
        const float rr = (k % 2 == 0 ? 0.62f : 0.27f) * radius;
        star.push_back(cx + rr * std::cos(a));
        star.push_back(cy + 1 + rr * std::sin(a));
    }
    // Sampling the star at (px - 1, py - 1) moves its shadow one pixel down and to the right.
    r.fill_shape(
        x, y, size, size,
        [&](float px, float py) { return polygon_distance(px - 1, py - 1, star); },
        [](float, float) {
            return colour{120, 80, 20};
        });
    r.fill_shape(
        x, y, size, size, [&](float px, float py) { return polygon_distance(px, py, star); },
        [=](float, float py) { return gold_at((py - (cy - radius * 0.6f)) / radius * 0.7f); });

    // Ribbon with the word for a solved board.
    const int ribbon_y = y + static_cast<int>(size * 0.73f), ribbon_h = 20;
    // The ribbon spans the badge less 9 pixels on each side and is 20 pixels tall from 0.73 of the
    // height. The word's baseline sits 15 pixels into it.
    const int rx0 = x + 9, rx1 = x + size - 9;
    r.fill_shape(
        x, y, size, size,
        [=](float px, float py) {
            return rounded_box_distance(px, py, rx0, ribbon_y, rx1, ribbon_y + ribbon_h, 3);
        },
        [=](float, float py) {
            const float t = (py - ribbon_y) / ribbon_h;
            return mix(colour{250, 244, 224}, colour{214, 200, 160}, t);
        });
    const text_mask word = render_text(fonts.sans_bold, 15, "Ułożone!", 1);
    stamp_text(r, word, centred_pen_x(word, cx), ribbon_y + 15, palette::numeral);
}
