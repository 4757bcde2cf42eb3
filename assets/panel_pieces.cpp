// Paints the engraved green plates of the left panel and their lit counterparts.
#include "panel_pieces.h"

#include "look.h"
#include "text_mask.h"

#include <algorithm>
#include <cmath>

// Fields in order are top, bottom, light, dark, bevel, radius, sunken, bordered. The plain plate
// is raised, the selected one is sunken with a dark body that lightens downward, and the lit one
// is raised and brighter with a pale yellow rim. All three have square corners and a border.
static const plate_style plain_plate{{34, 104, 48}, {17, 70, 30}, {104, 160, 100}, {6, 34, 12},
                                     2.5f,          0.0f,         false,           true};
static const plate_style selected_plate{{8, 46, 18}, {18, 74, 30}, {70, 140, 70}, {2, 22, 6},
                                        3.0f,        0.0f,         true,          true};
static const plate_style lit_plate{{58, 146, 66}, {30, 104, 42}, {214, 214, 140}, {10, 52, 18},
                                   2.5f,          0.0f,          false,           true};

// Redraws a plate's one-pixel outline, so lettering never spills into a neighbour's edge.
static void redraw_border(raster &r, int x, int y, int w, int h) {
    // Four one-pixel strips cover the outer ring of the w by h rectangle, over anything stamped
    // onto it.
    r.fill_rect(x, y, w, 1, palette::plate_border);
    r.fill_rect(x, y + h - 1, w, 1, palette::plate_border);
    r.fill_rect(x, y, 1, h, palette::plate_border);
    r.fill_rect(x + w - 1, y, 1, h, palette::plate_border);
}

void paint_level_button(raster &r, int x, int y, int level, bool selected,
                        const font_files &fonts) {
    paint_plate(r, x, y, 30, 30, selected ? selected_plate : plain_plate);
    const text_mask digit = render_text(fonts.numerals, 17, std::to_string(level), 4);
    // The digit is centred on the middle of the 30 x 30 plate, at (x + 15, y + 15).
    const int pen = centred_pen_x(digit, x + 15.0f), base = centred_baseline(digit, y + 15.0f);
    if (selected) {
        // A soft glow around the digit, as if the plate were lit from behind.
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                stamp_text(r, digit, pen + dx, base + dy, {120, 150, 40}, 0.10f);
            }
        }
        stamp_text(r, digit, pen, base, {240, 232, 120});
    } else {
        stamp_engraved(r, digit, pen, base, {160, 198, 150}, {4, 30, 10}, {70, 130, 70});
    }
    redraw_border(r, x, y, 30, 30);
}

void paint_name_plate(raster &r, int x, int y, const std::string &name, const font_files &fonts) {
    paint_plate(r, x, y, 45, 15,
                {{6, 38, 14}, {12, 56, 22}, {50, 110, 54}, {2, 18, 6}, 1.5f, 0.0f, true, true});
    // An empty name leaves just the sunken plate, whose border paint_plate has already drawn, so
    // nothing needs redrawing.
    if (name.empty()) {
        return;
    }
    const text_mask text = render_text(fonts.sans_bold, 11, name, 1);
    stamp_text(r, text, centred_pen_x(text, x + 22.5f), y + 10, {226, 232, 200});
    redraw_border(r, x, y, 45, 15);
}

void paint_menu_button(raster &r, int x, int y, const std::string &label, bool lit,
                       const font_files &fonts) {
    paint_plate(r, x, y, 110, 30, lit ? lit_plate : plain_plate);
    const text_mask text = render_text(fonts.sans_bold, 15, label, 1);
    const int pen = centred_pen_x(text, x + 55.0f);
    // The label's baseline is fixed at 20 pixels below the top rather than centred on the text's
    // height.
    const int base = y + 20;
    if (lit) {
        stamp_raised(r, text, pen, base, {252, 244, 150}, {10, 50, 16});
    } else {
        stamp_engraved(r, text, pen, base, {178, 206, 168}, {4, 30, 10}, {60, 122, 62});
    }
}

void paint_counter_plate(raster &r, int x, int y, int w, int h) {
    // Unlike the other plates, this one has rounded corners of radius 3 and no border ring.
    paint_plate(r, x, y, w, h,
                {{6, 36, 14}, {14, 60, 24}, {70, 136, 70}, {0, 16, 4}, 2.0f, 3.0f, true, false});
}

void paint_pattern_slot(raster &r, int x, int y, int size) {
    r.fill_rect(x, y, size, size, palette::plate_border);
    // The frame width grows with the slot: size 110 gives max(3, 3) = 3, and size 174 gives 6.
    // Inside the one-pixel border and the frame, the sunken plate takes the rest, for example 110
    // - 2 - 6 = 102 pixels square.
    paint_wood_frame(r, x + 1, y + 1, size - 2, size - 2, std::max(3, size / 29));
    const int frame = std::max(3, size / 29);
    const int inner = size - 2 - 2 * frame;
    paint_plate(r, x + 1 + frame, y + 1 + frame, inner, inner,
                {{6, 40, 16}, {10, 56, 22}, {40, 100, 44}, {0, 18, 4}, 3.0f, 0.0f, true, false});
}

void paint_caption(raster &r, float cx, int baseline, const std::string &text, float em,
                   const font_files &fonts) {
    const text_mask mask = render_text(fonts.sans_bold, em, text, 1);
    const int pen = centred_pen_x(mask, cx);
    // A dark copy one pixel down and right, at 0.8 coverage, gives the gold text a shadow.
    stamp_text(r, mask, pen + 1, baseline + 1, {2, 22, 6}, 0.8f);
    stamp_text(r, mask, pen, baseline, palette::gold);
}

void paint_divider(raster &r, int x, int y, int w) {
    // A gold rule that fades out towards both ends, with a small diamond at its middle.
    const float cx = x + w / 2.0f;
    for (int i = x; i < x + w; ++i) {
        // fade is 1 at the centre and 0 at the ends. Multiplying by 2.5 and capping at 1 keeps the
        // rule at full strength over the middle 60 percent of its length, so it fades only near
        // the ends.
        const float fade = 1.0f - std::abs(i + 0.5f - cx) / (w / 2.0f);
        r.blend(i, y, palette::gold, 0.9f * std::min(1.0f, fade * 2.5f));
        // A fainter dark line just under the gold makes the rule look incised.
        r.blend(i, y + 1, {2, 22, 6}, 0.5f * std::min(1.0f, fade * 2.5f));
    }
    r.fill_shape(
        static_cast<int>(cx) - 5, y - 5, 11, 12,
        [=](float px, float py) {
            // The L1 distance divided by sqrt 2 is the true distance to the diamond's sloping
            // edges, which keeps the anti-aliased edge one pixel wide. The points reach about 3.7
            // pixels from the centre, inside the 11 x 12 box.
            return (std::abs(px - cx) + std::abs(py - (y + 0.5f))) / 1.4142f - 2.6f;
        },
        [](float, float) { return palette::gold; });
}
