// The hint's cost: every hint of a game followed to its end, on dealt and on wandered boards.
#include "hint_times.h"

#include <algorithm>
#include <cstdlib>

#include "bench_clock.h"
#include "game/game_state.h"
#include "game/hint.h"
#include "game/key_presses.h"
#include "game/shuffle.h"

namespace {

void slide(int k) {
    const int empty = empty_cell();
    game.board[empty] = game.board[k];
    game.board[k] = 0;
}

// A player who wandered: random arrows, each sliding the tile on its side of the empty cell.
void wander(int moves) {
    const GameKey arrows[] = {GameKey::left, GameKey::right, GameKey::up, GameKey::down};
    for (int done = 0; done < moves;) {
        if (const int k = cell_for_arrow(arrows[std::rand() % 4])) {
            slide(k);
            ++done;
        }
    }
}

// Follows the hints to the solved board; false when they do not reach it.
bool follow_hints(std::vector<double> &times) {
    const int most = 10000;
    for (int i = 0; i < most; ++i) {
        const double start = monotonic_seconds();
        const int k = hint_cell();
        times.push_back(monotonic_seconds() - start);
        if (k == 0) {
            return true;
        }
        slide(k);
    }
    return false;
}

}  // namespace

std::vector<HintTiming> time_hints(int boards) {
    std::vector<HintTiming> timings;
    for (int level = 1; level <= 3; ++level) {
        HintTiming timing;
        timing.level = level;
        std::vector<double> times;
        for (int seed = 1; seed <= boards; ++seed) {
            std::srand(static_cast<unsigned>(seed));
            game.level = level;
            setup_level();
            shuffle_board();
            follow_hints(times);
            wander(200);
            follow_hints(times);
            timing.boards += 2;
        }
        std::sort(times.begin(), times.end());
        timing.hints = static_cast<int>(times.size());
        timing.median = times.empty() ? 0.0 : times[times.size() / 2];
        timing.worst = times.empty() ? 0.0 : times.back();
        timings.push_back(timing);
    }
    game.level = 1;
    setup_level();
    shuffle_board();
    return timings;
}
