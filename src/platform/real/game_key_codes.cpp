// Which of the game's keys a key on the keyboard is, by Allegro's key code.
#include "platform/real/game_key_codes.h"

#include <allegro5/keycodes.h>

GameKey game_key_of(int keycode, bool num_lock) {
    struct Named {
        int keycode;
        GameKey key;
    };
    static constexpr Named KEYS[] = {
        {ALLEGRO_KEY_LEFT, GameKey::left},  {ALLEGRO_KEY_RIGHT, GameKey::right},
        {ALLEGRO_KEY_UP, GameKey::up},      {ALLEGRO_KEY_DOWN, GameKey::down},
        {ALLEGRO_KEY_PAD_4, GameKey::left}, {ALLEGRO_KEY_PAD_6, GameKey::right},
        {ALLEGRO_KEY_PAD_8, GameKey::up},   {ALLEGRO_KEY_1, GameKey::level_1},
        {ALLEGRO_KEY_2, GameKey::level_2},  {ALLEGRO_KEY_3, GameKey::level_3},
        {ALLEGRO_KEY_N, GameKey::new_game}, {ALLEGRO_KEY_F2, GameKey::new_game},
        {ALLEGRO_KEY_F1, GameKey::info},    {ALLEGRO_KEY_H, GameKey::hint},
        {ALLEGRO_KEY_M, GameKey::mute},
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
