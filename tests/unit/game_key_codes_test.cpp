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
        {ALLEGRO_KEY_U, false, GameKey::undo},
        {ALLEGRO_KEY_BACKSPACE, false, GameKey::undo},
        {ALLEGRO_KEY_R, false, GameKey::redo},
        {ALLEGRO_KEY_T, false, GameKey::toggle_numbers},
        {ALLEGRO_KEY_Z, false, GameKey::none},  // only with Ctrl
        {ALLEGRO_KEY_Y, false, GameKey::none},
        {ALLEGRO_KEY_ESCAPE, false, GameKey::none},  // the keyboard state's
        {ALLEGRO_KEY_F11, false, GameKey::none},     // the window's
    };
    for (const Case &c : cases) {
        EXPECT_EQ(game_key_of(c.keycode, c.num_lock), c.key)
            << "key code " << c.keycode << ", Num Lock " << c.num_lock;
    }
}

// Ctrl+Z takes a slide back, Ctrl+Y and Ctrl+Shift+Z slide it again; the letters alone are no
// keys, and their release is told whatever modifiers are left by then.
TEST(KeyCodes, CtrlMakesZAndYUndoAndRedo) {
    constexpr int CTRL = ALLEGRO_KEYMOD_CTRL, SHIFT = ALLEGRO_KEYMOD_SHIFT;
    constexpr int ALT = ALLEGRO_KEYMOD_ALT, NUM_LOCK = ALLEGRO_KEYMOD_NUMLOCK;
    struct Case {
        int keycode, modifiers;
        bool released;
        GameKey key;
    };
    const Case cases[] = {
        {ALLEGRO_KEY_Z, CTRL, false, GameKey::undo},
        {ALLEGRO_KEY_Z, CTRL | NUM_LOCK, false, GameKey::undo},
        {ALLEGRO_KEY_Z, CTRL | SHIFT, false, GameKey::redo},
        {ALLEGRO_KEY_Y, CTRL, false, GameKey::redo},
        {ALLEGRO_KEY_Z, 0, false, GameKey::none},
        {ALLEGRO_KEY_Z, SHIFT, false, GameKey::none},
        {ALLEGRO_KEY_Y, ALT, false, GameKey::none},
        {ALLEGRO_KEY_Z, 0, true, GameKey::undo},  // Ctrl let go first
        {ALLEGRO_KEY_Y, 0, true, GameKey::redo},
        {ALLEGRO_KEY_X, CTRL, false, GameKey::none},
        {ALLEGRO_KEY_U, CTRL, false, GameKey::none},  // a plain key of the game, Ctrl or not
    };
    for (const Case &c : cases) {
        EXPECT_EQ(chord_key_of(c.keycode, c.modifiers, c.released), c.key)
            << "key code " << c.keycode << ", modifiers " << c.modifiers;
    }
}

}  // namespace
