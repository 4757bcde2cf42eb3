// Tile moves: the empty cell is found by its colour on the canvas, never from the board.
#include "scenes/tile_moves.h"

#include "draw/block_moves.h"
#include "draw/left_panel.h"
#include "game/game_state.h"
#include "game/move_history.h"
#include "game/pointer.h"
#include "platform/platform.h"
#include "screen/quiet_drawing.h"
#include "screen/resources.h"
#include "screen/targets.h"

namespace {

bool shows_empty_colour(int x, int y) {
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(canvas, x, y), &r, &g, &b);
    return r == EMPTY_COLOUR.r && g == EMPTY_COLOUR.g && b == EMPTY_COLOUR.b;
}

// A neighbour beyond the edge of the grid never counts as empty, whatever the canvas shows:
// a tile at the end of a row must not wrap into the next one.
bool neighbour_on_grid(int k, int step_x, int step_y) {
    const int n = game.grid_size;
    const int column = (k - 1) % n + step_x;
    const int row = (k - 1) / n + step_y;
    return column >= 0 && column < n && row >= 0 && row < n;
}

// The slide under way: its steps are owed to the canvas until a frame shows them.
struct Slide {
    int cx, cy, step_x, step_y;
    int steps_done, steps_asked;
};
Slide slide;

// The block of step i: the tile with one spare line on each side across the move, one ahead and
// one behind. Its trailing line is never overwritten, so the line beyond the tile's trailing edge
// (the empty colour) is repeated into the space the tile leaves, and the clicked cell becomes the
// empty cell.
Region slide_block(int i) {
    const int s = game.tile_size;
    if (slide.step_y == 0) {
        return {slide.step_x < 0 ? slide.cx - 1 - i : slide.cx - 1 + i, slide.cy, s + 2, s + 2};
    }
    return {slide.cx, slide.step_y < 0 ? slide.cy - 1 - i : slide.cy - 1 + i, s + 2, s + 2};
}

void settle_slide() {
    const int steps = slide.steps_asked - slide.steps_done;
    if (steps > 0) {
        push_block(canvas, slide_block(slide.steps_done), slide.step_x, slide.step_y, steps);
        slide.steps_done = slide.steps_asked;
    }
}

// Slides the clicked tile one pitch towards its neighbour, one pixel per frame.
void slide_tile(int cx, int cy, int step_x, int step_y, float rest) {
    const int frames = game.tile_size + game.tile_gap;
    target_canvas();
    slide = Slide{cx, cy, step_x, step_y, 0, 0};
    for (int i = 0; i < frames; ++i) {
        ++slide.steps_asked;
        owe_canvas(settle_slide);
        platform_rest(rest);
        present_canvas();
    }
    settle_canvas();
}

// Slides the tile in cell k towards a neighbour that shows the empty colour, and changes the count
// by `counted`: up for a move, down for one taken back. The cell the tile went into, or 0 when no
// neighbour shows the empty colour.
int slide_from(int k, int counted) {
    const float rest = 0.0005f * game.level;
    const int cx = game.cell_x[k];
    const int cy = game.cell_y[k];
    const sheet_layout::Probes probes = sheet_layout::probes(game.tile_size);

    int moved_to = 0;
    for (const sheet_layout::Probe &d : probes.side) {
        if (!neighbour_on_grid(k, d.step_x, d.step_y) ||
            !shows_empty_colour(cx + d.dx, cy + d.dy)) {
            continue;
        }
        const int neighbour = k + d.step_x + d.step_y * game.grid_size;
        game.board[neighbour] = game.board[k];
        game.board[k] = 0;
        game.move_count += counted;
        platform_play(sound_slide, 1.0f, 1.0f);
        slide_tile(cx, cy, d.step_x, d.step_y, rest);
        moved_to = neighbour;
    }
    return moved_to;
}

}  // namespace

void try_move_tile() {
    const int k = game.hover;
    if (k < 1 || k > game.cell_count || !pointer_clicked()) {
        target_backbuffer();
        return;
    }
    if (const int to = slide_from(k, 1)) {
        note_move(k, to);
    }
    wait_for_release();
    show_move_count();
    target_backbuffer();
}

void move_tile(int k) {
    if (k >= 1 && k <= game.cell_count) {
        if (const int to = slide_from(k, 1)) {
            note_move(k, to);
            show_move_count();
        }
    }
    target_backbuffer();
}

void undo_move() {
    const int k = undo_cell();
    if (k != 0 && slide_from(k, -1) != 0) {
        note_undone();
        show_move_count();
    }
    target_backbuffer();
}

void redo_move() {
    const int k = redo_cell();
    if (k != 0 && slide_from(k, 1) != 0) {
        note_redone();
        show_move_count();
    }
    target_backbuffer();
}

void show_move_count() {
    target_canvas();
    // Brighter than the deal's, so the count changes colour at the first move.
    draw_move_count(game.move_count, al_map_rgb(230, 230, 80));
    platform_rest(0.001);
    present_canvas();
}
