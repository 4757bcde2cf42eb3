// The main loop: the start sequence, then games of passes, one pass per poll of the input.
#include "app/run_game.h"

#include <allegro5/allegro.h>

#include "app/startup.h"
#include "game/game_state.h"
#include "game/hint.h"
#include "game/key_presses.h"
#include "game/pointer.h"
#include "game/quit_request.h"
#include "game/shuffle.h"
#include "platform/platform.h"
#include "scenes/deal.h"
#include "scenes/frame.h"
#include "scenes/info_screen.h"
#include "scenes/level_change.h"
#include "scenes/progress.h"
#include "scenes/tile_moves.h"
#include "scenes/tile_numbers.h"
#include "scenes/transitions.h"

namespace {

bool clicked(int target) {
    return game.hover == target && pointer_clicked();
}

// Escape is tested on the keyboard state read in the pass before, so it acts one pass late; an
// Escape tapped during an animation counts from that read on as well. The window's close button
// counts as Escape, at the same points.
bool quit_requested(ALLEGRO_KEYBOARD_STATE *keyboard) {
    return al_key_down(keyboard, ALLEGRO_KEY_ESCAPE) || platform_escape_pressed() ||
           platform_close_requested();
}

bool muted = false;

// What a key did: nothing at all, something that ran on screen, or the end of this game.
enum class KeyDid { nothing, ran, game_ends };

// A slide made or not: the count moves with every slide, up for a move, down for one taken back.
KeyDid slid_since(int moves) {
    if (game.move_count == moves) {
        return KeyDid::nothing;
    }
    update_progress();
    return KeyDid::ran;
}

KeyDid move_by_key(int k) {
    const int moves = game.move_count;
    if (k == 0) {
        return KeyDid::nothing;
    }
    move_tile(k);
    return slid_since(moves);
}

// Once solved the game is over: nothing is taken back or slid again, as a click on a tile does
// nothing then.
KeyDid undo_or_redo(void (*slide)()) {
    const int moves = game.move_count;
    if (game.solved == 1) {
        return KeyDid::nothing;
    }
    slide();
    return slid_since(moves);
}

// Keys light no button: a new game started from the keyboard first puts out what the pointer
// lights, so that the deal's clean copy of the panels holds no highlight. The pass after the deal
// lights it again.
void new_game_by_key(int level) {
    const int hover = game.hover;
    game.hover = 0;
    draw_highlights();
    game.hover = hover;
    if (level != game.level) {
        game.level = level;
        show_selected_level();
    }
    new_game_sweep();
}

// Each key does exactly what a click on its tile or its button does; undo and redo slide as a
// click does.
KeyDid act_on_key(GameKey key) {
    switch (key) {
        case GameKey::left:
        case GameKey::right:
        case GameKey::up:
        case GameKey::down:
            return move_by_key(cell_for_arrow(key));
        case GameKey::hint:
            return game.solved == 1 ? KeyDid::nothing : move_by_key(hint_cell());
        case GameKey::level_1:
        case GameKey::level_2:
        case GameKey::level_3: {
            const int level = static_cast<int>(key) - static_cast<int>(GameKey::level_1) + 1;
            if (level == game.level) {
                return KeyDid::nothing;
            }
            new_game_by_key(level);
            return KeyDid::game_ends;
        }
        case GameKey::new_game:
            new_game_by_key(game.level);
            return KeyDid::game_ends;
        case GameKey::info:
            // Held as the button is: Escape or the close button ends the hold at once.
            open_info();
            while (platform_key_held(GameKey::info) && !quit_asked_now()) {
            }
            close_info();
            return KeyDid::ran;
        case GameKey::mute:
            muted = !muted;
            platform_mute(muted);
            return KeyDid::nothing;
        case GameKey::toggle_numbers:
            toggle_tile_numbers();
            return KeyDid::nothing;
        case GameKey::undo:
            return undo_or_redo(undo_move);
        case GameKey::redo:
            return undo_or_redo(redo_move);
        case GameKey::none:
            break;
    }
    return KeyDid::nothing;
}

// Acts on the presses waiting, in order: those made before the snapshot's click, or with
// `after_click` all. False when one of them ended the game, or a quit came before the next; the
// rest then wait for the next game. A quit never waits behind the presses in line.
bool act_on_presses(bool after_click) {
    GameKey key;
    while (next_press(after_click, &key)) {
        if (platform_escape_pressed() || platform_close_requested()) {
            return false;
        }
        const KeyDid did = act_on_key(key);
        if (did != KeyDid::nothing) {
            // The keyboard's repeats that came while this ran are not acted on.
            platform_drop_repeats();
            presses_wait_behind_a_run();
        }
        if (did == KeyDid::game_ends) {
            return false;
        }
    }
    return true;
}

}  // namespace

PassEnd run_pass(ALLEGRO_KEYBOARD_STATE *keyboard) {
    // Escape goes back to the new-game test, which finds it still down and quits.
    if (quit_requested(keyboard)) {
        return PassEnd::game_ends;
    }
    poll_pointer();
    poll_presses();
    platform_read_keyboard(keyboard);
    hit_test();
    // Keys pressed before the snapshot's click act first, those pressed after it last.
    if (!act_on_presses(false)) {
        return PassEnd::game_ends;
    }

    const int level = level_of_target(game.hover);
    bool new_game = false;
    if (level != 0 && pointer_clicked() && level != game.level) {
        // The new level's digit is shown before the sweep clears the board.
        game.level = level;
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

    const int moves = game.move_count;
    const int solved = game.solved;
    try_move_tile();
    update_progress();
    draw_highlights();
    if (game.solved == 1) {
        pulse_solved_frame();
    }
    bool ran = game.move_count != moves || game.solved != solved;
    if (clicked(TARGET_INFO)) {
        show_info();
        ran = true;
    }
    if (clicked(TARGET_EXIT)) {
        return PassEnd::quit;
    }
    if (ran) {
        platform_drop_repeats();
        presses_wait_behind_a_run();
    }
    if (!act_on_presses(true)) {
        return PassEnd::game_ends;
    }
    presses_standing_still();
    platform_rest(0.001);
    return PassEnd::next_pass;
}

int run_game() {
    forget_presses();
    muted = false;
    start_with_tile_numbers();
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
        // A held key's repeats that came during the sweep and the deal are not acted on, and the
        // presses made during them wait as those made while busy do.
        platform_drop_repeats();
        presses_standing_still();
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
