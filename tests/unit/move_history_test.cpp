// Taking slides back and sliding them again, as rules on the board's numbers: what each undo and
// redo slides, and what a new move or a new game forgets.
#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/move_history.h"

namespace {

bool beside(int a, int b) {
    const int n = game.grid_size;
    const int rows = (a - 1) / n - (b - 1) / n, columns = (a - 1) % n - (b - 1) % n;
    return rows * rows + columns * columns == 1;
}

// The tile in cell k slides into the empty cell, as a slide on the canvas leaves the board.
void slide(int k) {
    const int e = empty_cell();
    ASSERT_TRUE(beside(k, e)) << "cell " << k << " is not beside the empty cell " << e;
    game.board[e] = game.board[k];
    game.board[k] = 0;
}

void new_game(int level) {
    game = GameState{};
    game.level = level;
    setup_level();
    std::iota(game.board + 1, game.board + game.cell_count, 1);
    game.board[game.cell_count] = 0;
}

// Plays a history: a number is a move of the tile in that cell, `u` an undo, `r` a redo, `N` a
// new game at the level in play and `L` a change to level 2. An undo or a redo with nothing to
// slide does nothing, as the game's key does.
void play(const std::string &history) {
    std::istringstream words(history);
    std::string word;
    while (words >> word) {
        if (word == "u") {
            if (const int k = undo_cell()) {
                slide(k);
                note_undone();
            }
        } else if (word == "r") {
            if (const int k = redo_cell()) {
                slide(k);
                note_redone();
            }
        } else if (word == "N" || word == "L") {
            new_game(word == "L" ? 2 : game.level);
        } else {
            const int k = std::stoi(word), e = empty_cell();
            slide(k);
            note_move(k, e);
        }
    }
}

std::vector<int> board() {
    return std::vector<int>(game.board + 1, game.board + 1 + game.cell_count);
}

// From the level-1 board in order (the empty cell bottom right). `count` is the moves that stand:
// undoing until nothing is left takes exactly that many slides and ends on the dealt board.
TEST(MoveHistory, UndoAndRedoSlideTheRightTilesAndNewPlayForgetsWhatItMust) {
    struct Case {
        const char *name;
        const char *history;
        std::vector<int> board;
        int undo_cell, redo_cell, count;
    };
    const std::vector<int> DEALT = {1, 2, 3, 4, 5, 6, 7, 8, 0};
    const std::vector<int> AFTER_8 = {1, 2, 3, 4, 5, 6, 7, 0, 8};
    const std::vector<int> AFTER_8_5 = {1, 2, 3, 4, 0, 6, 7, 5, 8};
    const Case cases[] = {
        {"nothing played", "", DEALT, 0, 0, 0},
        {"an undo at the dealt board does nothing", "u u", DEALT, 0, 0, 0},
        {"a redo with nothing taken back does nothing", "8 r", AFTER_8, 9, 0, 1},
        {"the last move taken back", "8 5 u", AFTER_8, 9, 5, 1},
        {"every move taken back, and one more undo", "8 5 u u u", DEALT, 0, 8, 0},
        {"taken back to the deal and slid again to the end", "8 5 u u r r", AFTER_8_5, 8, 0, 2},
        {"a redo after the last one does nothing", "8 5 u r r", AFTER_8_5, 8, 0, 2},
        {"undo, redo, undo", "8 5 u r u", AFTER_8, 9, 5, 1},
        {"a new move forgets what could be slid again",
         "8 5 u 7 r",
         {1, 2, 3, 4, 5, 6, 0, 7, 8},
         8,
         0,
         2},
        {"a new move after undoing to the deal",
         "8 5 u u 6 r",
         {1, 2, 3, 4, 5, 0, 7, 8, 6},
         9,
         0,
         1},
        {"a tile moved back by hand is a move, not an undo", "8 9", DEALT, 8, 0, 2},
        {"a hand move back, then undone", "8 9 u", AFTER_8, 9, 9, 1},
        {"a new game forgets every slide", "8 5 u N", DEALT, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        new_game(1);
        forget_moves();
        play(c.history);
        EXPECT_EQ(board(), c.board);
        EXPECT_EQ(undo_cell(), c.undo_cell);
        EXPECT_EQ(redo_cell(), c.redo_cell);
        int undos = 0;
        while (undo_cell() != 0 && undos <= c.count) {
            play("u");
            ++undos;
        }
        EXPECT_EQ(undos, c.count);
        EXPECT_EQ(board(), DEALT) << "undo goes back to the deal";
    }
}

TEST(MoveHistory, ALevelChangeForgetsEverySlide) {
    new_game(1);
    play("8 5 u");
    play("L");
    EXPECT_EQ(undo_cell(), 0);
    EXPECT_EQ(redo_cell(), 0);
    // The first slides at the new level are its own.
    play("15 u");
    EXPECT_EQ(undo_cell(), 0);
    EXPECT_EQ(redo_cell(), 15);
}

}  // namespace
