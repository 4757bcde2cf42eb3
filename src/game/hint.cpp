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
// brings one tile one step nearer or further, so that sum never overstates what is left. The
// cells beside the empty one are tried in a fixed order, so of the shortest ways the first in that
// order is found; from any board along it, the rest of it is the first again.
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
// rows a column at a time, both tiles of the column together; then the last corner. The tiles
// already home never move again. Each group goes home by a shortest way: a breadth-first search
// outward from every state with the group home gives each state its distance from home, and the
// way steps from each state to the first cell beside the empty one (in the fixed order) that is a
// step nearer. So the way on depends on the board alone: a player who has followed a solution,
// by hints or by hand, is led on along the same one.
class RowByRow {
  public:
    RowByRow(const Cells &board, int n, bool first_move_only)
        : board_(board), n_(n), first_move_only_(first_move_only), home_(n * n, false) {}

    Cells solve() {
        for (const Cells &group : groups()) {
            if (!place(group)) {
                return {};
            }
            if (first_move_only_ && !moves_.empty()) {
                break;
            }
        }
        return moves_;
    }

  private:
    // A state: where the empty cell stands, then each of the group's tiles (at most three).
    struct State {
        int count;
        int at[4];
    };

    // A state as one number: its places as digits in base n * n.
    int pack(const State &state) const {
        int code = 0;
        for (int i = state.count - 1; i >= 0; --i) {
            code = code * n_ * n_ + state.at[i];
        }
        return code;
    }
    State unpack(int code, int count) const {
        State state{count, {}};
        for (int i = 0; i < count; ++i) {
            state.at[i] = code % (n_ * n_);
            code /= n_ * n_;
        }
        return state;
    }
    // The state after the tile in `cell`, beside the empty one, slides into it.
    static State slid(State state, int cell) {
        for (int i = 1; i < state.count; ++i) {
            if (state.at[i] == cell) {
                state.at[i] = state.at[0];
            }
        }
        state.at[0] = cell;
        return state;
    }

    // The tiles placed together, in turn.
    std::vector<Cells> groups() const {
        const int n = n_;
        std::vector<Cells> groups;
        for (int row = 0; row < n - 2; ++row) {
            for (int column = 0; column < n - 2; ++column) {
                groups.push_back({row * n + column + 1});
            }
            groups.push_back({row * n + n - 1, row * n + n});
        }
        for (int column = 0; column < n - 2; ++column) {
            groups.push_back({(n - 2) * n + column + 1, (n - 1) * n + column + 1});
        }
        groups.push_back({(n - 2) * n + n - 1, (n - 2) * n + n, (n - 1) * n + n - 1});
        return groups;
    }

    bool place(const Cells &tiles) {
        const int cells = n_ * n_, count = static_cast<int>(tiles.size()) + 1;
        State now{count, {empty_index(board_)}};
        bool home = true;
        for (int t = 1; t < count; ++t) {
            for (int i = 0; i < cells; ++i) {
                if (board_[i] == tiles[t - 1]) {
                    now.at[t] = i;
                }
            }
            home = home && now.at[t] == tiles[t - 1] - 1;
        }
        if (!home) {
            const std::vector<int> distance = distances_home(tiles);
            int code = pack(now);
            if (distance[code] < 0) {
                return false;
            }
            while (distance[code] > 0) {
                int beside[4];
                const int neighbour_count = neighbours(now.at[0], n_, beside);
                for (int j = 0; j < neighbour_count; ++j) {
                    const State after = slid(now, beside[j]);
                    if (!home_[beside[j]] && distance[pack(after)] == distance[code] - 1) {
                        std::swap(board_[now.at[0]], board_[beside[j]]);
                        moves_.push_back(beside[j]);
                        now = after;
                        code = pack(now);
                        break;
                    }
                }
            }
        }
        for (int tile : tiles) {
            home_[tile - 1] = true;
        }
        return true;
    }

    // Each state's distance from the group's home (-1 for a state never reached): slides are
    // undone by sliding back, so the search runs outward from every state with the group home.
    std::vector<int> distances_home(const Cells &tiles) const {
        const int cells = n_ * n_, count = static_cast<int>(tiles.size()) + 1;
        int states = 1;
        for (int i = 0; i < count; ++i) {
            states *= cells;
        }
        std::vector<int> distance(states, -1);
        std::vector<int> queue;
        State goal{count, {}};
        std::vector<bool> taken = home_;
        for (int t = 1; t < count; ++t) {
            goal.at[t] = tiles[t - 1] - 1;
            taken[goal.at[t]] = true;
        }
        for (int empty = 0; empty < cells; ++empty) {
            if (!taken[empty]) {
                goal.at[0] = empty;
                distance[pack(goal)] = 0;
                queue.push_back(pack(goal));
            }
        }
        for (size_t next = 0; next < queue.size(); ++next) {
            const State state = unpack(queue[next], count);
            int beside[4];
            const int neighbour_count = neighbours(state.at[0], n_, beside);
            for (int j = 0; j < neighbour_count; ++j) {
                const int code = pack(slid(state, beside[j]));
                if (!home_[beside[j]] && distance[code] < 0) {
                    distance[code] = distance[queue[next]] + 1;
                    queue.push_back(code);
                }
            }
        }
        return distance;
    }

    Cells board_;
    int n_;
    bool first_move_only_;
    std::vector<bool> home_;
    Cells moves_;
};

// A solution of the board, or only as much of it as gives its first move.
std::vector<int> solve(const int32_t *board, int grid, bool first_move_only) {
    const Cells cells(board + 1, board + 1 + grid * grid);
    if (in_order(cells)) {
        return {};
    }
    Cells moves = grid <= 3 ? ShortestSearch(cells, grid).solve()
                            : RowByRow(cells, grid, first_move_only).solve();
    for (int &move : moves) {
        ++move;
    }
    return moves;
}

}  // namespace

std::vector<int> solution_moves(const int32_t *board, int grid) {
    return solve(board, grid, false);
}

int hint_cell() {
    const std::vector<int> moves = solve(game.board, game.grid_size, true);
    return moves.empty() ? 0 : moves.front();
}
