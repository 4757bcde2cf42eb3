// Where everything lives on the sprite sheet, and where the game shows it on its canvas.
#pragma once

struct region {
    int x, y, w, h;
};

namespace sheet_layout {

constexpr int width = 780;
constexpr int height = 522;

// The background is shown 13 canvas rows down, under the progress strip.
constexpr int background_drop = 13;
constexpr region background{0, 0, 480, 347};

// Canvas places painted into the background (already in sheet rows).
constexpr region board_flat{150, 28 - background_drop, 315, 316};
constexpr int board_frame_width = 12;
constexpr region level_name_slot{52, 33 - background_drop, 45, 15};
constexpr region level_buttons{30, 75 - background_drop, 88, 30};
constexpr region pattern_slot{16, 105 - background_drop, 116, 116};
constexpr region counter{22, 208, 104, 28};
constexpr int menu_button_x = 19;
constexpr int menu_button_y0 = 249 - background_drop;
constexpr int menu_button_pitch = 31;
constexpr int menu_button_w = 110, menu_button_h = 30;

constexpr region level_digit(int level) {
    return {596 + 29 * (level - 1), 0, 30, 30};
}
constexpr region level_name(int level) {
    return {596, 131 + 14 * (level - 1), 45, 15};
}
constexpr region lit_button(int button) {
    return {597, 30 + 31 * button, 110, 30};
}
constexpr region pattern(int level) {
    return {481, 115 * (level - 1), 116, 116};
}
constexpr region badge{597, 177, 110, 110};
constexpr region banner{0, 347, 355, 58};
constexpr region work_area{620, 300, 111, 111};

struct level_tiles {
    int grid;
    int tile_size, tile_gap;
    region face;
    int glyph_y, glyph_w, glyph_h;
    int glyph_dx, glyph_dy;
};

constexpr level_tiles tiles(int level) {
    return level == 1   ? level_tiles{3, 100, 4, {360, 350, 100, 100}, 408, 35, 47, 31, 25}
           : level == 2 ? level_tiles{4, 75, 4, {470, 350, 75, 75}, 459, 45, 29, 15, 22}
                        : level_tiles{5, 60, 3, {550, 350, 60, 60}, 492, 30, 30, 16, 16};
}

}  // namespace sheet_layout
