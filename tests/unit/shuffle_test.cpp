// The shuffle: solvable boards, a fixed seed fixes every board, and the exact draws it makes.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "model/game_state.h"
#include "model/shuffle.h"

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

// The board a run of rand() values must give: 12 exchanges of two different tiles, each cell
// drawn as a fresh value modulo the number of tiles. Also says how many values it took.
Board board_from_draws(int cells, const std::vector<int> &draws, size_t *used) {
    const int tiles = cells - 1;
    Board board{};
    for (int k = 1; k < cells; ++k) {
        board[k] = k;
    }
    size_t next = 0;
    for (int exchange = 0; exchange < 12; ++exchange) {
        const int a = draws.at(next++) % tiles + 1;
        int b = a;
        while (b == a) {
            b = draws.at(next++) % tiles + 1;
        }
        std::swap(board[a], board[b]);
    }
    *used = next;
    return board;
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

// Replays the draws from the same seed: the board must be exactly the one that 12 exchanges of
// those values give, and the shuffle must take exactly the values those exchanges need, no more.
TEST_F(Shuffle, TwelveExchangesFromFreshDrawsAtEveryLevel) {
    const int cells_of_level[] = {0, 9, 16, 25};
    int boards_with_a_redraw = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        for (int level = 1; level <= 3; ++level) {
            std::srand(seed);
            std::vector<int> draws(200);
            for (int &draw : draws) {
                draw = std::rand();
            }
            size_t used = 0;
            const Board expected = board_from_draws(cells_of_level[level], draws, &used);

            std::srand(seed);
            const Board board = shuffled(level);
            const int after = std::rand();
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", level " << level);
            ASSERT_EQ(board, expected);
            ASSERT_EQ(after, draws[used]) << "the shuffle took other than " << used << " values";
            boards_with_a_redraw += used > 24;
        }
    }
    EXPECT_GT(boards_with_a_redraw, 0) << "no seed drew the same cell twice in a row";
}

}  // namespace
