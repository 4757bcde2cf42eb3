// Drawing helpers shared by the deal, the frame, the moves and the animations.
#include "view/sheet_drawing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/resources.h"

void target_canvas() {
    al_set_target_bitmap(canvas);
}

void target_backbuffer() {
    al_set_target_bitmap(al_get_backbuffer(display));
}

void draw_sheet_region(int sx, int sy, int w, int h, int x, int y) {
    al_draw_bitmap_region(sheet, sx, sy, w, h, x, y, 0);
}

void draw_tinted_sheet_region(int sx, int sy, int w, int h, int x, int y, int t) {
    al_draw_tinted_bitmap_region(sheet, al_map_rgba(t, t, t, t), sx, sy, w, h, x, y, 0);
}

void draw_sheet_region_onto_sheet(int sx, int sy, int w, int h, int x, int y) {
    // Allegro refuses to draw a bitmap onto itself, so the region goes through a scratch copy;
    // copied onto a transparent scratch it keeps its pixels exactly, alpha included.
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    ALLEGRO_BITMAP *scratch = al_create_bitmap(w, h);
    if (!scratch) {
        return;
    }
    al_set_target_bitmap(scratch);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_draw_bitmap_region(sheet, sx, sy, w, h, 0, 0, 0);
    al_set_target_bitmap(sheet);
    al_draw_bitmap(scratch, x, y, 0);
    al_destroy_bitmap(scratch);
    al_set_target_bitmap(previous);
}

void move_block(ALLEGRO_BITMAP *bitmap, int sx, int sy, int w, int h, int dx, int dy) {
    // Clip the move to the bitmap: what would be read from or written outside it is lost.
    const int bw = al_get_bitmap_width(bitmap);
    const int bh = al_get_bitmap_height(bitmap);
    const int shift_x = dx - sx;
    const int shift_y = dy - sy;
    const int left = std::max({sx, 0, -shift_x});
    const int top = std::max({sy, 0, -shift_y});
    const int right = std::min({sx + w, bw, bw - shift_x});
    const int bottom = std::min({sy + h, bh, bh - shift_y});
    if (left >= right || top >= bottom) {
        return;
    }

    // One locked region holds source and destination; rows are moved with memmove in the order
    // that reads each row before it is overwritten (bottom row first when moving down).
    const int lock_x = std::min(left, left + shift_x);
    const int lock_y = std::min(top, top + shift_y);
    const int lock_w = right - left + std::abs(shift_x);
    const int lock_h = bottom - top + std::abs(shift_y);
    ALLEGRO_LOCKED_REGION *region = al_lock_bitmap_region(
        bitmap, lock_x, lock_y, lock_w, lock_h, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READWRITE);
    if (!region) {
        return;
    }
    const int pixel = region->pixel_size;
    const size_t row_bytes = static_cast<size_t>(right - left) * pixel;
    auto row_at = [&](int x, int y) {
        return static_cast<uint8_t *>(region->data) + (y - lock_y) * region->pitch +
               (x - lock_x) * pixel;
    };
    const int rows = bottom - top;
    for (int n = 0; n < rows; ++n) {
        const int y = shift_y > 0 ? bottom - 1 - n : top + n;
        std::memmove(row_at(left + shift_x, y + shift_y), row_at(left, y), row_bytes);
    }
    al_unlock_bitmap(bitmap);
}
