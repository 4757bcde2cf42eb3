// Tile moves: the slide, the board and the counter, the clicks that move nothing, the grid's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "design_places.h"
#include "game_fixture.h"
#include "scenes/tile_moves.h"
#include "screen/resources.h"

namespace {

// The board of the level in play, as the game is meant to lay it out.
const design::Tiles &LevelTiles() {
    return design::TILES[game.level];
}

constexpr int PITCHES[] = {0, 104, 79, 63};

class TileMoves : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { start_fresh_game(GetParam()); }
};

// The cell k's neighbour one step along (dx, dy), or 0 beyond the grid.
int neighbour(int k, int dx, int dy) {
    const int n = game.grid_size;
    const int column = (k - 1) % n + dx;
    const int row = (k - 1) / n + dy;
    return column < 0 || column >= n || row < 0 || row >= n ? 0 : row * n + column + 1;
}

bool adjacent(int a, int b) {
    return neighbour(a, -1, 0) == b || neighbour(a, 1, 0) == b || neighbour(a, 0, -1) == b ||
           neighbour(a, 0, 1) == b;
}

// A left click on cell k as the pass hands it over: the snapshot shows the button, the live
// mouse record already shows it released (no wait).
void click_cell(int k, int buttons = 1) {
    game.hover = k;
    game.pointer_buttons = buttons;
    try_move_tile();
}

// Pixels of the rectangle (x, y, w, h) of two pictures that differ.
int differences(const Picture &a, const Picture &b, int x, int y, int w, int h) {
    int count = 0;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            count += !(a.at(i, j) == b.at(i, j));
        }
    }
    return count;
}

// Differences between cell `cell` of the canvas picture and a tile-sized picture.
int cell_differences(const Picture &canvas_picture, int cell, const Picture &tile) {
    int count = 0;
    for (int j = 0; j < LevelTiles().size; ++j) {
        for (int i = 0; i < LevelTiles().size; ++i) {
            count += !(canvas_picture.at(LevelTiles().cell_x(cell) + i,
                                         LevelTiles().cell_y(cell) + j) == tile.at(i, j));
        }
    }
    return count;
}

int non_empty_pixels(const Picture &canvas_picture, int cell) {
    int count = 0;
    for (int j = 0; j < LevelTiles().size; ++j) {
        for (int i = 0; i < LevelTiles().size; ++i) {
            count += !is_empty_colour(
                canvas_picture.at(LevelTiles().cell_x(cell) + i, LevelTiles().cell_y(cell) + j));
        }
    }
    return count;
}

// The board with its one-pixel ring: its first column and row, and its width and height.
int board_left() {
    return LevelTiles().cell_x(1) - 1;
}
int board_top() {
    return LevelTiles().cell_y(1) - 1;
}
int board_extent() {
    return (game.grid_size - 1) * (LevelTiles().size + LevelTiles().gap) + LevelTiles().size + 2;
}

// Everything on the canvas but the board with its ring and the counter panel. A slide's block
// also carries the line just beyond the ring below (a sideways slide in the bottom row) or to the
// right (an upright slide in the right column), so that line is left out as well.
int differences_off_board(const Picture &a, const Picture &b) {
    const int left = board_left();
    const int top = board_top();
    const int right = left + board_extent();
    const int bottom = top + board_extent();
    const design::Place &slot = design::COUNTER_SLOT;
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const bool board = x >= left && x <= right && y >= top && y <= bottom;
            const bool counter =
                x >= slot.x && x < slot.x + slot.w && y >= slot.y && y < slot.y + slot.h;
            count += !board && !counter && !(a.at(x, y) == b.at(x, y));
        }
    }
    return count;
}

// The four points where the neighbours' probes land in a cell, from its top-left pixel.
std::vector<std::pair<int, int>> probe_landings() {
    const int p = LevelTiles().size + LevelTiles().gap;
    const int h = LevelTiles().size / 2;
    const int near = 10 - LevelTiles().gap;
    return {{p - 10, h}, {near, h}, {h, p - 10}, {h, near}};
}

bool back_buffer_is_target() {
    return al_get_target_bitmap() == al_get_backbuffer(display);
}

// Per level: right, left, down and up, each one cell pitch in p frames resting r each; the tile
// arrives intact, the clicked cell is the empty colour edge to edge, and the round trip leaves
// the board as dealt.
TEST_P(TileMoves, EachDirectionSlidesOnePitchAndLeavesTheEmptyCellBehind) {
    const int level = GetParam();
    const int n = game.grid_size;
    const int last = game.cell_count;
    const int p = PITCHES[level];
    const double r = 0.0005f * level;
    const Picture dealt = take_picture(canvas);
    struct Move {
        int clicked, into;
    };
    const Move moves[] = {{last - 1, last}, {last, last - 1}, {last - n, last}, {last, last - n}};

    for (const Move &move : moves) {
        SCOPED_TRACE(testing::Message() << "click on cell " << move.clicked);
        scripted::reset();
        const Picture before = take_picture(canvas);
        const int number = game.board[move.clicked];
        const int count = game.move_count;

        click_cell(move.clicked);

        EXPECT_EQ(game.board[move.into], number);
        EXPECT_EQ(game.board[move.clicked], 0);
        EXPECT_EQ(game.move_count, count + 1);
        ASSERT_EQ(scripted::sounds().size(), 1u);
        EXPECT_EQ(scripted::sounds()[0].sample, sound_slide);
        EXPECT_EQ(scripted::sounds()[0].gain, 1.0f);
        EXPECT_EQ(scripted::sounds()[0].speed, 1.0f);
        // p slide frames, then the counter's redraw.
        EXPECT_EQ(scripted::flips(), p + 1);
        std::vector<double> expected_rests(p, r);
        expected_rests.push_back(0.001);
        EXPECT_EQ(scripted::rests(), expected_rests);
        EXPECT_TRUE(back_buffer_is_target());

        const Picture after = take_picture(canvas);
        int moved = 0;
        for (int j = 0; j < LevelTiles().size; ++j) {
            for (int i = 0; i < LevelTiles().size; ++i) {
                moved += !(after.at(LevelTiles().cell_x(move.into) + i,
                                    LevelTiles().cell_y(move.into) + j) ==
                           before.at(LevelTiles().cell_x(move.clicked) + i,
                                     LevelTiles().cell_y(move.clicked) + j));
            }
        }
        EXPECT_EQ(moved, 0) << "pixels of the tile that did not arrive one pitch along";
        EXPECT_EQ(non_empty_pixels(after, move.clicked), 0);
    }

    const Picture back = take_picture(canvas);
    EXPECT_EQ(differences(back, dealt, board_left(), board_top(), board_extent(), board_extent()),
              0)
        << "the round trip left traces on the board";
    EXPECT_EQ(differences_off_board(back, dealt), 0);
}

// A neighbour beyond the grid is never the empty cell, whatever the canvas shows there: with the
// empty colour painted on every outer probe point and the empty cell at the end of the top row,
// no outer tile moves, not even the one starting the second row.
TEST_P(TileMoves, NoTileLeavesTheGridOrWrapsIntoAnotherRow) {
    const int n = game.grid_size;
    for (int k = game.cell_count - n; k >= n; k -= n) {
        click_cell(k);
    }
    ASSERT_EQ(LevelTiles().empty_cell(game.board), n);
    const int moves = game.move_count;
    const int s = LevelTiles().size;
    const int h = s / 2;
    al_set_target_bitmap(canvas);
    const ALLEGRO_COLOR empty = al_map_rgb(design::EMPTY.r, design::EMPTY.g, design::EMPTY.b);
    for (int k = 1; k <= game.cell_count; ++k) {
        const int cx = LevelTiles().cell_x(k), cy = LevelTiles().cell_y(k);
        if (neighbour(k, -1, 0) == 0)
            al_put_pixel(cx - 10, cy + h, empty);
        if (neighbour(k, 1, 0) == 0)
            al_put_pixel(cx + s + 10, cy + h, empty);
        if (neighbour(k, 0, -1) == 0)
            al_put_pixel(cx + h, cy - 10, empty);
        if (neighbour(k, 0, 1) == 0)
            al_put_pixel(cx + h, cy + s + 10, empty);
    }
    int board[BOARD_SLOTS];
    std::copy(game.board, game.board + BOARD_SLOTS, board);
    scripted::reset();

    int clicks = 0;
    for (int k = 1; k <= game.cell_count; ++k) {
        const bool outer = neighbour(k, -1, 0) == 0 || neighbour(k, 1, 0) == 0 ||
                           neighbour(k, 0, -1) == 0 || neighbour(k, 0, 1) == 0;
        if (outer && k != n && !adjacent(k, n)) {
            click_cell(k);
            ++clicks;
        }
    }

    EXPECT_EQ(game.move_count, moves);
    EXPECT_TRUE(std::equal(board, board + BOARD_SLOTS, game.board));
    EXPECT_TRUE(scripted::sounds().empty());
    EXPECT_EQ(scripted::flips(), clicks) << "each click still redraws the counter";
}

// The colour contract over a long run of clicks, most of them next to the empty cell: after each
// one, exactly the cell that the board says is empty shows the empty colour where probes land,
// every other cell shows the board's tile, and nothing off the board changes.
TEST_P(TileMoves, CanvasKeepsShowingTheBoardOverManyRandomClicks) {
    const int last = game.cell_count;
    std::vector<Picture> tiles(last);
    for (int number = 1; number < last; ++number) {
        tiles[number] = tile_picture(number, design::EMPTY);
    }
    const Picture dealt = take_picture(canvas);
    std::mt19937 random(20261215u + GetParam());
    int model[BOARD_SLOTS];
    std::copy(game.board, game.board + BOARD_SLOTS, model);

    for (int click = 0; click < 120; ++click) {
        const int empty = LevelTiles().empty_cell(game.board);
        int k = static_cast<int>(random() % last) + 1;
        if (random() % 3 != 0) {
            const int towards[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            const auto &d = towards[random() % 4];
            if (neighbour(empty, d[0], d[1]) != 0) {
                k = neighbour(empty, d[0], d[1]);
            }
        }
        if (adjacent(k, empty)) {
            model[empty] = model[k];
            model[k] = 0;
        }

        click_cell(k);

        SCOPED_TRACE(testing::Message() << "click " << click << " on cell " << k);
        ASSERT_TRUE(std::equal(model, model + BOARD_SLOTS, game.board));
        const Picture now = take_picture(canvas);
        for (int cell = 1; cell <= last; ++cell) {
            int empty_landings = 0;
            for (auto [x, y] : probe_landings()) {
                empty_landings += is_empty_colour(
                    now.at(LevelTiles().cell_x(cell) + x, LevelTiles().cell_y(cell) + y));
            }
            if (game.board[cell] == 0) {
                ASSERT_EQ(empty_landings, 4) << "empty cell " << cell;
            } else {
                ASSERT_EQ(empty_landings, 0) << "cell " << cell;
                ASSERT_EQ(cell_differences(now, cell, tiles[game.board[cell]]), 0)
                    << "cell " << cell << " does not show tile " << game.board[cell];
            }
        }
        ASSERT_EQ(differences_off_board(now, dealt), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TileMoves, ::testing::Values(1, 2, 3),
                         [](const auto &info) { return "Level" + std::to_string(info.param); });

class TileMovesLevel1 : public ::testing::Test {
  protected:
    void SetUp() override { start_fresh_game(1); }
};

// A click on the empty cell or on a tile away from it moves nothing, but the routine still waits
// for every button to come up and redraws the counter in its playing colour.
TEST_F(TileMovesLevel1, ClickThatMovesNothingStillWaitsAndRedrawsTheCounter) {
    for (int k : {9, 1, 5}) {
        SCOPED_TRACE(testing::Message() << "click on cell " << k);
        start_fresh_game(1);
        ASSERT_GT(counter_differences(0), 0) << "the deal's counter has its own colour";
        const Picture before = take_picture(canvas);
        game.mouse.buttons = 1;
        scripted::mouse(0, 0, 1, 3);
        scripted::mouse(0, 0, 0, 5);

        click_cell(k);

        EXPECT_EQ(scripted::mouse_reads(), 4) << "reads until the button is up, no more";
        EXPECT_EQ(game.move_count, 0);
        EXPECT_EQ(game.board[9], 0);
        EXPECT_TRUE(scripted::sounds().empty());
        EXPECT_EQ(scripted::flips(), 1);
        EXPECT_EQ(scripted::rests(), std::vector<double>{0.001});
        EXPECT_EQ(counter_differences(0), 0);
        EXPECT_EQ(differences_off_board(take_picture(canvas), before), 0);
        EXPECT_TRUE(back_buffer_is_target());
    }
}

// Only the left button alone on a board cell counts: anything else is no click at all, not even
// a wait or a redraw, though the button is held and the cell could move.
TEST_F(TileMovesLevel1, AnythingButALeftClickOnACellDoesNothingAtAll) {
    struct Case {
        int hover, buttons;
    };
    for (const Case c : {Case{8, 2}, Case{8, 3}, Case{0, 1}, Case{10, 1}, Case{34, 1}}) {
        SCOPED_TRACE(testing::Message() << "hover " << c.hover << ", buttons " << c.buttons);
        start_fresh_game(1);
        const Picture before = take_picture(canvas);
        game.mouse.buttons = c.buttons;
        scripted::mouse(0, 0, c.buttons, 3);
        al_set_target_bitmap(canvas);

        click_cell(c.hover, c.buttons);

        EXPECT_EQ(scripted::mouse_reads(), 0);
        EXPECT_EQ(scripted::flips(), 0);
        EXPECT_TRUE(scripted::rests().empty());
        EXPECT_TRUE(scripted::sounds().empty());
        EXPECT_EQ(game.move_count, 0);
        EXPECT_EQ(game.board[8], 8);
        EXPECT_EQ(differences(take_picture(canvas), before, 0, 0, 480, 360), 0);
        EXPECT_TRUE(back_buffer_is_target());
    }
}

// Through the main loop: a press on a movable tile, dragged while held onto another tile that
// could move next, moves one tile; the second tile needs a fresh press.
class TileMovesInPlay : public WholeGameTest {};

TEST_F(TileMovesInPlay, HeldButtonMovesOneTileUntilPressedAgain) {
    scripted::mouse(0, 0, 0, 1);
    int board_at_start[BOARD_SLOTS] = {};
    scripted::on_mouse_read([&] {
        if (scripted::mouse_reads() != 1) {
            return;
        }
        std::copy(game.board, game.board + BOARD_SLOTS, board_at_start);
        scripted::mouse(cell_centre_x(8), cell_centre_y(8), 1, 2);
        scripted::mouse(cell_centre_x(7), cell_centre_y(7), 1, 6);
        scripted::mouse(cell_centre_x(7), cell_centre_y(7), 0, 3);
        scripted::click(cell_centre_x(7), cell_centre_y(7), 1, 3);
    });
    int moves_before_second_press = -1;
    scripted::on_rest([&](double) {
        if (scripted::mouse_reads() == 12 && moves_before_second_press < 0) {
            moves_before_second_press = game.move_count;
        }
    });
    EXPECT_EQ(run_whole_game(), 0);

    EXPECT_EQ(moves_before_second_press, 1);
    EXPECT_EQ(game.move_count, 2);
    EXPECT_EQ(game.board[9], board_at_start[8]);
    EXPECT_EQ(game.board[8], board_at_start[7]);
    EXPECT_EQ(game.board[7], 0);
}

}  // namespace
