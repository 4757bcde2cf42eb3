// The hint's solutions: the shortest by iterative deepening on the small grid, row by row above it.
#include "game/hint.h"

#include <cstdlib>
#include <utility>

#include "game/game_state.h"

namespace {

// Boards here are indexed from 0: cell k of the game is index k - 1, and tile t is at home at
// index t - 1.
using Cells = std::vector<int>;

int empty_index(const Cells &board) {
    for (size_t i = 0; i < board.size(); ++i) {
        if (board[i] == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool in_order(const Cells &board) {
    for (size_t i = 0; i + 1 < board.size(); ++i) {
        if (board[i] != static_cast<int>(i) + 1) {
            return false;
        }
    }
    return board.back() == 0;
}

// The cells beside `index` on an n x n grid, in a fixed order.
int neighbours(int index, int n, int *out) {
    const int row = index / n, column = index % n;
    int count = 0;
    if (row > 0)
        out[count++] = index - n;
    if (row < n - 1)
        out[count++] = index + n;
    if (column > 0)
        out[count++] = index - 1;
    if (column < n - 1)
        out[count++] = index + 1;
    return count;
}

// The shortest solution, by iterative deepening on the tiles' distances from home: every move
// brings one tile one step nearer or further, so that sum never overstates what is left.
class ShortestSearch {
  public:
    ShortestSearch(const Cells &board, int n) : board_(board), n_(n) {}

    Cells solve() {
        int empty = empty_index(board_);
        int bound = distance();
        while (true) {
            int next_bound = -1;
            if (deepen(empty, 0, bound, -1, &next_bound)) {
                return path_;
            }
            if (next_bound < 0) {
                return {};
            }
            bound = next_bound;
        }
    }

  private:
    int tile_distance(int tile, int index) const {
        const int home = tile - 1;
        return std::abs(home / n_ - index / n_) + std::abs(home % n_ - index % n_);
    }
    int distance() const {
        int sum = 0;
        for (int i = 0; i < n_ * n_; ++i) {
            if (board_[i] != 0) {
                sum += tile_distance(board_[i], i);
            }
        }
        return sum;
    }

    bool deepen(int empty, int moves, int bound, int came_from, int *next_bound) {
        const int estimate = moves + distance();
        if (estimate > bound) {
            if (*next_bound < 0 || estimate < *next_bound) {
                *next_bound = estimate;
            }
            return false;
        }
        if (in_order(board_)) {
            return true;
        }
        int beside[4];
        const int count = neighbours(empty, n_, beside);
        for (int j = 0; j < count; ++j) {
            const int cell = beside[j];
            if (cell == came_from) {
                continue;
            }
            std::swap(board_[empty], board_[cell]);
            path_.push_back(cell);
            if (deepen(cell, moves + 1, bound, empty, next_bound)) {
                return true;
            }
            path_.pop_back();
            std::swap(board_[empty], board_[cell]);
        }
        return false;
    }

    Cells board_;
    int n_;
    Cells path_;
};

// Row by row: the top rows a tile at a time, the last two of each row together; then the last two
// rows a column at a time, both tiles of the column together; then the last corner. Each group is
// brought home by a breadth-first search over where the empty cell and the group's tiles stand,
// the tiles already home never moving again.
class RowByRow {
  public:
    RowByRow(const Cells &board, int n) : board_(board), n_(n), home_(n * n, false) {}

    Cells solve() {
        const int n = n_;
        bool placed = true;
        for (int row = 0; row < n - 2 && placed; ++row) {
            for (int column = 0; column < n - 2 && placed; ++column) {
                placed = place({row * n + column + 1});
            }
            placed = placed && place({row * n + n - 1, row * n + n});
        }
        for (int column = 0; column < n - 2 && placed; ++column) {
            placed = place({(n - 2) * n + column + 1, (n - 1) * n + column + 1});
        }
        placed = placed && place({(n - 2) * n + n - 1, (n - 2) * n + n, (n - 1) * n + n - 1});
        return placed ? moves_ : Cells{};
    }

  private:
    // A state: the empty cell's index, then each tile's, as digits in base n * n.
    int pack(const Cells &where) const {
        int code = 0;
        for (auto it = where.rbegin(); it != where.rend(); ++it) {
            code = code * n_ * n_ + *it;
        }
        return code;
    }
    Cells unpack(int code, size_t count) const {
        Cells where(count);
        for (int &index : where) {
            index = code % (n_ * n_);
            code /= n_ * n_;
        }
        return where;
    }

    bool place(const Cells &tiles) {
        const int cells = n_ * n_;
        Cells start{empty_index(board_)};
        for (int tile : tiles) {
            for (int i = 0; i < cells; ++i) {
                if (board_[i] == tile) {
                    start.push_back(i);
                }
            }
        }
        int states = 1;
        for (size_t i = 0; i < start.size(); ++i) {
            states *= cells;
        }
        // For each state reached, the state it was reached from.
        std::vector<int> reached_from(states, -1);
        std::vector<int> queue{pack(start)};
        reached_from[queue[0]] = queue[0];
        int goal = -1;
        for (size_t next = 0; next < queue.size() && goal < 0; ++next) {
            const Cells where = unpack(queue[next], start.size());
            bool home = true;
            for (size_t t = 0; t < tiles.size(); ++t) {
                home = home && where[t + 1] == tiles[t] - 1;
            }
            if (home) {
                goal = queue[next];
                break;
            }
            int beside[4];
            const int count = neighbours(where[0], n_, beside);
            for (int j = 0; j < count; ++j) {
                if (home_[beside[j]]) {
                    continue;
                }
                Cells after = where;
                for (size_t t = 1; t < after.size(); ++t) {
                    if (after[t] == beside[j]) {
                        after[t] = where[0];
                    }
                }
                after[0] = beside[j];
                const int code = pack(after);
                if (reached_from[code] < 0) {
                    reached_from[code] = queue[next];
                    queue.push_back(code);
                }
            }
        }
        if (goal < 0) {
            return false;
        }
        Cells empties;
        for (int code = goal; reached_from[code] != code; code = reached_from[code]) {
            empties.push_back(code % cells);
        }
        for (auto it = empties.rbegin(); it != empties.rend(); ++it) {
            std::swap(board_[empty_index(board_)], board_[*it]);
            moves_.push_back(*it);
        }
        for (int tile : tiles) {
            home_[tile - 1] = true;
        }
        return true;
    }

    Cells board_;
    int n_;
    std::vector<bool> home_;
    Cells moves_;
};

// The plan the last hint came from, from the board it was made for.
struct Plan {
    Cells start;
    std::vector<int> moves;  // game cells
};
Plan plan;

}  // namespace

std::vector<int> solution_moves(const int32_t *board, int grid) {
    const Cells cells(board + 1, board + 1 + grid * grid);
    if (in_order(cells)) {
        return {};
    }
    Cells moves = grid <= 3 ? ShortestSearch(cells, grid).solve() : RowByRow(cells, grid).solve();
    for (int &move : moves) {
        ++move;
    }
    return moves;
}

int hint_cell() {
    const int cells = game.cell_count;
    const Cells now(game.board + 1, game.board + 1 + cells);
    if (in_order(now)) {
        return 0;
    }
    // Where the player stands on the plan, if they have followed it.
    if (plan.start.size() == now.size()) {
        Cells board = plan.start;
        for (const int move : plan.moves) {
            if (board == now) {
                return move;
            }
            std::swap(board[empty_index(board)], board[move - 1]);
        }
    }
    plan = Plan{now, solution_moves(game.board, game.grid_size)};
    return plan.moves.empty() ? 0 : plan.moves.front();
}
