// Where everything lives on the sprite sheet, and where the game shows it on its canvas.
#pragma once

struct Region {
    int x, y, w, h;
};

struct Rgb {
    int r, g, b;
};

// The empty cell exists only as this colour on the canvas: moves look for it, nothing else. The
// sheet paints the empty board in it, and nowhere else.
constexpr Rgb EMPTY_COLOUR{1, 99, 18};

namespace sheet_layout {

constexpr int width = 780;
constexpr int height = 522;

// The background is shown 13 canvas rows down, under the progress strip.
constexpr int background_drop = 13;
constexpr Region background{0, 0, 480, 347};

// The part of the background that lies under a place on the canvas.
constexpr Region under(Region place) {
    return {place.x, place.y - background_drop, place.w, place.h};
}

// Places on the canvas, in window pixels. Those below the progress strip are painted into the
// background in their plain state; the game draws the selected, lit and changing pieces over them.

// The board's flat empty colour, the frame around it, and the block the new-game sweep pushes
// down a row per frame (its top row, never written, refills the board with the empty colour).
constexpr Region board_flat{150, 28, 315, 316};
constexpr int board_frame_width = 12;
constexpr Region sweep_block{150, 28, 313, 313};

// The two button panels the highlights are drawn in, and erased from the backdrop.
constexpr Region top_panel{0, 0, 130, 105};
constexpr Region menu_panel{0, 247, 130, 105};
// What a level change paints back from the background: the level caption, name and buttons.
constexpr Region level_corner{0, background_drop, 130, 93};

constexpr Region level_name_slot{52, 33, 45, 15};
constexpr Region level_button(int level) {
    return {30 + 29 * (level - 1), 75, 30, 30};
}
// Hovering another level's button outlines it this far inside its edges.
constexpr int level_outline_inset = 4;
// Menu buttons, top down.
constexpr int new_game_button = 0, info_button = 1, exit_button = 2;
constexpr Region menu_button(int button) {
    return {19, 249 + 31 * button, 110, 30};
}

// Where a click counts as on a button: boxes in window pixels, every bound inclusive, a few
// pixels inside the buttons' pictures, so that a click on a button's rim or between two buttons
// is on nothing.
struct HitBox {
    int x_from, x_to, y_from, y_to;
};
constexpr HitBox level_hit_box(int level) {
    return {34 + 29 * (level - 1), 57 + 29 * (level - 1), 79, 102};
}
constexpr HitBox menu_hit_box(int button) {
    return {24, 124, 254 + 31 * button, 274 + 31 * button};
}

constexpr Region pattern_slot{16, 105, 116, 116};
constexpr Region badge_slot{19, 108, 110, 110};
// The pulsing outline runs from the badge's corner to one pixel beyond its far corner.
constexpr Region badge_frame{19, 108, 111, 111};

// The move counter: its plate, and its number centred on x with its top at y; the shadow stands
// two pixels right of and one below the face.
constexpr Region counter_slot{22, 221, 104, 28};
constexpr int counter_text_x = 72, counter_text_y = 224;
constexpr int counter_shadow_dx = 2, counter_shadow_dy = 1;

// The progress bar in the top strip, above the background.
constexpr int bar_left = 200, bar_right = 450, bar_y = 8;

// Pieces on the sheet beside the background.
constexpr Region level_digit(int level) {
    return {596 + 29 * (level - 1), 0, 30, 30};
}
constexpr Region level_name(int level) {
    return {596, 131 + 14 * (level - 1), 45, 15};
}
// Menu buttons, lit, in the menu's order.
constexpr Region lit_button(int button) {
    return {597, 30 + 31 * button, 110, 30};
}
constexpr Region pattern(int level) {
    return {481, 115 * (level - 1), 116, 116};
}
constexpr Region badge{597, 177, 110, 110};
constexpr Region banner{0, 347, 355, 58};
// The middle of the level-1 tile face, for the title.
constexpr Region title_crop{373, 363, 73, 73};
// Each deal composes the last tile's picture here; the completion fades it in from here.
constexpr Region work_area{620, 300, 110, 110};

// Each level's tiles: their grid and size on the board, where the top-left tile stands on the
// canvas, the blank face on the sheet, and the strip of number glyphs (number v's glyph starts at
// x = v * glyph_w) with the glyph's place on a face.
struct LevelTiles {
    int grid;
    int tile_size, tile_gap;
    int board_left, board_top;
    Region face;
    int glyph_y, glyph_w, glyph_h;
    int glyph_dx, glyph_dy;
};

constexpr LevelTiles tiles(int level) {
    return level == 1   ? LevelTiles{3, 100, 4, 153, 32, {360, 350, 100, 100}, 408, 35, 47, 31, 25}
           : level == 2 ? LevelTiles{4, 75, 4, 151, 30, {470, 350, 75, 75}, 459, 45, 29, 15, 22}
                        : LevelTiles{5, 60, 3, 151, 30, {550, 350, 60, 60}, 492, 30, 30, 16, 16};
}

// Where a move looks for the empty cell: 10 pixels beyond the middle of each edge of the clicked
// tile. Across the gap that lands inside the neighbour's picture, on its face or on the empty
// colour; beyond the board's edge, on the frame. The four sides in the order a move tries them.
constexpr int probe_reach = 10;
struct Probe {
    int dx, dy;          // the probe point, from the clicked tile's top-left corner
    int step_x, step_y;  // one cell, or one pixel of travel, towards the neighbour
};
struct Probes {
    Probe side[4];
};
constexpr Probes probes(int tile_size) {
    const int h = tile_size / 2, beyond = tile_size + probe_reach;
    return {
        {{-probe_reach, h, -1, 0}, {beyond, h, 1, 0}, {h, -probe_reach, 0, -1}, {h, beyond, 0, 1}}};
}

}  // namespace sheet_layout
