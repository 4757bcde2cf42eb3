// The main loop: the start sequence, then games of passes, one pass per poll of the input.
#include "app/run_game.h"

#include <allegro5/allegro.h>

#include "app/platform.h"
#include "app/resources.h"
#include "app/startup.h"
#include "model/game_state.h"
#include "model/pointer.h"
#include "model/progress.h"
#include "model/shuffle.h"
#include "model/tile_moves.h"
#include "view/deal.h"
#include "view/frame.h"
#include "view/info_screen.h"
#include "view/sheet_drawing.h"
#include "view/transitions.h"

namespace {

bool clicked(int target) {
    return game.hover == target && game.pointer_buttons == 1;
}

// Escape is tested on the keyboard state read in the pass before, so it acts one pass late. The
// window's close button counts as Escape, at the same points.
bool quit_requested(ALLEGRO_KEYBOARD_STATE *keyboard) {
    return al_key_down(keyboard, ALLEGRO_KEY_ESCAPE) || platform_close_requested();
}

// Another level's button: the new level's digit is shown before the sweep clears the board.
void switch_level() {
    game.level = game.hover - 30;
    target_canvas();
    draw_sheet_region(0, 0, 130, 93, 0, 13);
    draw_sheet_region(596 + 29 * (game.level - 1), 0, 30, 30, 30 + 29 * (game.level - 1), 75);
    present_canvas();
}

}  // namespace

int run_game(int, char **) {
    init_game();
    show_title();
    draw_frame();
    fade_in();
    ALLEGRO_KEYBOARD_STATE keyboard = {};

    for (;;) {
        // A new game.
        if (quit_requested(&keyboard)) {
            break;
        }
        platform_read_keyboard(&keyboard);
        setup_level();
        // No poll before it: hover keeps its code unless the old snapshot lies on a target.
        hit_test();
        shuffle_board();
        deal_board();

        bool new_game = false;
        bool quit = false;
        while (!new_game && !quit) {
            if (quit_requested(&keyboard)) {
                break;
            }
            poll_pointer();
            platform_read_keyboard(&keyboard);
            hit_test();

            const bool level_button = game.hover >= TARGET_LEVEL_1 && game.hover <= TARGET_LEVEL_3;
            if (level_button && game.pointer_buttons == 1 && game.hover != game.level + 30) {
                switch_level();
                new_game = true;
            } else if (clicked(TARGET_NEW_GAME)) {
                new_game = true;
            }
            if (new_game) {
                new_game_sweep();
                // The press that started this game must not act again in it.
                wait_for_release();
                break;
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
                quit = true;
                break;
            }
            platform_rest(0.001);
        }
        if (quit) {
            break;
        }
        // Escape in a pass goes back to the new-game test, which finds it still down and quits.
    }

    target_backbuffer();
    fade_out();
    shutdown_game();
    return 0;
}
