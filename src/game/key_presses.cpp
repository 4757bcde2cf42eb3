// The keyboard's presses: a queue of what the player pressed, and where an arrow acts.
#include "game/key_presses.h"

#include <deque>
#include <vector>

#include "game/game_state.h"
#include "platform/platform.h"

namespace {

// Read with the mouse record, and acted on once that record is the pass's snapshot.
std::vector<PressedKey> record;
// Waiting to be acted on, in order. A press left by an earlier pass (one made after a key that
// started a new game) comes before everything the snapshot brings.
std::deque<PressedKey> waiting;

}  // namespace

void poll_presses() {
    for (PressedKey &press : waiting) {
        press.after_click = false;
    }
    waiting.insert(waiting.end(), record.begin(), record.end());
    record = platform_read_presses();
}

bool next_press(bool after_click, GameKey *key) {
    if (waiting.empty() || (waiting.front().after_click && !after_click)) {
        return false;
    }
    *key = waiting.front().key;
    waiting.pop_front();
    return true;
}

void forget_presses() {
    record.clear();
    waiting.clear();
}

// The board's numbers say where the empty cell is: every slide moves the 0 with the empty colour,
// and the deal draws cell n empty where the shuffle leaves the 0.
int cell_for_arrow(GameKey arrow) {
    const int n = game.grid_size;
    const int empty = empty_cell();
    if (empty == 0) {
        return 0;
    }
    // The arrow points the way the tile slides: the tile stands on the arrow's far side.
    const int row_step = arrow == GameKey::up ? 1 : arrow == GameKey::down ? -1 : 0;
    const int column_step = arrow == GameKey::left ? 1 : arrow == GameKey::right ? -1 : 0;
    if (row_step == 0 && column_step == 0) {
        return 0;
    }
    const int row = (empty - 1) / n + row_step, column = (empty - 1) % n + column_step;
    if (row < 0 || row >= n || column < 0 || column >= n) {
        return 0;
    }
    return row * n + column + 1;
}
