// The places, colours and points the tests expect, written out as the game is meant to look and
// answer: one definition each, and none taken from the game's own layout, so that a wrong
// rectangle in the game cannot move the test along with it.
#pragma once

#include "draw/sheet_layout.h"

namespace design {

// A rectangle: on the canvas (window pixels) or on the sheet, as its name says.
struct Place {
    int x, y, w, h;
};

// A point to put the pointer on.
struct Point {
    int x, y;
};

// Colours.
constexpr Rgb EMPTY{1, 99, 18};        // the empty cell
constexpr Rgb CLEAR{0, 88, 0};         // the top strip under the progress bar
constexpr Rgb OUTLINE{111, 133, 111};  // around another level's hovered button
constexpr Rgb STRIP_LABEL{155, 155, 155};
constexpr Rgb PATTERN_LABEL{105, 160, 105};
constexpr Rgb TRACK{0, 44, 0};
constexpr Rgb FILL{199, 177, 99};
constexpr Rgb COMPLETE{166, 199, 66};
constexpr Rgb DEALT_COUNT{199, 199, 99};   // the counter as the deal writes it
constexpr Rgb PLAYED_COUNT{230, 230, 80};  // the counter as a move writes it
constexpr Rgb COUNT_SHADOW{88, 88, 88};
constexpr Rgb MASK{255, 0, 255};  // transparent on the sheet

// Places on the canvas.
constexpr int BACKGROUND_DROP = 13;  // the background stands this many rows lower than on the sheet
constexpr Place TOP_PANEL{0, 0, 130, 105};
constexpr Place MENU_PANEL{0, 247, 130, 105};
constexpr Place LEVEL_NAME_SLOT{52, 33, 45, 15};
constexpr Place PATTERN_SLOT{16, 105, 116, 116};
constexpr Place BADGE_SLOT{19, 108, 110, 110};
constexpr Place COUNTER_SLOT{22, 221, 104, 28};
constexpr int BAR_LEFT = 200, BAR_RIGHT = 450, BAR_Y = 8;
constexpr Place level_button(int level) {
    return {30 + 29 * (level - 1), 75, 30, 30};
}
// Menu buttons: 0 new game, 1 info, 2 exit.
constexpr Place menu_button(int button) {
    return {19, 249 + 31 * button, 110, 30};
}

// Places on the sheet.
constexpr Place COUNTER_PLATE{22, 208, 104, 28};  // the background under the counter
constexpr Place BADGE{597, 177, 110, 110};
constexpr Place WORK_AREA{620, 300, 110, 110};
constexpr Place level_digit(int level) {
    return {596 + 29 * (level - 1), 0, 30, 30};
}
constexpr Place level_name(int level) {
    return {596, 131 + 14 * (level - 1), 45, 15};
}
constexpr Place lit_button(int button) {
    return {597, 30 + 31 * button, 110, 30};
}
constexpr Place pattern(int level) {
    return {481, 115 * (level - 1), 116, 116};
}

// The pointer's boxes, every bound inclusive: level buttons 4 pixels inside their pictures, menu
// buttons 5 inside on the left and top.
constexpr Place level_box(int level) {
    return {34 + 29 * (level - 1), 79, 24, 24};
}
constexpr Place menu_box(int button) {
    return {24, 254 + 31 * button, 101, 21};
}
constexpr bool holds(const Place &box, int x, int y) {
    return box.x <= x && x < box.x + box.w && box.y <= y && y < box.y + box.h;
}

// Points well inside the boxes.
constexpr Point level_point(int level) {
    return {45 + 29 * (level - 1), 90};
}
constexpr Point NEW_GAME{74, 264};
constexpr Point INFO{74, 295};
constexpr Point EXIT{74, 326};

// Each level's board and tile pictures.
struct Tiles {
    int grid, size, gap, left, top;
    Place face;  // on the sheet
    int glyph_y, glyph_w, glyph_h, glyph_dx, glyph_dy;
    int pitch() const { return size + gap; }
    // Cell k's top-left corner on the canvas, counted from 1 along the rows.
    int cell_x(int k) const { return left + (k - 1) % grid * pitch(); }
    int cell_y(int k) const { return top + (k - 1) / grid * pitch(); }
    // Number v's glyph on the sheet.
    Place glyph(int v) const { return {glyph_w * v, glyph_y, glyph_w, glyph_h}; }
    // The cell of a board of this level (tiles by cell, from cell 1, as the game keeps them)
    // that holds no tile; 0 when every cell holds one.
    int empty_cell(const int *board) const {
        for (int k = 1; k <= grid * grid; ++k) {
            if (board[k] == 0) {
                return k;
            }
        }
        return 0;
    }
};
constexpr Tiles TILES[] = {
    {},
    {3, 100, 4, 153, 32, {360, 350, 100, 100}, 408, 35, 47, 31, 25},
    {4, 75, 4, 151, 30, {470, 350, 75, 75}, 459, 45, 29, 15, 22},
    {5, 60, 3, 151, 30, {550, 350, 60, 60}, 492, 30, 30, 16, 16},
};

}  // namespace design
