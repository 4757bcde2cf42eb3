// Pointer snapshot, hit-testing of cells and buttons, and the wait for all buttons up.
#include "game/pointer.h"

#include "game/game_state.h"
#include "platform/platform.h"

namespace {

using namespace sheet_layout;

// Every button the pointer can be over: its target code and which button it is, a level's or one
// of the menu's (level 0), so that no code is worked out from another.
struct Button {
    int code, level, menu_button;
};
constexpr Button BUTTONS[] = {
    {TARGET_LEVEL_1, 1, -1},       {TARGET_LEVEL_2, 2, -1},
    {TARGET_LEVEL_3, 3, -1},       {TARGET_NEW_GAME, 0, new_game_button},
    {TARGET_INFO, 0, info_button}, {TARGET_EXIT, 0, exit_button},
};

constexpr HitBox hit_box(const Button &button) {
    return button.level != 0 ? level_hit_box(button.level) : menu_hit_box(button.menu_button);
}

const Button *button_of(int target) {
    for (const Button &button : BUTTONS) {
        if (button.code == target) {
            return &button;
        }
    }
    return nullptr;
}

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
    for (const Button &button : BUTTONS) {
        const HitBox box = hit_box(button);
        if (box.x_from <= x && x <= box.x_to && box.y_from <= y && y <= box.y_to) {
            game.hover = button.code;
        }
    }
}

int level_of_target(int target) {
    const Button *button = button_of(target);
    return button ? button->level : 0;
}

int menu_button_of_target(int target) {
    const Button *button = button_of(target);
    return button && button->level == 0 ? button->menu_button : -1;
}

void wait_for_release() {
    while (game.mouse.buttons != 0) {
        platform_read_mouse_in_a_wait(&game.mouse);
    }
}
