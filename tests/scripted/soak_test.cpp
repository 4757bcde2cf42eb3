// Long play: whole games of random clicks, holds and button presses, some of them played through
// to the solved board, with the board, the canvas and the counters checked against a model of
// the game at every pass.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "design_places.h"
#include "game/hint.h"
#include "game/pointer.h"
#include "game_fixture.h"
#include "screen/resources.h"

namespace {

// How much each run may do. Passes are cheap; sweeps, slides and the info screen are hundreds of
// real frames each, so they are rationed to keep the run inside CI's time.
struct Budget {
    long passes;
    int new_games;  // new-game clicks and level changes
    int info_screens;
    int moves;     // random ones
    int finishes;  // games played through to the solved board
};

// The part of the canvas that holds the board at every level, probe points included.
constexpr int BOARD_LEFT = 150, BOARD_TOP = 29, BOARD_SIZE = 314;
constexpr int NEW_GAME_BUTTON = 0, INFO_BUTTON = 1, EXIT_BUTTON = 2;

// Where a tile's move would look for the empty colour in cell k: 10 pixels inside its right edge,
// as the tile to its right probes it.
int probe_x(int level, int k) {
    const design::Tiles &tiles = design::TILES[level];
    return tiles.cell_x(k) + tiles.pitch() - 10;
}
int probe_y(int level, int k) {
    const design::Tiles &tiles = design::TILES[level];
    return tiles.cell_y(k) + tiles.size / 2;
}

// What the pointer at (x, y) is on at a level: a button, a cell counted from its second pixel to
// its last, or nothing (0).
int target_at(int level, int x, int y) {
    for (int l = 1; l <= 3; ++l) {
        if (design::holds(design::level_box(l), x, y)) {
            return TARGET_LEVEL_1 + l - 1;
        }
    }
    for (int button = NEW_GAME_BUTTON; button <= EXIT_BUTTON; ++button) {
        if (design::holds(design::menu_box(button), x, y)) {
            return TARGET_NEW_GAME + button;
        }
    }
    const design::Tiles &tiles = design::TILES[level];
    for (int k = 1; k <= tiles.grid * tiles.grid; ++k) {
        const int left = tiles.cell_x(k), top = tiles.cell_y(k);
        if (left < x && x < left + tiles.size && top < y && y < top + tiles.size) {
            return k;
        }
    }
    return 0;
}

// A player who never tires: plays the game through the scripted mouse, one burst of input at a
// time, and checks at each pass what the game holds against what its own moves should have done.
class Player {
  public:
    Player(unsigned seed, Budget budget) : random_(seed), budget_(budget) {}

    // Called on every read of the mouse. Reads of the pass's own poll come with hover cleared;
    // the waits for release read with hover still on what was clicked.
    void on_mouse_read() {
        if (game.hover == 0 && !done()) {
            check_pass();
        }
        if (!done() && scripted::script_steps_left() < 2) {
            add_input();
        }
    }

    long passes() const { return passes_; }
    int failures() const { return failures_; }
    int solved_games() const { return solved_games_; }
    std::string tally() const {
        std::ostringstream out;
        out << passes_ << " passes, " << games_ << " games, " << moves_made_ << " moves, "
            << info_screens_ << " info screens, " << solved_games_ << " solved";
        return out.str();
    }

  private:
    bool done() const { return passes_ >= budget_.passes || failures_ >= 5; }

    void fail(const std::string &what) {
        ++failures_;
        ADD_FAILURE() << "pass " << passes_ << " of game " << games_ << ": " << what;
    }

    int empty_cell() const { return design::TILES[level_].empty_cell(board_); }

    bool neighbours(int a, int b) const {
        const int n = game.grid_size;
        const int row_a = (a - 1) / n, column_a = (a - 1) % n;
        const int row_b = (b - 1) / n, column_b = (b - 1) % n;
        return std::abs(row_a - row_b) + std::abs(column_a - column_b) == 1;
    }

    // What the game holds now must be what the passes so far should have left.
    void check_pass() {
        ++passes_;
        // The snapshot this pass acts on, and whether a button was down in the one before.
        const int x = game.pointer_x, y = game.pointer_y, buttons = game.pointer_buttons;
        const bool held_before = held_;
        held_ = buttons != 0;
        if (new_game_due_) {
            // A fresh deal: take its board as the model's, after checking it is one.
            new_game_due_ = false;
            first_pass_ = true;
            ++games_;
            if (game.level != level_) {
                fail("level " + std::to_string(game.level) + ", expected " +
                     std::to_string(level_));
            }
            for (int k = 1; k <= game.cell_count; ++k) {
                board_[k] = game.board[k];
            }
            moves_ = 0;
            solved_ = false;
            plan_.clear();
            awaiting_planned_click_ = false;
            finishing_ = budget_.finishes > 0 && pick(0, 2) == 0;
            budget_.finishes -= finishing_;
        }
        if (game.level < 1 || game.level > 3) {
            fail("level " + std::to_string(game.level));
            return;
        }

        std::vector<int> seen(game.cell_count, 0);
        for (int k = 1; k <= game.cell_count; ++k) {
            const int tile = game.board[k];
            if (tile < 0 || tile >= game.cell_count || seen[tile]++) {
                fail("board holds " + std::to_string(tile) + " in cell " + std::to_string(k));
                return;
            }
            if (tile != board_[k]) {
                fail("cell " + std::to_string(k) + " holds " + std::to_string(tile) +
                     ", the moves made leave " + std::to_string(board_[k]) + " there");
                return;
            }
        }
        if (game.move_count != moves_) {
            fail("move_count " + std::to_string(game.move_count) + " after " +
                 std::to_string(moves_) + " moves");
        }
        // The counters are brought up to date by the first pass of a game, not by the deal.
        if (!first_pass_) {
            int in_place = 0;
            for (int k = 1; k < game.cell_count; ++k) {
                in_place += game.board[k] == k;
            }
            if (game.tiles_in_place != in_place) {
                fail("tiles_in_place " + std::to_string(game.tiles_in_place) + ", board has " +
                     std::to_string(in_place));
            }
            if ((game.solved == 1) != solved_) {
                fail(solved_ ? "the solved board is not marked solved" : "marked solved early");
            }
        }
        if (!canvas_shows_the_empty_cell()) {
            return;
        }
        if (first_pass_) {
            // A board dealt in order is completed by the first pass of its game.
            bool in_order = true;
            for (int k = 1; k < game.cell_count; ++k) {
                in_order = in_order && board_[k] == k;
            }
            solved_ = in_order;
            solved_games_ += in_order;
        }
        first_pass_ = false;
        predict_pass(x, y, buttons, held_before);
    }

    // Exactly the model's empty cell shows the empty colour where a move's probe would look, and
    // once the board is solved none does: the last tile covers it. The board's part of the canvas
    // is locked once for all the probes of the pass.
    bool canvas_shows_the_empty_cell() {
        al_lock_bitmap_region(canvas, BOARD_LEFT, BOARD_TOP, BOARD_SIZE, BOARD_SIZE,
                              ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
        int wrong = 0;
        bool shows_empty = false;
        for (int k = 1; k <= game.cell_count && !wrong; ++k) {
            shows_empty = is_empty_colour(pixel_of(canvas, probe_x(level_, k), probe_y(level_, k)));
            wrong = shows_empty != (board_[k] == 0 && !solved_) ? k : 0;
        }
        al_unlock_bitmap(canvas);
        if (wrong) {
            fail("cell " + std::to_string(wrong) + (shows_empty ? " shows" : " does not show") +
                 " the empty colour; its tile is " + std::to_string(board_[wrong]));
            save_for_inspection(canvas, "soak");
        }
        return !wrong;
    }

    // What the pass about to run will do with the snapshot it just took.
    void predict_pass(int x, int y, int buttons, bool held_before) {
        // A click is the primary button alone, pressed since the snapshot before: a button held
        // since the pass before does not act again.
        if (buttons != 1 || held_before) {
            return;
        }
        const int target = target_at(level_, x, y);
        if (target >= TARGET_LEVEL_1 && target <= TARGET_LEVEL_3 && target - 30 != level_) {
            level_ = target - 30;
            new_game_due_ = true;
        } else if (target == TARGET_NEW_GAME) {
            new_game_due_ = true;
        } else if (target >= 1 && target <= game.cell_count && !solved_) {
            awaiting_planned_click_ = false;
            const bool planned = !plan_.empty() && plan_.front() == target;
            const int empty = empty_cell();
            // A burst queued before the plan can move a tile it did not expect: plan again.
            if (!neighbours(target, empty) && planned) {
                plan_.clear();
            }
            if (neighbours(target, empty)) {
                if (planned) {
                    plan_.pop_front();
                } else {
                    plan_.clear();
                }
                board_[empty] = board_[target];
                board_[target] = 0;
                ++moves_;
                ++moves_made_;
                solved_ = true;
                for (int k = 1; k < game.cell_count; ++k) {
                    solved_ = solved_ && board_[k] == k;
                }
                solved_games_ += solved_;
            }
        }
    }

    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

    int random_cell_but(bool (Player::*refuse)(int) const) {
        for (;;) {
            const int k = pick(1, game.cell_count);
            if (!(this->*refuse)(k)) {
                return k;
            }
        }
    }
    bool moves_a_tile(int k) const { return neighbours(k, empty_cell()); }
    bool never(int) const { return false; }

    void press(int x, int y, int buttons, int held, int after) {
        scripted::mouse(x, y, buttons, held);
        scripted::mouse(x, y, 0, after);
    }
    // A primary press anywhere in a button's box.
    void press_inside(const design::Place &box, int held, int after) {
        press(pick(box.x, box.x + box.w - 1), pick(box.y, box.y + box.h - 1), 1, held, after);
    }

    // A burst for a game being played through: the next click of a solution of the model's
    // board, once the one before has been acted on; meanwhile, and now and then, the pointer
    // wanders, clicks with the secondary button or opens the info screen, none of which moves a
    // tile.
    void add_finishing_input() {
        const int roll = pick(0, 999);
        if (roll < 600 && !awaiting_planned_click_) {
            if (plan_.empty()) {
                const std::vector<int> solution = solution_moves(board_, game.grid_size);
                plan_.assign(solution.begin(), solution.end());
                if (plan_.empty()) {
                    fail("the model's board cannot be put in order");
                    return;
                }
            }
            const int k = plan_.front();
            press(cell_centre_x(k) + pick(-20, 20), cell_centre_y(k) + pick(-20, 20), 1, pick(1, 3),
                  pick(1, 3));
            awaiting_planned_click_ = true;
        } else if (roll < 620 && budget_.info_screens > 0) {
            --budget_.info_screens;
            ++info_screens_;
            press_inside(design::menu_box(INFO_BUTTON), pick(1, 60), pick(1, 3));
        } else if (roll < 700) {
            const int k = pick(1, game.cell_count);
            press(cell_centre_x(k), cell_centre_y(k), pick(2, 3), pick(1, 20), pick(1, 3));
        } else {
            wander(0);
        }
    }

    void wander(int buttons) {
        int x, y;
        do {
            x = pick(0, 479);
            y = pick(0, 359);
        } while (design::holds(design::menu_box(EXIT_BUTTON), x, y));
        scripted::mouse(x, y, buttons, pick(1, 8));
    }

    // One burst of input. Most are moves of the pointer and clicks that start nothing costly, so
    // that passes dominate; the costly ones stop when their ration is spent.
    void add_input() {
        if (finishing_ && !solved_) {
            add_finishing_input();
            return;
        }
        const int roll = pick(0, 999);
        if (roll < 15 && budget_.new_games > 0) {
            --budget_.new_games;
            if (pick(0, 1) == 0) {
                press_inside(design::menu_box(NEW_GAME_BUTTON), pick(1, 30), pick(1, 3));
            } else {
                press_inside(design::level_box(pick(1, 3)), pick(1, 30), 1);
            }
        } else if (roll < 25 && budget_.info_screens > 0) {
            --budget_.info_screens;
            ++info_screens_;
            press_inside(design::menu_box(INFO_BUTTON), pick(1, 60), pick(1, 3));
        } else if (roll < 120) {
            // A primary click on a cell, held for a while or not: a move only while moves last.
            const bool may_move = budget_.moves > 0 && !solved_;
            const int k =
                may_move ? random_cell_but(&Player::never) : random_cell_but(&Player::moves_a_tile);
            budget_.moves -= moves_a_tile(k) && may_move;
            const int held = pick(0, 3) == 0 ? pick(2, 200) : pick(1, 2);
            press(cell_centre_x(k) + pick(-20, 20), cell_centre_y(k) + pick(-20, 20), 1, held,
                  pick(1, 3));
        } else if (roll < 220) {
            // The secondary button, or both: no click, wherever it is.
            const int k = pick(1, game.cell_count);
            press(cell_centre_x(k), cell_centre_y(k), pick(2, 3), pick(1, 20), pick(1, 3));
        } else {
            // The pointer wanders, now and then with a button held on the way.
            wander(pick(0, 9) == 0 ? pick(2, 3) : 0);
        }
    }

    std::mt19937 random_;
    Budget budget_;
    int board_[BOARD_SLOTS] = {};
    int moves_ = 0;
    int level_ = 1;
    bool solved_ = false;
    bool new_game_due_ = true;
    bool first_pass_ = true;
    bool finishing_ = false;  // this game is played through to the solved board
    std::deque<int> plan_;    // the rest of a solution of the model's board
    bool awaiting_planned_click_ = false;
    bool held_ = false;  // a button was down in the last snapshot
    long passes_ = 0;
    int failures_ = 0;
    int games_ = 0;
    int moves_made_ = 0;
    int info_screens_ = 0;
    int solved_games_ = 0;
};

// Two seeds of 50,000 passes each: 100,000 passes in all, in two tests that CTest can run side
// by side.
constexpr long PASSES_PER_SEED = 50000;

class Soak : public WholeGameTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(Soak, RandomPlayKeepsBoardCanvasAndCountersInStep) {
    const unsigned seed = GetParam();
    SCOPED_TRACE("seed " + std::to_string(seed));
    scripted::set_seed(seed);
    Player player(seed, Budget{PASSES_PER_SEED, 12, 8, 150, 3});
    scripted::on_mouse_read([&] { player.on_mouse_read(); });
    // The first pass's input; the player adds the rest as the game reads it.
    scripted::mouse(300, 200, 0, 2);

    EXPECT_EQ(run_whole_game(), 0);

    std::printf("seed %u: %s\n", seed, player.tally().c_str());
    EXPECT_EQ(player.failures(), 0) << "seed " << seed << ": " << player.tally();
    EXPECT_GE(player.passes(), PASSES_PER_SEED) << "seed " << seed;
    EXPECT_GT(player.solved_games(), 0) << "the checks of the Solved state never ran";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Values(20131u, 9u));

}  // namespace
