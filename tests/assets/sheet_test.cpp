// The sprite sheet keeps every promise the game's drawing and move logic rely on.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "design_places.h"

namespace {

// Canvas rows become sheet rows by subtracting this value: canvas row 28 reads sheet row 15.
constexpr int drop = 13;  // the background is shown 13 canvas rows down

// The channels are held as int so that differences between pixels can go negative without
// wrapping, as the smoothness test needs.
struct rgba {
    int r, g, b, a;
};

// Pixels of cgr.png as loaded, and again with the magenta key applied as the game does.
class sheet_test : public ::testing::Test {
  protected:
    // Runs once for the whole suite. Both copies are read from the same memory bitmap, before and
    // after keying, so loaded and keyed index the same pixels.
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_image_addon());
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        ALLEGRO_BITMAP *sheet = al_load_bitmap(GAME_DIR "/cgr.png");
        ASSERT_NE(sheet, nullptr) << "cannot load " GAME_DIR "/cgr.png";
        width = al_get_bitmap_width(sheet);
        height = al_get_bitmap_height(sheet);
        loaded = read(sheet);
        // Every pure magenta pixel becomes fully transparent here. The alpha checks therefore use
        // keyed, where a stray magenta pixel would show up.
        al_convert_mask_to_alpha(sheet, al_map_rgb(255, 0, 255));
        keyed = read(sheet);
        al_destroy_bitmap(sheet);
    }

    // Pixels are stored row by row, matching the y * width + x index in at(). This must run after
    // width and height are set.
    static std::vector<rgba> read(ALLEGRO_BITMAP *bitmap) {
        std::vector<rgba> out;
        out.reserve(width * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                unsigned char r, g, b, a;
                al_unmap_rgba(al_get_pixel(bitmap, x, y), &r, &g, &b, &a);
                out.push_back({r, g, b, a});
            }
        }
        return out;
    }

    // There is no bounds check, so callers pass points inside the sheet. For example, (10, 2) with
    // width 780 is index 1570.
    static rgba at(const std::vector<rgba> &pixels, int x, int y) { return pixels[y * width + x]; }

    // Alpha is ignored; only the colour is compared with design::EMPTY.
    static bool is_empty_colour(rgba p) {
        return p.r == design::EMPTY.r && p.g == design::EMPTY.g && p.b == design::EMPTY.b;
    }

    // These are static inline so the data filled once in SetUpTestSuite is shared by every test of
    // the suite.
    static inline int width = 0, height = 0;
    static inline std::vector<rgba> loaded, keyed;
};

// The probe columns and rows are tested along every tile row's and column's centre line.
// probe_near and probe_far are tested along the face's middle lines.
struct level_case {
    int level;
    int probe_left, probe_right, probe_top, probe_bottom;  // canvas columns and rows
    int probe_near, probe_far;  // tile coordinates of the probe points on a face
    // design::TILES is indexed by the level number itself, so it must have entries for levels 1 to
    // 3.
    const design::Tiles &tiles() const { return design::TILES[level]; }
};

const level_case levels[] = {
    {1, 143, 471, 22, 350, 6, 94},
    {2, 141, 473, 20, 352, 6, 69},
    {3, 141, 473, 20, 352, 7, 53},
};

// The other tests read fixed points up to these sizes through at(), so a smaller sheet would index
// past the vectors.
TEST_F(sheet_test, holds_every_region_of_the_layout) {
    EXPECT_GE(width, 780);
    EXPECT_GE(height, 522);
}

TEST_F(sheet_test, board_area_is_exactly_the_empty_colour) {
    // Wider than the tiles by one pixel, and one more on the right and at the bottom, where a
    // slide's block reaches; row 28 is what the new-game sweep copies down the board.
    for (int y = 28; y <= 343; ++y) {
        // Each canvas point (x, y) here is read at sheet (x, y - 13), so canvas rows 28 to 343 are
        // sheet rows 15 to 330.
        for (int x = 150; x <= 464; ++x) {
            const rgba p = at(loaded, x, y - drop);
            // ASSERT stops at the first wrong pixel rather than reporting thousands of them.
            ASSERT_TRUE(is_empty_colour(p) && p.a == 255)
                << "canvas (" << x << ", " << y << ") is (" << p.r << ", " << p.g << ", " << p.b
                << ", " << p.a << ")";
        }
    }
}

TEST_F(sheet_test, frame_never_lets_an_outer_tile_slide_off_the_board) {
    for (const level_case &c : levels) {
        const design::Tiles &t = c.tiles();
        const int half = t.size / 2;
        for (int i = 0; i < t.grid; ++i) {
            // This is the centre of tile column i. The row centre below uses the same pitch from
            // t.top.
            const int centre_x = t.left + t.pitch() * i + half;
            const int centre_y = t.top + t.pitch() * i + half;
            // Each probe sits at the level's border column or row, in line with one tile's centre.
            // The empty colour there fails the test.
            const struct {
                int x, y;
            } probes[] = {{c.probe_left, centre_y},
                          {c.probe_right, centre_y},
                          {centre_x, c.probe_top},
                          {centre_x, c.probe_bottom}};
            for (const auto &probe : probes) {
                // Probe y is a canvas row, so the drop is subtracted; x needs no shift.
                EXPECT_FALSE(is_empty_colour(at(loaded, probe.x, probe.y - drop)))
                    << "level " << c.level << ": canvas (" << probe.x << ", " << probe.y << ")";
            }
        }
    }
}

TEST_F(sheet_test, blank_faces_are_opaque_and_never_look_like_an_empty_cell) {
    for (const level_case &c : levels) {
        const design::Tiles &t = c.tiles();
        for (int y = 0; y < t.size; ++y) {
            for (int x = 0; x < t.size; ++x) {
                // The keyed copy is used, so a magenta pixel anywhere on the face turns
                // transparent and fails here.
                ASSERT_EQ(at(keyed, t.face.x + x, t.face.y + y).a, 255)
                    << "level " << c.level << " face pixel (" << x << ", " << y << ")";
            }
        }
        // The face's middle lines; the probes sit at the near and far distances along both of
        // them.
        const int h = t.size / 2;
        const struct {
            int x, y;
        } probes[] = {{c.probe_far, h}, {c.probe_near, h}, {h, c.probe_far}, {h, c.probe_near}};
        for (const auto &probe : probes) {
            // Colour is checked on the unkeyed pixels, so a face that matches the empty colour at
            // these points fails.
            EXPECT_FALSE(is_empty_colour(at(loaded, t.face.x + probe.x, t.face.y + probe.y)))
                << "level " << c.level << " face probe (" << probe.x << ", " << probe.y << ")";
        }
    }
}

TEST_F(sheet_test, numbers_sit_seamlessly_on_opaque_faces) {
    for (const level_case &c : levels) {
        const design::Tiles &t = c.tiles();
        // Checks numbers 1 to grid squared; a grid of 4 would check 16 glyphs.
        for (int v = 1; v <= t.grid * t.grid; ++v) {
            // The glyph for v starts at column glyph_w * v; with glyph_w 20, number 3 starts at
            // column 60.
            const int cell_x = t.glyph_w * v;
            for (int y = 0; y < t.glyph_h; ++y) {
                for (int x = 0; x < t.glyph_w; ++x) {
                    ASSERT_EQ(at(keyed, cell_x + x, t.glyph_y + y).a, 255)
                        << "level " << c.level << " number " << v << " at (" << x << ", " << y
                        << ")";
                }
            }
            // The cell's rim must be the face itself, or the number would show as a patch.
            for (int y = 0; y < t.glyph_h; ++y) {
                for (int x = 0; x < t.glyph_w; ++x) {
                    // Interior pixels are skipped, so only the one-pixel border of each glyph cell
                    // is compared.
                    if (x > 0 && y > 0 && x < t.glyph_w - 1 && y < t.glyph_h - 1) {
                        continue;
                    }
                    const rgba cell = at(loaded, cell_x + x, t.glyph_y + y);
                    // This is the face pixel that the rim pixel covers when the glyph is drawn at
                    // (glyph_dx, glyph_dy) on the face.
                    const rgba face =
                        at(loaded, t.face.x + t.glyph_dx + x, t.face.y + t.glyph_dy + y);
                    // Only colour is compared here; alpha was already checked on the keyed pixels.
                    ASSERT_TRUE(cell.r == face.r && cell.g == face.g && cell.b == face.b)
                        << "level " << c.level << " number " << v << " rim (" << x << ", " << y
                        << ")";
                }
            }
        }
    }
}

TEST_F(sheet_test, no_pixel_is_partly_transparent) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Only fully transparent or fully opaque pixels pass.
            const int a = at(loaded, x, y).a;
            ASSERT_TRUE(a == 0 || a == 255) << "(" << x << ", " << y << ") alpha " << a;
        }
    }
}

TEST_F(sheet_test, title_backdrop_is_smooth_when_stretched_over_the_window) {
    // Any edge or speck in this crop is blown up more than six times on the title screen.
    for (int y = 363; y < 363 + 73; ++y) {
        for (int x = 373; x < 373 + 73; ++x) {
            const rgba p = at(loaded, x, y);
            // At the crop's last column the neighbour is the pixel itself. The step there is zero,
            // and nothing outside the crop is read.
            const rgba right = at(loaded, x + (x < 373 + 72 ? 1 : 0), y);
            const rgba below = at(loaded, x, y + (y < 363 + 72 ? 1 : 0));
            for (const rgba &q : {right, below}) {
                // The sum of channel differences may be at most 6. For example, (100, 100, 100)
                // next to (104, 102, 101) gives 7 and fails.
                ASSERT_LE(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b), 6)
                    << "title crop step at sheet (" << x << ", " << y << ")";
            }
        }
    }
}

}  // namespace
