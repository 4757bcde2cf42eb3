// Block pushes within one bitmap: a push of many steps, within the bitmap or across its edges,
// leaves what the same steps one by one leave, each step a plain copy of the pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "draw/block_moves.h"
#include "game_fixture.h"

namespace {

constexpr int W = 24;
constexpr int H = 20;

// The bitmap's pixels as a plain array, each one a colour no other pixel has.
using Pixels = std::vector<std::uint32_t>;

Pixels numbered_pixels() {
    Pixels pixels(W * H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Red and green name the column and row; alpha stays opaque.
            pixels[y * W + x] = 0xff000000u | 0x50u << 16 | (y * 9u) << 8 | x * 9u;
        }
    }
    return pixels;
}

// What a move must do: every pixel of the block that lies on the bitmap is read before any is
// written, and lands shifted where that place is on the bitmap too.
void expected_move(Pixels &pixels, int sx, int sy, int w, int h, int dx, int dy) {
    const Pixels before = pixels;
    for (int y = sy; y < sy + h; ++y) {
        for (int x = sx; x < sx + w; ++x) {
            const int to_x = x + dx - sx;
            const int to_y = y + dy - sy;
            if (x >= 0 && x < W && y >= 0 && y < H && to_x >= 0 && to_x < W && to_y >= 0 &&
                to_y < H) {
                pixels[to_y * W + to_x] = before[y * W + x];
            }
        }
    }
}

// A W by H bitmap of the given kind (video or memory) holding the pixels.
ALLEGRO_BITMAP *bitmap_of(const Pixels &pixels, int flags) {
    const int kept_flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(flags);
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(W, H);
    al_set_new_bitmap_flags(kept_flags);
    if (!bitmap) {
        return nullptr;
    }
    ALLEGRO_LOCKED_REGION *locked =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const std::uint32_t p = pixels[y * W + x];
            const unsigned char rgba[4] = {static_cast<unsigned char>(p >> 16),
                                           static_cast<unsigned char>(p >> 8),
                                           static_cast<unsigned char>(p), 0xff};
            std::memcpy(static_cast<unsigned char *>(locked->data) + y * locked->pitch + x * 4,
                        rgba, 4);
        }
    }
    al_unlock_bitmap(bitmap);
    return bitmap;
}

// How many pixels of the bitmap differ from the expected ones.
int pixels_off(ALLEGRO_BITMAP *bitmap, const Pixels &expected) {
    const Picture shown = take_picture(bitmap);
    int off = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const std::uint32_t p = expected[y * W + x];
            const Rgb want{static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                           static_cast<unsigned char>(p)};
            off += !(shown.at(x, y) == want);
        }
    }
    return off;
}

// Both kinds of bitmap: the canvas is a video bitmap, whose locked rows run bottom-up in memory;
// a memory bitmap's run top-down.
struct Kind {
    const char *name;
    int flags;
};
constexpr Kind KINDS[] = {
    {"video bitmap", ALLEGRO_VIDEO_BITMAP},
    {"memory bitmap", ALLEGRO_MEMORY_BITMAP},
};

struct Push {
    const char *name;
    Region block;
    int step_x, step_y;
};
// Within the bitmap, as the slide and the sweep push, and across each of its edges, where what a
// step would read or write beyond the bitmap is lost.
constexpr Push PUSHES[] = {
    {"right, within", {6, 5, 10, 8}, 1, 0},
    {"left, within", {6, 5, 10, 8}, -1, 0},
    {"down, within", {6, 5, 10, 8}, 0, 1},
    {"up, within", {6, 5, 10, 8}, 0, -1},
    {"right, off the right edge", {14, 2, 8, 6}, 1, 0},
    {"left, off the left edge", {2, 4, 8, 6}, -1, 0},
    {"down, off the bottom edge", {2, 12, 8, 6}, 0, 1},
    {"up, off the top edge", {3, 2, 8, 6}, 0, -1},
    {"right, from beyond the left and top", {-4, -3, 10, 8}, 1, 0},
    {"down, from beyond the left and top", {-4, -3, 10, 8}, 0, 1},
    {"left, from beyond the right and bottom", {18, 15, 10, 8}, -1, 0},
    {"up, from beyond the right and bottom", {18, 15, 10, 8}, 0, -1},
    {"right, wholly beyond the right edge", {W + 2, 0, 5, 5}, 1, 0},
};

class BlockMovesTest : public GameTest {};

// Steps longer than the block (12 past a 10-wide block) leave a gap only the trailing line fills.
TEST_F(BlockMovesTest, APushOfManyStepsLeavesWhatTheStepsOneByOneLeave) {
    for (const Kind &kind : KINDS) {
        for (const Push &p : PUSHES) {
            for (int steps : {1, 2, 3, 5, 6, 12}) {
                SCOPED_TRACE(std::string(kind.name) + ", " + p.name + " by " +
                             std::to_string(steps));
                Pixels expected = numbered_pixels();
                ALLEGRO_BITMAP *bitmap = bitmap_of(expected, kind.flags);
                ASSERT_NE(bitmap, nullptr);
                push_block(bitmap, p.block, p.step_x, p.step_y, steps);
                const Region &b = p.block;
                for (int n = 0; n < steps; ++n) {
                    expected_move(expected, b.x + n * p.step_x, b.y + n * p.step_y, b.w, b.h,
                                  b.x + (n + 1) * p.step_x, b.y + (n + 1) * p.step_y);
                }
                EXPECT_EQ(pixels_off(bitmap, expected), 0);
                al_destroy_bitmap(bitmap);
            }
        }
    }
}

}  // namespace
