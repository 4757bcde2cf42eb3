// The tests' solver: places the tiles a few at a time by breadth-first search.
#include "solver.h"

#include <algorithm>
#include <deque>
#include <utility>

// Copies the board so moves can be replayed on it. clicks collects cell numbers counted from 1.
// locked marks cells whose tiles are already home; no later search may move the empty cell into
// them.
std::vector<int> solve(const int *board_from_cell_1, int n) {
    const int cells = n * n;
    std::vector<int> board(board_from_cell_1, board_from_cell_1 + cells);  // index = cell - 1
    std::vector<bool> locked(cells, false);
    std::vector<int> clicks;

    // Finds the fewest moves of the empty cell that bring each tile of the group to its home, tile
    // t at index t - 1. It applies them to board, appends them to clicks and locks the homes; it
    // returns false when no state reaches that goal.
    auto place = [&](std::vector<int> tiles) {
        const int k = static_cast<int>(tiles.size());
        // Packs the k + 1 cell indices into one number in base cells, with at[0] as the lowest
        // digit, which decode reads back first: with cells 9, at {2, 5} packs as 5 * 9 + 2 = 47.
        auto encode = [&](const std::vector<int> &at) {
            int code = 0;
            for (int i = k; i >= 0; --i) {
                code = code * cells + at[i];
            }
            return code;
        };
        auto decode = [&](int code) {
            std::vector<int> at(k + 1);
            for (int i = 0; i <= k; ++i) {
                at[i] = code % cells;
                code /= cells;
            }
            return at;
        };
        std::vector<int> start(k + 1);  // [0]: the empty cell, then each tile's cell
        for (int c = 0; c < cells; ++c) {
            if (board[c] == 0)
                start[0] = c;
            for (int i = 0; i < k; ++i) {
                if (board[c] == tiles[i])
                    start[i + 1] = c;
            }
        }
        // One slot per possible packing, cells to the power k + 1: 16^3 = 4096 for a pair on a 4
        // by 4 board, 25^4 = 390625 for the final corner of a 5 by 5.
        int states = 1;
        for (int i = 0; i <= k; ++i)
            states *= cells;
        std::vector<int> came_from(states, -1);
        std::deque<int> queue{encode(start)};
        // The start is its own predecessor, so the walk back from the goal stops there; -1
        // anywhere else means not reached yet.
        came_from[queue.front()] = queue.front();
        int goal = -1;
        while (!queue.empty() && goal < 0) {
            const int code = queue.front();
            queue.pop_front();
            const std::vector<int> at = decode(code);
            bool home = true;
            for (int i = 0; i < k; ++i)
                home = home && at[i + 1] == tiles[i] - 1;
            if (home) {
                goal = code;
                break;
            }
            const int e = at[0];
            const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto &d : steps) {
                const int column = e % n + d[0], row = e / n + d[1];
                if (column < 0 || column >= n || row < 0 || row >= n)
                    continue;
                const int q = row * n + column;
                if (locked[q])
                    continue;
                // Sliding swaps the empty cell with q: a group tile on q moves to e. Tiles outside
                // the group are not tracked in the state; they only shift on the replayed board.
                std::vector<int> next = at;
                next[0] = q;
                for (int i = 1; i <= k; ++i) {
                    if (next[i] == q)
                        next[i] = e;
                }
                const int next_code = encode(next);
                if (came_from[next_code] < 0) {
                    came_from[next_code] = code;
                    queue.push_back(next_code);
                }
            }
        }
        if (goal < 0)
            return false;
        std::vector<int> path;
        // Each state on the way back records where the empty cell went. Reversed, these are the
        // cells clicked, each click moving the tile there into the empty cell.
        for (int code = goal; came_from[code] != code; code = came_from[code]) {
            path.push_back(decode(code)[0]);
        }
        // Replays the moves on board, so the next group's search starts from the real layout.
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            const int e =
                static_cast<int>(std::find(board.begin(), board.end(), 0) - board.begin());
            std::swap(board[e], board[*it]);
            clicks.push_back(*it + 1);
        }
        for (int tile : tiles)
            locked[tile - 1] = true;
        return true;
    };

    bool solvable = true;
    // For n = 3 the groups are tile 1, then 2 and 3 together, then 4 and 7 as a column, then 5, 6
    // and 8 in the corner. The && skips all later searches once one group fails.
    for (int row = 0; row < n - 2; ++row) {
        for (int column = 0; column < n - 2; ++column) {
            solvable = solvable && place({row * n + column + 1});
        }
        solvable = solvable && place({row * n + n - 1, row * n + n});
    }
    for (int column = 0; column < n - 2; ++column) {
        solvable = solvable && place({(n - 2) * n + column + 1, (n - 1) * n + column + 1});
    }
    solvable = solvable && place({(n - 2) * n + n - 1, (n - 2) * n + n, (n - 1) * n + n - 1});
    return solvable ? clicks : std::vector<int>{};
}
