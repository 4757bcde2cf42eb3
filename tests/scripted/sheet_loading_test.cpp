// The sheet reaches the window keyed exactly as the library's own mask conversion keys it.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "files/sheet_colours.h"
#include "game_fixture.h"
#include "screen/resources.h"

namespace {

// Every pixel's bytes, red, green, blue, alpha, row after row.
std::vector<unsigned char> bytes_of(ALLEGRO_BITMAP *bitmap) {
    const int width = al_get_bitmap_width(bitmap);
    const int height = al_get_bitmap_height(bitmap);
    // One buffer of width × height × 4 bytes, packed row after row with no padding between rows.
    // For example, an 8 × 2 bitmap gives 64 bytes.
    std::vector<unsigned char> bytes(size_t(width) * height * 4);
    // Locking in ABGR_8888_LE always yields bytes in red, green, blue, alpha order, whatever
    // format the bitmap is stored in. Two bitmaps can then be compared byte for byte.
    ALLEGRO_LOCKED_REGION *lock =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    // On a failed lock the failure is recorded and an empty vector comes back, so the caller's
    // comparison still runs.
    if (!lock) {
        ADD_FAILURE() << "cannot read the bitmap back";
        return {};
    }
    for (int y = 0; y < height; ++y) {
        // Rows are copied one at a time because each locked row starts pitch bytes after the one
        // before. That pitch can differ from width × 4.
        std::memcpy(bytes.data() + size_t(y) * width * 4,
                    static_cast<const unsigned char *>(lock->data) + y * lock->pitch,
                    size_t(width) * 4);
    }
    al_unlock_bitmap(bitmap);
    return bytes;
}

ALLEGRO_BITMAP *memory_bitmap(int width, int height) {
    ALLEGRO_STATE state;
    // The new-bitmap parameters are saved and restored around the creation, so the memory flag and
    // format do not carry over to bitmaps created afterwards.
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(width, height);
    al_restore_state(&state);
    return bitmap;
}

TEST(SheetLoading, MagentaIsKeyedOutExactlyWhereTheLibraryKeysIt) {
    ensure_game_started();
    // Magenta itself, then magenta a step off in each channel, and magenta half see-through.
    const unsigned char pixels[][4] = {
        {255, 0, 255, 255}, {254, 0, 255, 255}, {255, 1, 255, 255}, {255, 0, 254, 255},
        {255, 0, 255, 128}, {255, 0, 255, 0},   {0, 0, 0, 0},       {12, 99, 18, 255},
    };
    const int count = int(std::size(pixels));
    ALLEGRO_BITMAP *ours = memory_bitmap(count, 2);
    ALLEGRO_BITMAP *library = memory_bitmap(count, 2);
    ASSERT_TRUE(ours && library);
    // Both bitmaps get the same eight columns, each repeated on two rows. Only the keying differs
    // between them.
    for (ALLEGRO_BITMAP *bitmap : {ours, library}) {
        al_set_target_bitmap(bitmap);
        for (int x = 0; x < count; ++x) {
            for (int y = 0; y < 2; ++y) {
                al_put_pixel(x, y,
                             al_map_rgba(pixels[x][0], pixels[x][1], pixels[x][2], pixels[x][3]));
            }
        }
    }
    // Ours goes through the game's key_out_magenta, the other through al_convert_mask_to_alpha
    // with pure magenta. Then every byte of the two is compared.
    ASSERT_TRUE(key_out_magenta(ours));
    al_convert_mask_to_alpha(library, al_map_rgb(255, 0, 255));
    const std::vector<unsigned char> keyed = bytes_of(ours);
    EXPECT_EQ(keyed, bytes_of(library));
    // Worked check on the first two pixels: exact opaque magenta becomes 0,0,0,0, while
    // 254,0,255,255 is left as it was.
    EXPECT_EQ(std::vector<unsigned char>(keyed.begin(), keyed.begin() + 8),
              (std::vector<unsigned char>{0, 0, 0, 0, 254, 0, 255, 255}));
    al_destroy_bitmap(ours);
    al_destroy_bitmap(library);
}

TEST(SheetLoading, TheWindowsSheetIsTheFileKeyedByTheLibrary) {
    ensure_game_started();
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    // The file is loaded as a memory bitmap, like the test bitmaps above, and the new-bitmap state
    // is restored right after.
    ALLEGRO_BITMAP *file = al_load_bitmap("cgr.png");
    al_restore_state(&state);
    ASSERT_NE(file, nullptr);
    al_convert_mask_to_alpha(file, al_map_rgb(255, 0, 255));

    // Sizes are checked first, because the byte-by-byte walk below assumes both bitmaps have the
    // same layout.
    ASSERT_EQ(al_get_bitmap_width(sheet), al_get_bitmap_width(file));
    ASSERT_EQ(al_get_bitmap_height(sheet), al_get_bitmap_height(file));
    const std::vector<unsigned char> shown = bytes_of(sheet);
    const std::vector<unsigned char> expected = bytes_of(file);
    ASSERT_EQ(shown.size(), expected.size());
    const int width = al_get_bitmap_width(file);
    for (size_t i = 0; i < shown.size(); i += 4) {
        if (std::memcmp(&shown[i], &expected[i], 4) != 0) {
            // The byte index is turned into a pixel position: with width 100, byte 1208 is pixel
            // 302, that is x 2, y 3.
            const int at = int(i / 4);
            ADD_FAILURE() << "sheet pixel " << at % width << ", " << at / width << " is ("
                          << int(shown[i]) << ", " << int(shown[i + 1]) << ", " << int(shown[i + 2])
                          << ", " << int(shown[i + 3]) << "), the file keyed (" << int(expected[i])
                          << ", " << int(expected[i + 1]) << ", " << int(expected[i + 2]) << ", "
                          << int(expected[i + 3]) << ")";
            // Only the first differing pixel is reported, so one bad region does not flood the
            // log.
            break;
        }
    }
    al_destroy_bitmap(file);
}

}  // namespace
