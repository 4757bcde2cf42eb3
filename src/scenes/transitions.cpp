// Title sequence, fades and the new-game sweep.
#include "scenes/transitions.h"

#include <allegro5/allegro_primitives.h>

#include "draw/block_moves.h"
#include "draw/sheet_drawing.h"
#include "platform/platform.h"
#include "screen/quiet_drawing.h"
#include "screen/resources.h"
#include "screen/targets.h"

using namespace sheet_layout;

namespace {

constexpr int FADE_FRAMES = 250;

// Each frame is the whole canvas scaled by brightness(k)/255, so no frame depends on what a flip
// left behind.
template <typename Brightness>
void fade(Brightness brightness) {
    float f = 0.0f;
    for (int k = 0; k < FADE_FRAMES; ++k) {
        WindowFrame frame;
        frame.picture = canvas;
        frame.brightness = static_cast<unsigned char>(static_cast<int>(brightness(f)));
        platform_rest(0.002);
        show_frame(frame);
        f += 1.0f;
    }
}

// The sweep's steps owed to the canvas: rows pushed under and the bar's dark line, drawn when a
// frame shows them.
struct SweepSteps {
    int rows_done = 0, rows_asked = 0;
    int bar_line = -1;
};
SweepSteps sweep;

void settle_sweep() {
    al_set_target_bitmap(canvas);
    const int rows = sweep.rows_asked - sweep.rows_done;
    if (rows > 0) {
        // Row 28 is never written, so the empty colour it shows reaches one row further down the
        // board with every step: after the sweep the whole board area is empty. Rows pushed out
        // at the bottom are gone, so only the rows still in the block move.
        const Region &b = sweep_block;
        const int pushed = rows < b.h ? rows : b.h;
        push_block(canvas, {b.x, b.y, b.w, b.h + 1 - pushed}, 0, 1, pushed);
        sweep.rows_done = sweep.rows_asked;
    }
    // Each step's line reaches further left than the one before and covers it.
    if (sweep.bar_line >= 0) {
        al_draw_line(bar_right - sweep.bar_line, bar_y, bar_right, bar_y, al_map_rgb(0, 33, 0), 2);
        sweep.bar_line = -1;
    }
}

}  // namespace

void show_title() {
    target_canvas();
    // The middle of the level-1 tile face, stretched over the whole window.
    al_draw_tinted_scaled_rotated_bitmap_region(sheet, title_crop.x, title_crop.y, title_crop.w,
                                                title_crop.h, al_map_rgba_f(1, 1, 1, 1), 0, 0, 0, 0,
                                                6.57f, 4.93f, 0, 0);
    draw_sheet_region(banner, 62, 130);
    target_backbuffer();
    fade_in();
    platform_rest(1.0);
    fade_out();
}

void fade_in() {
    fade([](float f) { return f; });
}

void fade_out() {
    fade([](float f) { return 255.0f - f; });
}

void new_game_sweep() {
    platform_play(sound_sweep, 1.0f, 0.6f);
    target_canvas();
    sweep = SweepSteps{};
    for (int i = 0; i < 315; ++i) {
        ++sweep.rows_asked;
        if (i <= bar_right - bar_left) {
            sweep.bar_line = i;
        }
        owe_canvas(settle_sweep);
        platform_rest(0.001);
        present_canvas();
    }
    settle_canvas();
    platform_stop_sounds();
}
