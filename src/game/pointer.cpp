// Pointer snapshot, hit-testing of cells and buttons, and the wait for all buttons up.
#include "game/pointer.h"

#include "game/game_state.h"
#include "platform/platform.h"

namespace {

struct ButtonBox {
    int code, x_from, x_to, y_from, y_to;
};

// Inclusive boxes, in window pixels.
constexpr ButtonBox BUTTONS[] = {
    {TARGET_LEVEL_1, 34, 57, 79, 102},  {TARGET_LEVEL_2, 63, 86, 79, 102},
    {TARGET_LEVEL_3, 92, 115, 79, 102}, {TARGET_NEW_GAME, 24, 124, 254, 274},
    {TARGET_INFO, 24, 124, 285, 305},   {TARGET_EXIT, 24, 124, 316, 336},
};

}  // namespace

void poll_pointer() {
    game.hover = 0;
    game.previous_pointer_buttons = game.pointer_buttons;
    game.pointer_x = game.mouse.x;
    game.pointer_y = game.mouse.y;
    game.pointer_buttons = game.mouse.buttons;
    platform_read_mouse(&game.mouse);
}

bool pointer_clicked() {
    return game.pointer_buttons == 1 && game.previous_pointer_buttons == 0;
}

void hit_test() {
    const int x = game.pointer_x;
    const int y = game.pointer_y;
    const int pitch = game.tile_size + game.tile_gap;
    // A tile's first pixel row and column are not part of it; strict comparisons on all sides.
    for (int r = 0; r < game.grid_size; ++r) {
        for (int c = 0; c < game.grid_size; ++c) {
            const int left = game.board_left + c * pitch;
            const int top = game.board_top + r * pitch;
            if (left < x && x < left + game.tile_size && top < y && y < top + game.tile_size) {
                game.hover = r * game.grid_size + c + 1;
            }
        }
    }
    for (const ButtonBox &box : BUTTONS) {
        if (box.x_from <= x && x <= box.x_to && box.y_from <= y && y <= box.y_to) {
            game.hover = box.code;
        }
    }
}

void wait_for_release() {
    while (game.mouse.buttons != 0) {
        platform_read_mouse(&game.mouse);
    }
}
