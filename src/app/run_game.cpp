// The main loop: the start sequence, then games of passes, one pass per poll of the input.
#include "app/run_game.h"

#include <allegro5/allegro.h>

#include "app/startup.h"
#include "draw/left_panel.h"
#include "draw/sheet_drawing.h"
#include "model/game_state.h"
#include "model/pointer.h"
#include "model/progress.h"
#include "model/shuffle.h"
#include "model/tile_moves.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/targets.h"
#include "view/deal.h"
#include "view/frame.h"
#include "view/info_screen.h"
#include "view/transitions.h"

namespace {

bool clicked(int target) {
    return game.hover == target && pointer_clicked();
}

// Escape is tested on the keyboard state read in the pass before, so it acts one pass late. The
// window's close button counts as Escape, at the same points.
bool quit_requested(ALLEGRO_KEYBOARD_STATE *keyboard) {
    return al_key_down(keyboard, ALLEGRO_KEY_ESCAPE) || platform_close_requested();
}

// Another level's button: the new level's digit is shown before the sweep clears the board.
void switch_level() {
    game.level = game.hover - TARGET_LEVEL_1 + 1;
    target_canvas();
    // The background goes back over the old level's digit, its name and any highlight.
    const region corner = sheet_layout::level_corner;
    draw_sheet_region(sheet_layout::under(corner), corner.x, corner.y);
    draw_level_digit(game.level);
    present_canvas();
}

}  // namespace

PassEnd run_pass(ALLEGRO_KEYBOARD_STATE *keyboard) {
    // Escape goes back to the new-game test, which finds it still down and quits.
    if (quit_requested(keyboard)) {
        return PassEnd::game_ends;
    }
    poll_pointer();
    platform_read_keyboard(keyboard);
    hit_test();

    const bool level_button = game.hover >= TARGET_LEVEL_1 && game.hover <= TARGET_LEVEL_3;
    bool new_game = false;
    if (level_button && pointer_clicked() && game.hover - TARGET_LEVEL_1 + 1 != game.level) {
        switch_level();
        new_game = true;
    } else if (clicked(TARGET_NEW_GAME)) {
        new_game = true;
    }
    if (new_game) {
        new_game_sweep();
        // The press that started this game must not act again in it.
        wait_for_release();
        return PassEnd::game_ends;
    }

    try_move_tile();
    update_progress();
    draw_highlights();
    if (game.solved == 1) {
        pulse_solved_frame();
    }
    if (clicked(TARGET_INFO)) {
        show_info();
    }
    if (clicked(TARGET_EXIT)) {
        return PassEnd::quit;
    }
    platform_rest(0.001);
    return PassEnd::next_pass;
}

int run_game() {
    init_game();
    show_title();
    draw_frame();
    fade_in();
    ALLEGRO_KEYBOARD_STATE keyboard = {};

    PassEnd end = PassEnd::game_ends;
    while (end != PassEnd::quit && !quit_requested(&keyboard)) {
        // A new game.
        platform_read_keyboard(&keyboard);
        setup_level();
        // No poll before it: hover keeps its code unless the old snapshot lies on a target.
        hit_test();
        shuffle_board();
        deal_board();
        do {
            end = run_pass(&keyboard);
        } while (end == PassEnd::next_pass);
    }

    target_backbuffer();
    fade_out();
    shutdown_game();
    return 0;
}
