// Block moves within one bitmap: two copies between textures where the driver has them, else
// the rows of a locked region moved in a safe order.
#include "draw/block_moves.h"

#include <allegro5/allegro_opengl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using CopyImageCall = void (*)(GLuint, GLenum, GLint, GLint, GLint, GLint, GLuint, GLenum, GLint,
                               GLint, GLint, GLint, GLsizei, GLsizei, GLsizei);

// Where the block moves pass through, kept between calls: a slide or sweep moves a block every
// frame, and a fresh texture per frame would cost more than the move. It lives on the window and
// is released before the window goes.
ALLEGRO_BITMAP *block_scratch = nullptr;

// The driver's texture-to-texture copy, looked up once per window.
ALLEGRO_DISPLAY *copier_looked_up_for = nullptr;
CopyImageCall copier = nullptr;

void drop_block_scratch() {
    if (block_scratch) {
        al_destroy_bitmap(block_scratch);
        block_scratch = nullptr;
    }
}

// The copy, when the display has one (OpenGL 4.3 or ARB_copy_image).
CopyImageCall texture_copier() {
    ALLEGRO_DISPLAY *current = al_get_current_display();
    if (current != copier_looked_up_for) {
        copier_looked_up_for = current;
        copier = nullptr;
        const bool offered = current && (al_get_display_flags(current) & ALLEGRO_OPENGL) &&
                             (al_get_opengl_version() >= 0x04030000 ||
                              al_have_opengl_extension("GL_ARB_copy_image"));
        if (offered) {
            copier =
                reinterpret_cast<CopyImageCall>(al_get_opengl_proc_address("glCopyImageSubData"));
        }
    }
    return copier;
}

// A video bitmap of the block's format, at least w by h, on the current display; null if none.
ALLEGRO_BITMAP *scratch_for(ALLEGRO_BITMAP *bitmap, int w, int h) {
    if (block_scratch &&
        (al_get_bitmap_width(block_scratch) < w || al_get_bitmap_height(block_scratch) < h ||
         al_get_bitmap_format(block_scratch) != al_get_bitmap_format(bitmap) ||
         al_get_opengl_texture(block_scratch) == 0)) {
        drop_block_scratch();
    }
    if (!block_scratch) {
        block_scratch = al_create_bitmap(w, h);
    }
    if (block_scratch && (al_get_bitmap_format(block_scratch) != al_get_bitmap_format(bitmap) ||
                          al_get_opengl_texture(block_scratch) == 0)) {
        return nullptr;
    }
    return block_scratch;
}

// The move as two copies between textures: the block into the scratch, then back at its new
// place. Nothing is read back to memory, and the driver orders the copies after any drawing
// still pending on the bitmap. False when this bitmap cannot be moved this way.
bool move_block_in_texture(ALLEGRO_BITMAP *bitmap, int left, int top, int w, int h, int to_x,
                           int to_y) {
    const CopyImageCall copy = texture_copier();
    if (!copy || al_get_parent_bitmap(bitmap) || al_is_bitmap_locked(bitmap) ||
        !(al_get_bitmap_flags(bitmap) & ALLEGRO_VIDEO_BITMAP)) {
        return false;
    }
    const GLuint texture = al_get_opengl_texture(bitmap);
    ALLEGRO_BITMAP *scratch = texture ? scratch_for(bitmap, w, h) : nullptr;
    if (!scratch) {
        return false;
    }
    // Texture rows count from the bitmap's bottom row up; a texture padded beyond the bitmap's
    // size is left to the locked move rather than trusted to a layout.
    const int height = al_get_bitmap_height(bitmap);
    int texture_w = 0;
    int texture_h = 0;
    if (!al_get_opengl_texture_size(bitmap, &texture_w, &texture_h) ||
        texture_w != al_get_bitmap_width(bitmap) || texture_h != height) {
        return false;
    }
    const GLuint through = al_get_opengl_texture(scratch);
    copy(texture, GL_TEXTURE_2D, 0, left, height - top - h, 0, through, GL_TEXTURE_2D, 0, 0, 0, 0,
         w, h, 1);
    copy(through, GL_TEXTURE_2D, 0, 0, 0, 0, texture, GL_TEXTURE_2D, 0, to_x, height - to_y - h, 0,
         w, h, 1);
    return true;
}

// A block move clipped to its bitmap: what would be read from or written outside it is lost.
struct ClippedMove {
    int left, top, right, bottom;  // the part of the block that is read
    int shift_x, shift_y;
};

bool clip_move(ALLEGRO_BITMAP *bitmap, int sx, int sy, int w, int h, int dx, int dy,
               ClippedMove &move) {
    const int bw = al_get_bitmap_width(bitmap);
    const int bh = al_get_bitmap_height(bitmap);
    move.shift_x = dx - sx;
    move.shift_y = dy - sy;
    move.left = std::max({sx, 0, -move.shift_x});
    move.top = std::max({sy, 0, -move.shift_y});
    move.right = std::min({sx + w, bw, bw - move.shift_x});
    move.bottom = std::min({sy + h, bh, bh - move.shift_y});
    return move.left < move.right && move.top < move.bottom;
}

// One locked region holds source and destination; rows are moved with memmove in the order that
// reads each row before it is overwritten (bottom row first when moving down).
void move_rows_locked(ALLEGRO_BITMAP *bitmap, const ClippedMove &m) {
    const int lock_x = std::min(m.left, m.left + m.shift_x);
    const int lock_y = std::min(m.top, m.top + m.shift_y);
    const int lock_w = m.right - m.left + std::abs(m.shift_x);
    const int lock_h = m.bottom - m.top + std::abs(m.shift_y);
    ALLEGRO_LOCKED_REGION *locked = al_lock_bitmap_region(
        bitmap, lock_x, lock_y, lock_w, lock_h, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READWRITE);
    if (!locked) {
        return;
    }
    const int pixel = locked->pixel_size;
    const size_t row_bytes = static_cast<size_t>(m.right - m.left) * pixel;
    auto row_at = [&](int x, int y) {
        return static_cast<uint8_t *>(locked->data) + (y - lock_y) * locked->pitch +
               (x - lock_x) * pixel;
    };
    const int rows = m.bottom - m.top;
    for (int n = 0; n < rows; ++n) {
        const int y = m.shift_y > 0 ? m.bottom - 1 - n : m.top + n;
        std::memmove(row_at(m.left + m.shift_x, y + m.shift_y), row_at(m.left, y), row_bytes);
    }
    al_unlock_bitmap(bitmap);
}

}  // namespace

void move_block(ALLEGRO_BITMAP *bitmap, int sx, int sy, int w, int h, int dx, int dy) {
    ClippedMove m;
    if (!clip_move(bitmap, sx, sy, w, h, dx, dy, m)) {
        return;
    }
    if (move_block_in_texture(bitmap, m.left, m.top, m.right - m.left, m.bottom - m.top,
                              m.left + m.shift_x, m.top + m.shift_y)) {
        return;
    }
    move_rows_locked(bitmap, m);
}

void move_block_by_locked_rows(ALLEGRO_BITMAP *bitmap, int sx, int sy, int w, int h, int dx,
                               int dy) {
    ClippedMove m;
    if (clip_move(bitmap, sx, sy, w, h, dx, dy, m)) {
        move_rows_locked(bitmap, m);
    }
}

void push_block(ALLEGRO_BITMAP *bitmap, const Region &block, int step_x, int step_y, int steps) {
    if (steps <= 0) {
        return;
    }
    move_block(bitmap, block.x, block.y, block.w, block.h, block.x + step_x * steps,
               block.y + step_y * steps);
    // The lines the block left behind all take its trailing line: copies of the lines filled so
    // far, doubling them each time.
    const int trail_x = step_x < 0 ? block.x + block.w - 1 : block.x;
    const int trail_y = step_y < 0 ? block.y + block.h - 1 : block.y;
    for (int filled = 1; filled < steps;) {
        const int n = std::min(filled, steps - filled);
        if (step_y == 0) {
            const int from = step_x > 0 ? trail_x : trail_x - n + 1;
            move_block(bitmap, from, block.y, n, block.h, from + step_x * filled, block.y);
        } else {
            const int from = step_y > 0 ? trail_y : trail_y - n + 1;
            move_block(bitmap, block.x, from, block.w, n, block.x, from + step_y * filled);
        }
        filled += n;
    }
}

void release_block_scratch() {
    drop_block_scratch();
    // A later window may come at the same address; it gets its own look-up.
    copier_looked_up_for = nullptr;
    copier = nullptr;
}
