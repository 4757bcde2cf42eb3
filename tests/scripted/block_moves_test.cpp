// Block moves within one bitmap, by both ways the game has of making them: each move of a table
// lands where a plain copy of the pixels says, whether the driver's texture copy or the locked rows
// carry it, and a push of many steps leaves what the same steps one by one leave.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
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

// The ways a move is made: move_block on a video bitmap takes the driver's texture copy where it
// has one; on a memory bitmap, and through move_block_by_locked_rows, it moves locked rows.
struct Way {
    const char *name;
    int flags;
    bool locked_rows;
};
constexpr Way WAYS[] = {
    {"move_block, video bitmap", ALLEGRO_VIDEO_BITMAP, false},
    {"move_block, memory bitmap", ALLEGRO_MEMORY_BITMAP, false},
    {"move_block_by_locked_rows, video bitmap", ALLEGRO_VIDEO_BITMAP, true},
};

struct Move {
    const char *name;
    int sx, sy, w, h, dx, dy;
};
constexpr Move MOVES[] = {
    {"right, overlapping", 3, 4, 10, 8, 6, 4},
    {"left, overlapping", 6, 4, 10, 8, 3, 4},
    {"down, overlapping", 3, 4, 10, 8, 3, 7},
    {"up, overlapping", 3, 7, 10, 8, 3, 4},
    {"down and right, overlapping", 2, 2, 12, 10, 5, 4},
    {"apart", 0, 0, 6, 5, 15, 12},
    {"off the right edge", 14, 2, 8, 6, 19, 2},
    {"off the bottom edge", 2, 12, 8, 6, 2, 17},
    {"from beyond the left and top", -4, -3, 10, 8, 2, 5},
    {"to beyond the left and top", 6, 6, 8, 8, -3, -2},
    {"wholly off the bitmap", 0, 0, 5, 5, W + 2, 0},
};

class BlockMovesTest : public GameTest {};

TEST_F(BlockMovesTest, EveryWayMovesTheBlockAsAPlainCopyWould) {
    for (const Way &way : WAYS) {
        for (const Move &m : MOVES) {
            SCOPED_TRACE(std::string(way.name) + ": " + m.name);
            Pixels expected = numbered_pixels();
            ALLEGRO_BITMAP *bitmap = bitmap_of(expected, way.flags);
            ASSERT_NE(bitmap, nullptr);
            if (way.locked_rows) {
                move_block_by_locked_rows(bitmap, m.sx, m.sy, m.w, m.h, m.dx, m.dy);
            } else {
                move_block(bitmap, m.sx, m.sy, m.w, m.h, m.dx, m.dy);
            }
            expected_move(expected, m.sx, m.sy, m.w, m.h, m.dx, m.dy);
            EXPECT_EQ(pixels_off(bitmap, expected), 0);
            al_destroy_bitmap(bitmap);
        }
    }
}

TEST_F(BlockMovesTest, APushOfManyStepsLeavesWhatTheStepsOneByOneLeave) {
    struct Direction {
        const char *name;
        int step_x, step_y;
    };
    constexpr Direction directions[] = {
        {"right", 1, 0}, {"left", -1, 0}, {"down", 0, 1}, {"up", 0, -1}};
    constexpr Region block{6, 5, 10, 8};
    for (const Way &way : WAYS) {
        if (way.locked_rows) {
            continue;  // a push is made of move_block calls
        }
        for (const Direction &d : directions) {
            for (int steps : {1, 2, 3, 5, 6}) {
                SCOPED_TRACE(std::string(way.name) + ", " + d.name + " by " +
                             std::to_string(steps));
                Pixels expected = numbered_pixels();
                ALLEGRO_BITMAP *bitmap = bitmap_of(expected, way.flags);
                ASSERT_NE(bitmap, nullptr);
                push_block(bitmap, block, d.step_x, d.step_y, steps);
                for (int n = 0; n < steps; ++n) {
                    expected_move(expected, block.x + n * d.step_x, block.y + n * d.step_y, block.w,
                                  block.h, block.x + (n + 1) * d.step_x,
                                  block.y + (n + 1) * d.step_y);
                }
                EXPECT_EQ(pixels_off(bitmap, expected), 0);
                al_destroy_bitmap(bitmap);
            }
        }
    }
}

}  // namespace
