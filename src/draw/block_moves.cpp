// Block pushes within one bitmap: the rows of one locked region moved in a safe order.
#include "draw/block_moves.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The part of a rectangle that lies on the bitmap; empty (w or h not above 0) when none does.
Region on_bitmap(ALLEGRO_BITMAP *bitmap, const Region &r) {
    const int left = std::max(r.x, 0);
    const int top = std::max(r.y, 0);
    const int right = std::min(r.x + r.w, al_get_bitmap_width(bitmap));
    const int bottom = std::min(r.y + r.h, al_get_bitmap_height(bitmap));
    return {left, top, right - left, bottom - top};
}

// A region of the bitmap held locked, its pixels addressed by the bitmap's own coordinates. A video
// bitmap's rows run bottom-up in memory (a negative pitch); the row arithmetic covers both.
struct LockedArea {
    ALLEGRO_LOCKED_REGION *locked;
    Region area;

    std::uint8_t *at(int x, int y) const {
        return static_cast<std::uint8_t *>(locked->data) + (y - area.y) * locked->pitch +
               (x - area.x) * locked->pixel_size;
    }
};

// Moves the block (x, y, w, h), which lies inside the area, by (shift_x, shift_y); what would land
// outside the area is lost. Each row is read before any row is written over it: bottom row first
// when moving down, and memmove within a row.
void move_rows(const LockedArea &held, Region block, int shift_x, int shift_y) {
    const Region &a = held.area;
    const int left = std::max(block.x, a.x - shift_x);
    const int right = std::min(block.x + block.w, a.x + a.w - shift_x);
    const int top = std::max(block.y, a.y - shift_y);
    const int bottom = std::min(block.y + block.h, a.y + a.h - shift_y);
    if (left >= right || top >= bottom) {
        return;
    }
    const size_t row_bytes = static_cast<size_t>(right - left) * held.locked->pixel_size;
    for (int n = 0; n < bottom - top; ++n) {
        const int y = shift_y > 0 ? bottom - 1 - n : top + n;
        std::memmove(held.at(left + shift_x, y + shift_y), held.at(left, y), row_bytes);
    }
}

}  // namespace

void push_block(ALLEGRO_BITMAP *bitmap, const Region &block, int step_x, int step_y, int steps) {
    // Pixels beyond the bitmap are never read, so a block pushes exactly as its part on the bitmap
    // does: that part's first line is the trailing line that stays behind.
    const Region b = on_bitmap(bitmap, block);
    if (steps <= 0 || b.w <= 0 || b.h <= 0) {
        return;
    }
    const int shift_x = step_x * steps;
    const int shift_y = step_y * steps;
    // One lock holds where the block is and where it lands, and the lines between.
    const Region area =
        on_bitmap(bitmap, {std::min(b.x, b.x + shift_x), std::min(b.y, b.y + shift_y),
                           b.w + std::abs(shift_x), b.h + std::abs(shift_y)});
    ALLEGRO_LOCKED_REGION *locked = al_lock_bitmap_region(
        bitmap, area.x, area.y, area.w, area.h, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READWRITE);
    if (!locked) {
        return;
    }
    const LockedArea held{locked, area};
    move_rows(held, b, shift_x, shift_y);
    // Every line left behind takes a copy of the trailing line, which the move did not touch.
    const int trail_x = step_x < 0 ? b.x + b.w - 1 : b.x;
    const int trail_y = step_y < 0 ? b.y + b.h - 1 : b.y;
    const Region trail = step_y == 0 ? Region{trail_x, b.y, 1, b.h} : Region{b.x, trail_y, b.w, 1};
    for (int n = 1; n < steps; ++n) {
        move_rows(held, trail, step_x * n, step_y * n);
    }
    al_unlock_bitmap(bitmap);
}
