// The main loop: the start sequence, then games of passes, one pass per poll of the input.
#include "app/run_game.h"

#include <allegro5/allegro.h>

#include "app/startup.h"
#include "game/game_state.h"
#include "game/pointer.h"
#include "game/shuffle.h"
#include "platform/platform.h"
#include "scenes/deal.h"
#include "scenes/frame.h"
#include "scenes/info_screen.h"
#include "scenes/level_change.h"
#include "scenes/progress.h"
#include "scenes/tile_moves.h"
#include "scenes/transitions.h"

namespace {

bool clicked(int target) {
    return game.hover == target && pointer_clicked();
}

// Escape is tested on the keyboard state read in the pass before, so it acts one pass late. The
// window's close button counts as Escape, at the same points.
bool quit_requested(ALLEGRO_KEYBOARD_STATE *keyboard) {
    return al_key_down(keyboard, ALLEGRO_KEY_ESCAPE) || platform_close_requested();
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
        // The new level's digit is shown before the sweep clears the board.
        game.level = game.hover - TARGET_LEVEL_1 + 1;
        show_selected_level();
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

    // Ending never waits on the outside world: a sound server or an X server that stopped
    // answering would hold the library's shut-down, or a present, for ever. The fade-out takes
    // half a second and gets three times that on a slow machine; the shut-down gets half a second.
    platform_end_within(1.5, 0);
    fade_out();
    platform_end_within(0.5, 0);
    shutdown_game();
    return 0;
}
