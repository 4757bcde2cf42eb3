// Which of the game's keys a key on the keyboard is, by Allegro's key code.
#include "platform/real/game_key_codes.h"

#include <allegro5/keycodes.h>

GameKey game_key_of(int keycode, bool num_lock) {
    struct Named {
        int keycode;
        GameKey key;
    };
    static constexpr Named KEYS[] = {
        {ALLEGRO_KEY_LEFT, GameKey::left},
        {ALLEGRO_KEY_RIGHT, GameKey::right},
        {ALLEGRO_KEY_UP, GameKey::up},
        {ALLEGRO_KEY_DOWN, GameKey::down},
        {ALLEGRO_KEY_PAD_4, GameKey::left},
        {ALLEGRO_KEY_PAD_6, GameKey::right},
        {ALLEGRO_KEY_PAD_8, GameKey::up},
        {ALLEGRO_KEY_1, GameKey::level_1},
        {ALLEGRO_KEY_2, GameKey::level_2},
        {ALLEGRO_KEY_3, GameKey::level_3},
        {ALLEGRO_KEY_N, GameKey::new_game},
        {ALLEGRO_KEY_F2, GameKey::new_game},
        {ALLEGRO_KEY_F1, GameKey::info},
        {ALLEGRO_KEY_H, GameKey::hint},
        {ALLEGRO_KEY_M, GameKey::mute},
        {ALLEGRO_KEY_U, GameKey::undo},
        {ALLEGRO_KEY_BACKSPACE, GameKey::undo},
        {ALLEGRO_KEY_R, GameKey::redo},
        {ALLEGRO_KEY_T, GameKey::toggle_numbers},
    };
    // The keypad's digits share their keys with its arrows, End and Page Down.
    static constexpr Named NUM_LOCK_KEYS[] = {
        {ALLEGRO_KEY_PAD_1, GameKey::level_1},
        {ALLEGRO_KEY_PAD_2, GameKey::level_2},
        {ALLEGRO_KEY_PAD_3, GameKey::level_3},
    };
    if (keycode == ALLEGRO_KEY_PAD_2 && !num_lock) {
        return GameKey::down;
    }
    for (const Named &named : KEYS) {
        if (named.keycode == keycode) {
            return named.key;
        }
    }
    for (const Named &named : NUM_LOCK_KEYS) {
        if (num_lock && named.keycode == keycode) {
            return named.key;
        }
    }
    return GameKey::none;
}

// The letters of the editors' undo and redo count only with Ctrl, so that a Z or a Y typed by
// a hand looking for another key takes nothing back. Ctrl may be let go before the letter, so the
// letter's release is told whatever the modifiers then.
GameKey chord_key_of(int keycode, int modifiers, bool released) {
    const bool ctrl = released || (modifiers & ALLEGRO_KEYMOD_CTRL) != 0;
    const bool shift = (modifiers & ALLEGRO_KEYMOD_SHIFT) != 0;
    if (!ctrl || (keycode != ALLEGRO_KEY_Z && keycode != ALLEGRO_KEY_Y)) {
        return GameKey::none;
    }
    return keycode == ALLEGRO_KEY_Y || shift ? GameKey::redo : GameKey::undo;
}
