// The shuffle: solvable boards, a fixed seed fixes every board, twelve exchanges at every level.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "game/game_state.h"
#include "game/shuffle.h"

namespace {

using Board = std::array<int, BOARD_SLOTS>;

Board shuffled(int level) {
    game.level = level;
    setup_level();
    shuffle_board();
    Board board{};
    for (int k = 1; k <= game.cell_count; ++k) {
        board[k] = game.board[k];
    }
    return board;
}

// The fewest exchanges of two tiles that put the board in order: the number of tiles less the
// number of cycles the arrangement makes.
int exchanges_from_order(const Board &board, int tiles) {
    std::vector<bool> seen(tiles + 1, false);
    int cycles = 0;
    for (int k = 1; k <= tiles; ++k) {
        if (!seen[k]) {
            ++cycles;
            for (int j = k; !seen[j]; j = board[j]) {
                seen[j] = true;
            }
        }
    }
    return tiles - cycles;
}

bool is_even_arrangement(const Board &board, int tiles) {
    int inversions = 0;
    for (int i = 1; i <= tiles; ++i) {
        for (int j = i + 1; j <= tiles; ++j) {
            inversions += board[i] > board[j];
        }
    }
    return inversions % 2 == 0;
}

class Shuffle : public ::testing::Test {
  protected:
    void SetUp() override { game = GameState{}; }
};

TEST_F(Shuffle, SameSeedAndLevelsGiveTheSameBoards) {
    const int levels[] = {1, 3, 2, 2, 1, 3};
    std::vector<Board> first, second;
    std::srand(2024);
    for (int level : levels) {
        first.push_back(shuffled(level));
    }
    std::srand(2024);
    for (int level : levels) {
        second.push_back(shuffled(level));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first[4], first[0]) << "boards of one run differ from game to game";
}

TEST_F(Shuffle, EveryBoardIsASolvableArrangementWithTheEmptyCellLast) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::srand(seed);
        for (int level = 1; level <= 3; ++level) {
            const Board board = shuffled(level);
            const int cells = game.cell_count;
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", level " << level);
            ASSERT_EQ(board[cells], 0);
            std::vector<int> seen(cells, 0);
            for (int k = 1; k < cells; ++k) {
                ASSERT_GE(board[k], 1);
                ASSERT_LT(board[k], cells);
                ++seen[board[k]];
            }
            for (int n = 1; n < cells; ++n) {
                ASSERT_EQ(seen[n], 1) << "tile " << n;
            }
            ASSERT_TRUE(is_even_arrangement(board, cells - 1));
        }
    }
}

// Twelve exchanges at every level: no board lies further than twelve exchanges from order, and
// the larger boards, which could lie further, reach twelve but never more, so they come out less
// mixed than their size allows.
TEST_F(Shuffle, TwelveExchangesMixEveryLevel) {
    for (int level = 1; level <= 3; ++level) {
        int furthest = 0;
        for (unsigned seed = 1; seed <= 300; ++seed) {
            std::srand(seed);
            const Board board = shuffled(level);
            furthest = std::max(furthest, exchanges_from_order(board, game.cell_count - 1));
        }
        SCOPED_TRACE(testing::Message() << "level " << level);
        // An even arrangement of eight tiles is never more than six exchanges from order.
        EXPECT_EQ(furthest, level == 1 ? 6 : 12);
    }
}

}  // namespace
