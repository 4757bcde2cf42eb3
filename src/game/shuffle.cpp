// The shuffle: a fixed number of tile exchanges, so every board can be solved.
#include "game/shuffle.h"

#include <cstdlib>
#include <utility>

#include "game/game_state.h"

namespace {
constexpr int EXCHANGES = 12;
}

void shuffle_board() {
    const int n = game.cell_count;
    const int tiles = n - 1;
    for (int k = 1; k <= tiles; ++k) {
        game.board[k] = k;
    }
    game.board[n] = 0;

    // An even number of exchanges leaves an even arrangement, and with the empty cell at home an
    // even arrangement is exactly what sliding can put back in order. The last cell never takes
    // part, so the empty cell stays in its home corner.
    for (int i = 0; i < EXCHANGES; ++i) {
        const int a = std::rand() % tiles + 1;
        int b = std::rand() % tiles + 1;
        while (b == a) {
            b = std::rand() % tiles + 1;
        }
        std::swap(game.board[a], game.board[b]);
    }
}
