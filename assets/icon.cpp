// Paints the desktop icon at any size from the same pieces as the in-game pattern.
#include "icon.h"

#include "look.h"
#include "tiles.h"

raster paint_icon(int size, const font_files &fonts) {
    raster board(size, size, palette::board);
    paint_mini_board(board, 0, 0, size, 3, fonts);
    raster icon(size, size, {0, 0, 0}, 0.0f);
    const float radius = size * 0.08f;
    icon.fill_shape(
        0, 0, size, size,
        [=](float x, float y) { return rounded_box_distance(x, y, 0, 0, size, size, radius); },
        [&](float x, float y) { return board.at(static_cast<int>(x), static_cast<int>(y)).c; });
    return icon;
}
