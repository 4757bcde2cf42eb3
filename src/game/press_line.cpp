// The line of presses: what waits behind a running animation and what is dropped.
#include "game/press_line.h"

#include <algorithm>

namespace {

bool starts_a_game(GameKey key) {
    return key == GameKey::level_1 || key == GameKey::level_2 || key == GameKey::level_3 ||
           key == GameKey::new_game;
}

}  // namespace

// A press made while the game stood still is one a player could see acted on; it never gives way.
// Mute and the tiles' numbers act at once and start nothing on screen: every press of them counts.
void line_up(std::deque<WaitingPress> &line, const WaitingPress &press) {
    const GameKey key = press.press.key;
    if (press.made_while_busy) {
        const auto busy_and = [&](bool (*kind)(GameKey)) {
            return [kind](const WaitingPress &waiting) {
                return waiting.made_while_busy && kind(waiting.press.key);
            };
        };
        if (moves_a_tile(key) &&
            std::count_if(line.begin(), line.end(), busy_and(moves_a_tile)) >= MOVES_TYPED_AHEAD) {
            return;
        }
        if (starts_a_game(key)) {
            line.erase(std::remove_if(line.begin(), line.end(),
                                      [](const WaitingPress &waiting) {
                                          return waiting.made_while_busy &&
                                                 !sets_for_the_run(waiting.press.key);
                                      }),
                       line.end());
        }
        if (key == GameKey::info) {
            line.erase(std::remove_if(line.begin(), line.end(),
                                      busy_and([](GameKey k) { return k == GameKey::info; })),
                       line.end());
        }
    }
    line.push_back(press);
}

bool stale_at_turn(const WaitingPress &press, double now) {
    return press.made_while_busy && moves_a_tile(press.press.key) &&
           now - press.press.time > MOVE_GOES_STALE;
}
