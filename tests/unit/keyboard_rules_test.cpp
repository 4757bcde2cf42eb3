// The keyboard's rules of play that draw nothing: which tile an arrow slides, and the hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <queue>
#include <vector>

#include "game/game_state.h"
#include "game/hint.h"
#include "game/key_presses.h"
#include "game/shuffle.h"

namespace {

class KeyboardRules : public ::testing::Test {
  protected:
    void SetUp() override { game = GameState{}; }
    void start_level(int level) {
        game = GameState{};
        game.level = level;
        setup_level();
    }
    // Puts the empty cell at (row, column), the tiles in order around it.
    void empty_at(int row, int column) {
        const int n = game.grid_size;
        int tile = 1;
        for (int k = 1; k <= game.cell_count; ++k) {
            game.board[k] = k == row * n + column + 1 ? 0 : tile++;
        }
    }
    // Slides the tile in cell k into the empty cell beside it, as a move does on the board.
    static void slide(int k) {
        for (int e = 1; e <= game.cell_count; ++e) {
            if (game.board[e] == 0) {
                std::swap(game.board[e], game.board[k]);
                return;
            }
        }
    }
    static bool in_order() {
        for (int k = 1; k < game.cell_count; ++k) {
            if (game.board[k] != k)
                return false;
        }
        return game.board[game.cell_count] == 0;
    }
};

// At every corner, edge and middle of each grid: the tile an arrow slides is the one on the
// side it points away from, or none beyond the edge.
TEST_F(KeyboardRules, AnArrowSlidesTheTileOnTheSideItPointsAwayFrom) {
    for (int level = 1; level <= 3; ++level) {
        start_level(level);
        const int n = game.grid_size;
        for (int row = 0; row < n; ++row) {
            for (int column = 0; column < n; ++column) {
                empty_at(row, column);
                const int e = row * n + column + 1;
                SCOPED_TRACE("level " + std::to_string(level) + ", empty cell " +
                             std::to_string(e));
                EXPECT_EQ(cell_for_arrow(GameKey::right), column > 0 ? e - 1 : 0);
                EXPECT_EQ(cell_for_arrow(GameKey::left), column < n - 1 ? e + 1 : 0);
                EXPECT_EQ(cell_for_arrow(GameKey::down), row > 0 ? e - n : 0);
                EXPECT_EQ(cell_for_arrow(GameKey::up), row < n - 1 ? e + n : 0);
                EXPECT_EQ(cell_for_arrow(GameKey::hint), 0) << "not an arrow";
            }
        }
    }
}

// The number of moves of a shortest solution, by breadth-first search over whole boards.
int shortest_length(const int32_t *board, int n) {
    std::vector<int> start(board + 1, board + 1 + n * n), goal(n * n);
    for (int i = 0; i + 1 < n * n; ++i)
        goal[i] = i + 1;
    goal.back() = 0;
    std::map<std::vector<int>, int> moves{{start, 0}};
    std::queue<std::vector<int>> queue;
    queue.push(start);
    while (!queue.empty()) {
        const std::vector<int> b = queue.front();
        queue.pop();
        if (b == goal)
            return moves[b];
        const int e = static_cast<int>(std::find(b.begin(), b.end(), 0) - b.begin());
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto &d : steps) {
            const int row = e / n + d[1], column = e % n + d[0];
            if (row < 0 || row >= n || column < 0 || column >= n)
                continue;
            std::vector<int> next = b;
            std::swap(next[e], next[row * n + column]);
            if (moves.emplace(next, moves[b] + 1).second)
                queue.push(next);
        }
    }
    return -1;
}

// H alone, from dealt boards of every level: each hint slides a tile beside the empty cell, and
// they lead to the solved board; at level 1 by a shortest way.
TEST_F(KeyboardRules, HintsAloneSolveTwentyDealtBoardsOfEachLevel) {
    for (int level = 1; level <= 3; ++level) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
            start_level(level);
            std::srand(seed);
            shuffle_board();
            // Some play first, so the empty cell is not always at home.
            for (int i = 0; i < 7; ++i) {
                const GameKey arrows[] = {GameKey::up, GameKey::left};
                const int k = cell_for_arrow(arrows[(seed + i) % 2]);
                if (k != 0)
                    slide(k);
            }
            const int shortest = level == 1 ? shortest_length(game.board, 3) : -1;
            int hints = 0;
            while (!in_order() && hints < 2000) {
                const int k = hint_cell();
                ASSERT_GE(k, 1);
                ASSERT_TRUE(cell_for_arrow(GameKey::left) == k ||
                            cell_for_arrow(GameKey::right) == k ||
                            cell_for_arrow(GameKey::up) == k || cell_for_arrow(GameKey::down) == k)
                    << "cell " << k << " is not beside the empty cell";
                slide(k);
                ++hints;
            }
            EXPECT_TRUE(in_order());
            EXPECT_EQ(hint_cell(), 0) << "nothing to hint on a board in order";
            if (level == 1) {
                EXPECT_EQ(hints, shortest);
            }
        }
    }
}

// The plan does not change under a player who follows it, by hints or by hand; one who leaves
// it gets a new plan from where they stand.
TEST_F(KeyboardRules, TheHintKeepsItsPlanWhileThePlayerFollowsIt) {
    start_level(3);
    std::srand(5);
    shuffle_board();
    const std::vector<int> plan = solution_moves(game.board, game.grid_size);
    ASSERT_GT(plan.size(), 6u);
    EXPECT_EQ(hint_cell(), plan[0]);
    slide(plan[0]);
    slide(plan[1]);  // by hand
    slide(plan[2]);
    EXPECT_EQ(hint_cell(), plan[3]);
    slide(plan[3]);
    // A step aside: the hint now leads from here.
    const int aside = cell_for_arrow(GameKey::up) != plan[4] && cell_for_arrow(GameKey::up) != 0
                          ? cell_for_arrow(GameKey::up)
                          : cell_for_arrow(GameKey::down);
    slide(aside);
    EXPECT_EQ(hint_cell(), solution_moves(game.board, game.grid_size).front());
}

}  // namespace
