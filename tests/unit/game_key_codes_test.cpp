// Which keys on the keyboard are the game's: the rows' arrows and digits, the keypad's with and
// without Num Lock, and the letters.
#include <gtest/gtest.h>

#include <allegro5/keycodes.h>

#include "platform/real/game_key_codes.h"

namespace {

TEST(KeyCodes, TheGamesKeysAreTheRowsDigitsTheKeypadsAndTheLetters) {
    struct Case {
        int keycode;
        bool num_lock;
        GameKey key;
    };
    const Case cases[] = {
        {ALLEGRO_KEY_LEFT, false, GameKey::left},
        {ALLEGRO_KEY_DOWN, true, GameKey::down},
        {ALLEGRO_KEY_PAD_4, true, GameKey::left},
        {ALLEGRO_KEY_PAD_8, false, GameKey::up},
        {ALLEGRO_KEY_PAD_6, false, GameKey::right},
        // The keypad's 2 is its down arrow without Num Lock, a digit with it.
        {ALLEGRO_KEY_PAD_2, false, GameKey::down},
        {ALLEGRO_KEY_PAD_2, true, GameKey::level_2},
        {ALLEGRO_KEY_PAD_1, true, GameKey::level_1},
        {ALLEGRO_KEY_PAD_3, true, GameKey::level_3},
        {ALLEGRO_KEY_PAD_1, false, GameKey::none},  // End
        {ALLEGRO_KEY_PAD_3, false, GameKey::none},  // Page Down
        {ALLEGRO_KEY_1, false, GameKey::level_1},
        {ALLEGRO_KEY_3, true, GameKey::level_3},
        {ALLEGRO_KEY_4, false, GameKey::none},
        {ALLEGRO_KEY_N, false, GameKey::new_game},
        {ALLEGRO_KEY_F2, false, GameKey::new_game},
        {ALLEGRO_KEY_F1, false, GameKey::info},
        {ALLEGRO_KEY_H, false, GameKey::hint},
        {ALLEGRO_KEY_M, false, GameKey::mute},
        {ALLEGRO_KEY_ESCAPE, false, GameKey::none},  // the keyboard state's
        {ALLEGRO_KEY_F11, false, GameKey::none},     // the window's
    };
    for (const Case &c : cases) {
        EXPECT_EQ(game_key_of(c.keycode, c.num_lock), c.key)
            << "key code " << c.keycode << ", Num Lock " << c.num_lock;
    }
}

}  // namespace
