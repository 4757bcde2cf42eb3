// The keyboard's presses: a line of what the player pressed, and where an arrow acts.
#include "game/key_presses.h"

#include <deque>
#include <limits>
#include <vector>

#include "game/game_state.h"
#include "game/press_line.h"
#include "platform/platform.h"

namespace {

// Read with the mouse record, and acted on once that record is the pass's snapshot; told apart
// when read, by whether the game stood still when each was made.
std::vector<WaitingPress> record;
// Waiting to be acted on, in order. A press left by an earlier pass (one made after a key that
// started a new game) comes before everything the snapshot brings.
std::deque<WaitingPress> waiting;
// Since when the game has stood still: a press made before then was made while it was busy.
double still_since = -std::numeric_limits<double>::infinity();

}  // namespace

void poll_presses() {
    for (WaitingPress &press : waiting) {
        press.press.after_click = false;
    }
    for (const WaitingPress &press : record) {
        line_up(waiting, press);
    }
    record.clear();
    for (const PressedKey &press : platform_read_presses()) {
        record.push_back({press, press.time < still_since});
    }
}

void presses_standing_still() {
    still_since = platform_now();
}

void presses_wait_behind_a_run() {
    std::deque<WaitingPress> line;
    for (WaitingPress press : waiting) {
        press.made_while_busy = true;
        line_up(line, press);
    }
    waiting.swap(line);
    for (WaitingPress &press : record) {
        press.made_while_busy = true;
    }
}

// F1 shows the panel while it is held: a press of it made while the game was busy opens it only
// if the key is still down when its turn comes, so taps made during an animation never open and
// close it one after another.
bool next_press(bool after_click, GameKey *key) {
    while (!waiting.empty() && (!waiting.front().press.after_click || after_click)) {
        const WaitingPress press = waiting.front();
        waiting.pop_front();
        const bool let_go = press.made_while_busy && press.press.key == GameKey::info &&
                            !platform_key_held(GameKey::info);
        if (!let_go && !stale_at_turn(press, platform_now())) {
            *key = press.press.key;
            return true;
        }
    }
    return false;
}

void forget_presses() {
    record.clear();
    waiting.clear();
    still_since = -std::numeric_limits<double>::infinity();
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
