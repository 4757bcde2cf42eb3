// Slides taken back and slid again through the main loop: they slide as moves do, a game undone
// to its deal and redone ends as the same game played straight, and hints still solve after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/run_game.h"
#include "game/hint.h"
#include "game/shuffle.h"
#include "game_fixture.h"
#include "play_scripts.h"
#include "scenes/deal.h"
#include "screen/resources.h"

namespace {

constexpr int BACKGROUND_X = 140, BACKGROUND_Y = 200;

class UndoInPasses : public SceneTest {
  protected:
    // The board the shuffle deals under `seed`, dealt on the canvas; nothing played yet.
    void deal(int level, unsigned seed) {
        start_fresh_game(level, false);
        std::srand(seed);
        shuffle_board();
        deal_board();
        scripted::reset();
        scripted::set_escape_when_script_ends(false);
        // Frames reach the window at a screen's pace, as they do in play: the canvas is the same,
        // and a long game is drawn in a fraction of the time.
        scripted::pace_frames(1.0 / 60);
        keyboard_ = {};
    }
    // The keys pressed one after another, each once the one before has acted, and the passes
    // that act on them.
    void press(const std::vector<GameKey> &keys) {
        for (GameKey key : keys) {
            scripted::keys(BACKGROUND_X, BACKGROUND_Y, {key});
            for (int i = 0; i < 3; ++i) {
                ASSERT_EQ(run_pass(&keyboard_), PassEnd::next_pass);
            }
        }
    }
    static std::vector<GameKey> times(size_t count, GameKey key) {
        return std::vector<GameKey>(count, key);
    }
    static std::vector<int> board() {
        return std::vector<int>(game.board + 1, game.board + 1 + game.cell_count);
    }
    // The arrows that solve the board as it stands.
    static std::vector<GameKey> solving_arrows() {
        std::vector<int> cells = board();
        std::vector<GameKey> arrows;
        for (int k : solution_moves(game.board, game.grid_size)) {
            const int e =
                static_cast<int>(std::find(cells.begin(), cells.end(), 0) - cells.begin());
            arrows.push_back(arrow_for(k, e + 1, game.grid_size));
            std::swap(cells[e], cells[k - 1]);
        }
        return arrows;
    }
    static int slides() {
        return static_cast<int>(
            std::count_if(scripted::sounds().begin(), scripted::sounds().end(),
                          [](const scripted::SoundCall &s) { return s.sample == sound_slide; }));
    }
    ALLEGRO_KEYBOARD_STATE keyboard_;
};

constexpr unsigned SEED = 11;

TEST_F(UndoInPasses, AGameUndoneToTheDealAndRedoneEndsAsTheSameGamePlayedStraight) {
    deal(1, SEED);
    const std::vector<GameKey> solution = solving_arrows();
    ASSERT_GE(solution.size(), 4u);
    const std::vector<GameKey> all_but_last(solution.begin(), solution.end() - 1);
    press(all_but_last);
    press({solution.back()});
    ASSERT_EQ(game.solved, 1);
    const int moves = game.move_count;
    const Picture straight = take_picture(canvas);

    deal(1, SEED);
    const std::vector<int> dealt = board();
    const Picture dealt_canvas = take_picture(canvas);
    press(all_but_last);
    press(times(all_but_last.size(), GameKey::undo));
    EXPECT_EQ(board(), dealt);
    EXPECT_EQ(game.move_count, 0);
    EXPECT_EQ(slides(), 2 * (moves - 1)) << "every undo slides, with the slide's sound";
    EXPECT_EQ(largest_difference(take_picture(canvas), 140, 20, dealt_canvas, 140, 20, 340, 340), 0)
        << "the board as dealt";
    // At the deal nothing is left to take back: no slide, no sound, no frame.
    const int frames = scripted::frames_sent();
    press({GameKey::undo});
    EXPECT_EQ(scripted::frames_sent(), frames);
    EXPECT_EQ(slides(), 2 * (moves - 1));

    press(times(all_but_last.size(), GameKey::redo));
    press({solution.back()});
    ASSERT_EQ(game.solved, 1);
    EXPECT_EQ(game.move_count, moves);
    EXPECT_EQ(slides(), 3 * moves - 2);
    const Picture redone = take_picture(canvas);
    EXPECT_EQ(largest_difference(redone, 0, 0, straight, 0, 0, 480, 360), 0)
        << "the board, the counter, the full bar and the badge";
    if (HasFailure()) {
        save_for_inspection(canvas, "undone_and_redone");
    }

    // Once the last tile has faded in the game is over: nothing is taken back or slid again.
    press({GameKey::undo, GameKey::undo, GameKey::redo});
    EXPECT_EQ(game.move_count, moves);
    EXPECT_EQ(slides(), 3 * moves - 2);
    EXPECT_EQ(game.solved, 1);
}

// Each history ends with the board, count and slides it leaves: an undo takes a move off the
// count, a redo puts it back, and a new move forgets what could be slid again.
TEST_F(UndoInPasses, UndoAndRedoCountAsAMoveTakenBackAndMadeAgain) {
    using G = GameKey;
    struct Case {
        const char *name;
        std::vector<GameKey> keys;
        int count, slides, empty_cell;
    };
    // From the dealt board with the empty cell bottom right (cell 9).
    const Case cases[] = {
        {"undo and redo with nothing played do nothing", {G::undo, G::redo}, 0, 0, 9},
        {"two moves, one taken back", {G::right, G::down, G::undo}, 1, 3, 8},
        {"taken back and made again", {G::right, G::down, G::undo, G::undo, G::redo}, 1, 5, 8},
        {"a new move forgets what could be slid again",
         {G::right, G::right, G::undo, G::down, G::redo},
         2,
         4,
         5},
        {"a hint is undone as any move", {G::hint, G::undo, G::undo}, 0, 2, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        deal(1, SEED);
        ASSERT_EQ(game.board[9], 0);
        press(c.keys);
        EXPECT_EQ(game.move_count, c.count);
        EXPECT_EQ(slides(), c.slides);
        EXPECT_EQ(game.board[c.empty_cell], 0);
        EXPECT_EQ(game.hover, 0) << "keys light no button";
    }
}

// Hints followed, then taken back onto the plan or off it, past where it was made: the hints
// from there still solve the board, at level 1 in as few moves as it can be solved.
TEST_F(UndoInPasses, HintsAfterUndosStillSolveTheBoard) {
    using G = GameKey;
    const std::vector<GameKey> histories[] = {
        {G::hint, G::hint, G::hint, G::undo, G::undo},
        {G::right, G::hint, G::hint, G::down, G::hint, G::undo, G::undo, G::undo, G::undo},
        {G::hint, G::hint, G::undo, G::undo, G::redo},
    };
    for (int level = 1; level <= 2; ++level) {
        for (unsigned seed : {3u, 8u}) {
            for (const std::vector<GameKey> &history : histories) {
                SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed) +
                             ", " + std::to_string(history.size()) + " keys");
                deal(level, seed);
                press(history);
                ASSERT_EQ(game.solved, 0);
                const size_t shortest = solution_moves(game.board, game.grid_size).size();
                const int before = game.move_count;
                press(times(400, G::hint));
                EXPECT_EQ(game.solved, 1);
                if (level == 1) {
                    EXPECT_EQ(static_cast<size_t>(game.move_count - before), shortest);
                }
            }
        }
    }
}

}  // namespace
