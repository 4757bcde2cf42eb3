// Whole games of a player's picture: solved by clicks it stands whole on the board, a level change
// cuts it again, T takes the numbers off, and a picture all in the empty colour plays to the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/player_picture.h"
#include "design_places.h"
#include "game/hint.h"
#include "game_fixture.h"
#include "screen/resources.h"

namespace {

// A wide picture: its middle square starts 60 pixels in, and is 1.2 times the board's side.
constexpr int WIDE_W = 480, WIDE_H = 360, SQUARE_X = 60;

Rgb gradient(int x, int y) {
    return {x * 255 / (WIDE_W - 1), y * 255 / (WIDE_H - 1), 128};
}

// What pixel (bx, by) of the board's 300-pixel picture shows of the gradient: the mean of the
// 1.2 x 1.2 pixels under it, which for a gradient is its value at their middle.
Rgb gradient_on_board(double bx, double by) {
    const double sx = SQUARE_X + (bx + 0.5) * 1.2 - 0.5, sy = (by + 0.5) * 1.2 - 0.5;
    return {int(sx * 255 / (WIDE_W - 1)), int(sy * 255 / (WIDE_H - 1)), 128};
}

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The picture as a plain 24-bit BMP, its rows from the bottom, in a folder for the tests.
std::string write_picture(const char *name, int width, int height, Rgb (*colour)(int, int)) {
    const std::string path = testing::TempDir() + "przesuwanka-" + name + ".bmp";
    const int row = (width * 3 + 3) / 4 * 4;
    const unsigned size = 54u + unsigned(row) * height;
    std::vector<unsigned char> bytes(size, 0);
    const auto put = [&](int at, unsigned value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
        }
    };
    bytes[0] = 'B', bytes[1] = 'M';
    put(2, size, 4), put(10, 54, 4), put(14, 40, 4), put(18, unsigned(width), 4);
    put(22, unsigned(height), 4), put(26, 1, 2), put(28, 24, 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = colour(x, y);
            unsigned char *p = &bytes[54 + size_t(height - 1 - y) * row + size_t(x) * 3];
            p[0] = static_cast<unsigned char>(c.b), p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.r);
        }
    }
    std::FILE *file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr) << path;
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}

// The number's corner of a tile: the rest shows the picture whether numbered or not.
constexpr int CORNER_W = 28, CORNER_H = 22;

struct TileSeen {
    int off = 0;     // pixels outside the corner (or anywhere, with no numbers) not the slice's
    int marked = 0;  // pixels in the corner far from the slice's: the number
};

// What cell k shows of tile `number` of the gradient, at the game's level.
TileSeen tile_seen(const Picture &shown, int k, int number, bool numbers) {
    const design::Tiles &t = design::TILES[game.level];
    const int slice_x = (number - 1) % t.grid * t.size, slice_y = (number - 1) / t.grid * t.size;
    TileSeen seen;
    for (int dy = 0; dy < t.size; ++dy) {
        for (int dx = 0; dx < t.size; ++dx) {
            const Rgb want = gradient_on_board(slice_x + dx, slice_y + dy);
            const Rgb got = shown.at(t.cell_x(k) + dx, t.cell_y(k) + dy);
            if (numbers && dx < CORNER_W && dy < CORNER_H) {
                seen.marked += !near(got, want, 40);
            } else {
                seen.off += !near(got, want, 2);
            }
        }
    }
    return seen;
}

// Every tile on the board, against its slice; the empty cell is left out.
int tiles_off(const Picture &shown, bool numbers, int *unmarked = nullptr) {
    int off = 0;
    for (int k = 1; k <= game.cell_count; ++k) {
        if (game.board[k] != 0) {
            const TileSeen seen = tile_seen(shown, k, game.board[k], numbers);
            off += seen.off;
            if (unmarked && seen.marked < 20) {
                ++*unmarked;
            }
        }
    }
    return off;
}

int empty_coloured_tile_pixels(const Picture &shown) {
    const design::Tiles &t = design::TILES[game.level];
    int found = 0;
    for (int k = 1; k <= game.cell_count; ++k) {
        for (int dy = 0; game.board[k] != 0 && dy < t.size; ++dy) {
            for (int dx = 0; dx < t.size; ++dx) {
                found += is_empty_colour(shown.at(t.cell_x(k) + dx, t.cell_y(k) + dy));
            }
        }
    }
    return found;
}

// Clicks that solve the board dealt, then a few reads at rest for the test to look.
void script_solution() {
    for (int cell : solution_moves(game.board, game.grid_size)) {
        scripted::click(cell_centre_x(cell), cell_centre_y(cell), 1, 1);
    }
    scripted::mouse(5, 5, 0, 4);
}

// The game ends when the test has seen what it looks for, not when the script runs out.
void script_escape() {
    scripted::InputStep escape;
    escape.escape = true;
    scripted::add(escape);
}

class PictureGame : public WholeGameTest {
  protected:
    void TearDown() override {
        choose_player_picture("");
        WholeGameTest::TearDown();
    }
};

TEST_F(PictureGame, SolvedByClicksThePictureStandsWholeOnTheBoardAndInThePattern) {
    choose_player_picture(write_picture("wide", WIDE_W, WIDE_H, gradient));
    scripted::set_seed(7);
    scripted::set_escape_when_script_ends(false);
    int dealt_off = -1, dealt_unmarked = 0, pattern_off = -1;
    int solved_off = -1, solved_unmarked = 0, moves = -1;
    scripted::on_mouse_read([&] {
        if (dealt_off < 0) {
            const Picture shown = take_picture(canvas);
            dealt_off = tiles_off(shown, true, &dealt_unmarked);
            // The pattern's frame holds the whole picture, 106 pixels a side, faded in over the
            // sheet's pattern: a little of that may show through.
            pattern_off = 0;
            for (int y = 0; y < 106; ++y) {
                for (int x = 0; x < 106; ++x) {
                    const double scale = 300.0 / 106;
                    const Rgb want =
                        gradient_on_board((x + 0.5) * scale - 0.5, (y + 0.5) * scale - 0.5);
                    pattern_off += !near(shown.at(21 + x, 110 + y), want, 8);
                }
            }
            script_solution();
            script_escape();
        } else if (game.solved == 1 && solved_off < 0) {
            const Picture shown = take_picture(canvas);
            // The last tile's cell holds the board's 0 still: it is looked at as tile 9.
            game.board[game.cell_count] = game.cell_count;
            solved_off = tiles_off(shown, true, &solved_unmarked);
            game.board[game.cell_count] = 0;
            moves = game.move_count;
            if (solved_off != 0) {
                save_for_inspection(canvas, "solved");
            }
        }
    });
    EXPECT_EQ(run_whole_game(), 0);
    EXPECT_EQ(dealt_off, 0) << "dealt tiles that do not show their slice";
    EXPECT_EQ(dealt_unmarked, 0) << "dealt tiles without their number";
    EXPECT_EQ(pattern_off, 0) << "pixels of the pattern that are not the picture small";
    EXPECT_EQ(solved_off, 0) << "tiles of the solved board, the last one too, off the picture";
    EXPECT_EQ(solved_unmarked, 0);
    EXPECT_GT(moves, 0);
}

TEST_F(PictureGame, ALevelChangeCutsThePictureAgainAndTTakesTheNumbersOff) {
    choose_player_picture(write_picture("wide", WIDE_W, WIDE_H, gradient));
    scripted::set_seed(7);
    scripted::set_escape_when_script_ends(false);
    int level_3_off = -1, level_3_unmarked = 0, bare_off = -1, bare_empty = -1;
    scripted::on_mouse_read([&] {
        if (game.level == 1 && scripted::script_steps_left() == 0) {
            const design::Point level_3 = design::level_point(3);
            scripted::click(level_3.x, level_3.y, 1, 1);
        } else if (game.level == 3 && level_3_off < 0) {
            level_3_off = tiles_off(take_picture(canvas), true, &level_3_unmarked);
            scripted::keys(5, 5, {GameKey::toggle_numbers});
            scripted::mouse(5, 5, 0, 2);
        } else if (game.level == 3 && bare_off < 0 && scripted::script_steps_left() == 1) {
            const Picture shown = take_picture(canvas);
            bare_off = tiles_off(shown, false);
            bare_empty = empty_coloured_tile_pixels(shown);
            script_escape();
        }
    });
    EXPECT_EQ(run_whole_game(), 0);
    EXPECT_EQ(level_3_off, 0) << "level 3's tiles that do not show their slice";
    EXPECT_EQ(level_3_unmarked, 0);
    EXPECT_EQ(bare_off, 0) << "pixels of tiles without numbers that are not the picture";
    EXPECT_EQ(bare_empty, 0);
}

Rgb empty_colour(int, int) {
    return EMPTY_COLOUR;
}

// The empty cell is known by its colour alone: a picture painted in it must not make every tile
// pass for the empty cell, during the game or once it is over.
TEST_F(PictureGame, APictureAllInTheEmptyColourPlaysToTheEnd) {
    choose_player_picture(write_picture("empty", 320, 320, empty_colour));
    scripted::set_seed(7);
    scripted::set_escape_when_script_ends(false);
    int dealt_empty = -1, solved_empty = -1, solution = -1, moved_after = -1;
    scripted::on_mouse_read([&] {
        if (dealt_empty < 0) {
            dealt_empty = empty_coloured_tile_pixels(take_picture(canvas));
            solution = int(solution_moves(game.board, game.grid_size).size());
            script_solution();
            // Beside the finished board's last cell: no click there may move a tile.
            for (int cell : {game.cell_count - 1, game.cell_count - game.grid_size}) {
                scripted::click(cell_centre_x(cell), cell_centre_y(cell), 1, 1);
            }
            scripted::mouse(5, 5, 0, 2);
            script_escape();
        } else if (game.solved == 1 && solved_empty < 0) {
            game.board[game.cell_count] = game.cell_count;
            solved_empty = empty_coloured_tile_pixels(take_picture(canvas));
            game.board[game.cell_count] = 0;
        }
        moved_after = game.move_count - solution;
    });
    EXPECT_EQ(run_whole_game(), 0);
    EXPECT_EQ(dealt_empty, 0) << "tile pixels in the empty colour";
    EXPECT_EQ(solved_empty, 0) << "tile pixels in the empty colour once solved";
    EXPECT_EQ(game.solved, 1);
    EXPECT_EQ(moved_after, 0) << "the moves made beyond the solution";
}

}  // namespace
