// The keys the game plays with besides Escape, as the seam names them, and a press of one.
#pragma once

enum class GameKey {
    left,
    right,
    up,
    down,
    level_1,
    level_2,
    level_3,
    new_game,
    info,
    hint,
    mute,
    undo,
    redo,
    // T: the numbers on a picture's tiles off and on.
    toggle_numbers,
    // No key of the game's: what a key code that is none of them stands for, and what an event
    // about the keyboard as a whole names.
    none,
};
constexpr int GAME_KEY_COUNT = 14;  // the keys before none

// The keys that slide a tile: the arrows, the hint, undo and redo. Held, they walk on; pressed
// ahead of the game, a few of them wait their turn.
constexpr bool moves_a_tile(GameKey key) {
    return key == GameKey::left || key == GameKey::right || key == GameKey::up ||
           key == GameKey::down || key == GameKey::hint || key == GameKey::undo ||
           key == GameKey::redo;
}

// The keys that change a setting for the run and start nothing on screen: mute and the tiles'
// numbers. Every press of them counts, however busy the game was when it was made.
constexpr bool sets_for_the_run(GameKey key) {
    return key == GameKey::mute || key == GameKey::toggle_numbers;
}

// A press as the player made it. The presses a mouse read brings are told apart by whether they
// came after the click that read reports, so that a key and a click made between two reads are
// acted on in the order they were made.
struct PressedKey {
    GameKey key;
    bool after_click = false;
    double time = 0.0;  // when it was made, on the platform's clock (platform_now)
};
