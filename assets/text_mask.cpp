// Rasterises text through Allegro's TrueType add-on into coverage masks and lays them on pictures.
#include "text_mask.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Draws the text in white at ss times px_size on a transparent canvas, reads each pixel's alpha
// back as coverage, box-averages it down to the final size and crops to the ink. When no output
// pixel exceeds the ink threshold, it returns a mask of width and height 0 with empty coverage.
text_mask render_text(const std::string &font_path, float px_size, const std::string &text,
                      int supersample, float squeeze) {
    // A supersample of 0 or less acts as 1, so later divisions by ss are always by at least 1.
    const int ss = std::max(supersample, 1);
    ALLEGRO_FONT *font =
        al_load_ttf_font(font_path.c_str(), static_cast<int>(std::lround(px_size * ss)), 0);
    // A font that will not load ends the whole process with exit code 1 rather than returning an
    // empty mask.
    if (!font) {
        std::fprintf(stderr, "przesuwanka-assets: cannot load font %s\n", font_path.c_str());
        std::exit(1);
    }
    // The padding keeps ink that overhangs the pen position or the line box on the canvas, so
    // cropping later sees all of it.
    const int pad = 4 * ss;
    const int big_w = al_get_text_width(font, text.c_str()) + 2 * pad;
    const int big_h = al_get_font_line_height(font) + 2 * pad;
    const int ascent = al_get_font_ascent(font);

    ALLEGRO_BITMAP *canvas = al_create_bitmap(big_w, big_h);
    // The caller's drawing target is put back before the font is freed, so this call leaves
    // Allegro's target as it found it.
    ALLEGRO_BITMAP *old_target = al_get_target_bitmap();
    al_set_target_bitmap(canvas);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_draw_text(font, al_map_rgba(255, 255, 255, 255), pad, pad, 0, text.c_str());
    al_set_target_bitmap(old_target);
    al_destroy_font(font);

    // In this little-endian ABGR format, byte 3 of each pixel is alpha, which is the only channel
    // read as coverage.
    ALLEGRO_LOCKED_REGION *locked =
        al_lock_bitmap(canvas, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    std::vector<float> big(big_w * big_h);
    for (int y = 0; y < big_h; ++y) {
        auto *row = static_cast<const unsigned char *>(locked->data) + y * locked->pitch;
        for (int x = 0; x < big_w; ++x) {
            big[y * big_w + x] = row[4 * x + 3] / 255.0f;
        }
    }
    al_unlock_bitmap(canvas);
    al_destroy_bitmap(canvas);

    // Area-weighted reduction: each output pixel averages a box of ss * squeeze by ss.
    const float fx = ss * squeeze;
    // The width is divided by the fractional step fx and rounded up; with ss 4 and squeeze 1.25,
    // fx is 5, so a 102-pixel-wide canvas gives 21 columns.
    const int out_w = static_cast<int>(std::ceil(big_w / fx));
    const int out_h = (big_h + ss - 1) / ss;
    std::vector<float> small(out_w * out_h, 0.0f);
    for (int oy = 0; oy < out_h; ++oy) {
        for (int ox = 0; ox < out_w; ++ox) {
            const float x0 = ox * fx, x1 = (ox + 1) * fx;
            float sum = 0;
            for (int by = oy * ss; by < std::min((oy + 1) * ss, big_h); ++by) {
                // Box edges can fall between canvas pixels, so edge pixels count by their overlap;
                // with fx 2.5, column 1 spans 2.5 to 5.0 and takes pixel 2 at weight 0.5 and
                // pixels 3 and 4 at weight 1.
                for (int bx = static_cast<int>(x0); bx < std::min<float>(x1, big_w); ++bx) {
                    const float w = std::min<float>(bx + 1, x1) - std::max<float>(bx, x0);
                    sum += w * big[by * big_w + bx];
                }
            }
            // Dividing by the full box area means a fully inked box gives exactly 1.
            small[oy * out_w + ox] = sum / (fx * ss);
        }
    }

    // Pixels at or below 0.004, under one step of 8-bit alpha, count as blank when the ink box is
    // found.
    int min_x = out_w, min_y = out_h, max_x = -1, max_y = -1;
    for (int y = 0; y < out_h; ++y) {
        for (int x = 0; x < out_w; ++x) {
            if (small[y * out_w + x] > 0.004f) {
                min_x = std::min(min_x, x), max_x = std::max(max_x, x);
                min_y = std::min(min_y, y), max_y = std::max(max_y, y);
            }
        }
    }
    text_mask mask;
    if (max_x < 0) {
        return mask;
    }
    mask.width = max_x - min_x + 1;
    mask.height = max_y - min_y + 1;
    // The pen sat at pad canvas pixels across and the baseline at pad plus ascent down; scaled to
    // output pixels, these turn the crop's corner into offsets from pen and baseline.
    mask.left = min_x - static_cast<int>(std::lround(pad / fx));
    mask.top = min_y - static_cast<int>(std::lround(static_cast<float>(pad + ascent) / ss));
    mask.coverage.resize(mask.width * mask.height);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            mask.coverage[y * mask.width + x] = small[(y + min_y) * out_w + x + min_x];
        }
    }
    return mask;
}

void stamp_text(raster &target, const text_mask &mask, int x, int baseline, colour c,
                float strength) {
    for (int y = 0; y < mask.height; ++y) {
        for (int i = 0; i < mask.width; ++i) {
            target.blend(x + mask.left + i, baseline + mask.top + y, c, mask.at(i, y) * strength);
        }
    }
}

int centred_pen_x(const text_mask &mask, float cx) {
    // The ink's left edge goes to cx minus half the width; for width 20 and cx 50 that is 40,
    // minus left to get back to the pen.
    return static_cast<int>(std::lround(cx - mask.width / 2.0f)) - mask.left;
}

int centred_baseline(const text_mask &mask, float cy) {
    return static_cast<int>(std::lround(cy - mask.height / 2.0f)) - mask.top;
}

void stamp_engraved(raster &target, const text_mask &mask, int x, int baseline, colour body,
                    colour dark, colour light) {
    // Both edges go down first so the full-strength body, stamped last, covers them wherever they
    // overlap.
    stamp_text(target, mask, x + 1, baseline + 1, light, 0.8f);
    stamp_text(target, mask, x - 1, baseline - 1, dark, 0.6f);
    stamp_text(target, mask, x, baseline, body);
}

void stamp_raised(raster &target, const text_mask &mask, int x, int baseline, colour body,
                  colour shadow) {
    stamp_text(target, mask, x + 1, baseline + 1, shadow, 0.7f);
    stamp_text(target, mask, x, baseline, body);
}

void stamp_text_shaded(raster &target, const text_mask &mask, int x, int baseline,
                       const shader &paint) {
    for (int y = 0; y < mask.height; ++y) {
        for (int i = 0; i < mask.width; ++i) {
            const int px = x + mask.left + i, py = baseline + mask.top + y;
            // The shader is sampled at each pixel's centre, not its corner.
            target.blend(px, py, paint(px + 0.5f, py + 0.5f), mask.at(i, y));
        }
    }
}
