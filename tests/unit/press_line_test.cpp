// The line of presses: which presses made while the game is busy act, and which are dropped.
#include "game/press_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using G = GameKey;

// One press as the test builds it: its key, the second it was made, and whether the game was busy
// then; the idle case below expects presses made while not busy to act however late.
struct Press {
    GameKey key;
    double time;
    bool busy;
};

// Presses made `every` seconds apart from time 0, all while busy.
std::vector<Press> burst(const std::vector<GameKey> &keys, double every = 0.0) {
    std::vector<Press> presses;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Each press of a burst is busy and the i-th comes at i * every, so three keys at every
        // 0.1 are made at 0, 0.1 and 0.2.
        presses.push_back({keys[i], static_cast<double>(i) * every, true});
    }
    return presses;
}

// A run of one key repeated, such as the ten downs or thirty level keys below.
std::vector<GameKey> times(int count, GameKey key) {
    return std::vector<GameKey>(static_cast<size_t>(count), key);
}

// Lines the presses up, then takes them one after another from `turn`, each acting one taking
// `acting` seconds: the keys that act, in order.
std::vector<GameKey> acted(const std::vector<Press> &presses, double turn, double acting = 0.0) {
    std::deque<WaitingPress> line;
    for (const Press &press : presses) {
        // Presses reach line_up one by one in the order they were made, so what the line keeps
        // depends on what came before each press.
        line_up(line, {{press.key, false, press.time}, press.busy});
    }
    std::vector<GameKey> keys;
    // The clock starts at the turn and moves on by `acting` only for a press that acts; in the
    // stale case, with turn 0.3 and acting 0.15, left is checked at 0.3, up at 0.45 and down at
    // 0.6, and down is expected to be dropped.
    double now = turn;
    for (const WaitingPress &press : line) {
        if (!stale_at_turn(press, now)) {
            keys.push_back(press.press.key);
            now += acting;
        }
    }
    return keys;
}

TEST(PressLine, PressesMadeWhileBusyWaitButNeverPileUp) {
    struct Case {
        const char *name;
        std::vector<Press> presses;
        double turn, acting;
        std::vector<GameKey> acting_keys;
    };
    // Forty hints made at time 0 while the game stood still, first checked thirty seconds later.
    std::vector<Press> idle_moves;
    for (int i = 0; i < 40; ++i) {
        idle_moves.push_back({G::hint, 0.0, false});
    }
    // Thirty level-2 keys 0.01 s apart, the last at 0.29, then a busy right at 0.4; only the last
    // level key and the right are expected to act.
    std::vector<Press> levels_then_move = burst(times(30, G::level_2), 0.01);
    levels_then_move.push_back({G::right, 0.4, true});
    const Case cases[] = {
        {"moves typed at ten a second behind a short slide all act",
         burst({G::left, G::up, G::right}, 0.1),
         0.25,
         0.08,
         {G::left, G::up, G::right}},
        {"a long line of moves keeps the first few", burst(times(10, G::down), 0.01), 0.2, 0.08,
         times(MOVES_TYPED_AHEAD, G::down)},
        {"undo and redo and hints count as moves",
         burst({G::undo, G::hint, G::redo, G::undo}),
         0.1,
         0.0,
         {G::undo, G::hint, G::redo}},
        {"a move made long before its turn is dropped",
         burst({G::left, G::up}, 0.3),
         0.6,
         0.0,
         {G::up}},
        {"a move gone stale behind slides is dropped",
         burst({G::left, G::up, G::down}),
         0.3,
         0.15,
         {G::left, G::up}},
        {"thirty level keys leave the last",
         burst(times(30, G::level_3), 0.01),
         2.0,
         1.0,
         {G::level_3}},
        {"a level key drops the moves before it, and moves after it wait for its board",
         levels_then_move,
         0.5,
         0.0,
         {G::level_2, G::right}},
        {"a new game drops the level key before it",
         burst({G::level_2, G::left, G::new_game}),
         0.1,
         0.0,
         {G::new_game}},
        {"taps of F1 keep the last", burst(times(30, G::info), 0.01), 0.5, 0.0, {G::info}},
        {"every mute counts, a new game or not",
         burst({G::mute, G::mute, G::new_game, G::mute}),
         0.1,
         0.0,
         {G::mute, G::mute, G::new_game, G::mute}},
        {"every press of the numbers' key counts as well",
         burst({G::toggle_numbers, G::left, G::level_3, G::toggle_numbers}),
         0.1,
         0.0,
         {G::toggle_numbers, G::level_3, G::toggle_numbers}},
        {"presses made while the game stood still all act, however late", idle_moves, 30.0, 0.1,
         times(40, G::hint)},
    };
    for (const Case &c : cases) {
        // Names the case in any failure from the comparison beneath it.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(acted(c.presses, c.turn, c.acting), c.acting_keys);
    }
}

// Whatever a burst holds, what waits behind the animation at its end is bounded: the few moves,
// one game to start, one F1, and mutes, which start nothing on screen.
TEST(PressLine, ABurstOfAnyLengthLeavesAShortLine) {
    const GameKey keys[] = {G::left,    G::right,    G::up,   G::down, G::level_1,
                            G::level_2, G::level_3,  G::info, G::hint, G::undo,
                            G::redo,    G::new_game, G::mute};
    // A fixed linear congruential sequence picks each key, so the burst is the same on every run;
    // bits from 16 up index the thirteen keys above, and the 2000 busy presses come 1 ms apart.
    unsigned seed = 7;
    std::deque<WaitingPress> line;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const GameKey key = keys[(seed >> 16) % 13];
        line_up(line, {{key, false, i * 0.001}, true});
    }
    int others = 0;
    for (const WaitingPress &press : line) {
        // Mutes are left out of the count because any number of them may wait; the + 2 in the
        // bound is the one game start and the one F1.
        others += press.press.key != G::mute ? 1 : 0;
    }
    EXPECT_LE(others, MOVES_TYPED_AHEAD + 2);
}

}  // namespace
