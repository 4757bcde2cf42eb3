// Scripts of play that several tests make, written with the places the tests expect.
#include "play_scripts.h"

#include "design_places.h"
#include "scripted_platform.h"

void script_click_above_the_corner(int level) {
    const design::Tiles &tiles = design::TILES[level];
    // Cell grid * (grid - 1) ends the second-to-last row: on a 3 x 3 grid that is cell 6, straight
    // above corner cell 9.
    const int cell = tiles.grid * (tiles.grid - 1);
    scripted::click(tiles.cell_x(cell) + tiles.size / 2, tiles.cell_y(cell) + tiles.size / 2);
}

void script_every_kind_of_play() {
    scripted::mouse(300, 200, 0, 3);
    script_click_above_the_corner(1);
    scripted::click(design::NEW_GAME.x, design::NEW_GAME.y, 3, 3);
    scripted::click(design::INFO.x, design::INFO.y, 20, 3);
    scripted::click(design::level_point(2).x, design::level_point(2).y, 2, 3);
}

GameKey arrow_for(int k, int e, int n) {
    // A tile left of e slides right, one right of it slides left, and one a row above slides down;
    // every other k gets up, so k must border e.
    if (k == e - 1)
        return GameKey::right;
    if (k == e + 1)
        return GameKey::left;
    return k == e - n ? GameKey::down : GameKey::up;
}
