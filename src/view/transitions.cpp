// Title sequence, fades and the new-game sweep.
#include "view/transitions.h"

#include <allegro5/allegro_primitives.h>

#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/targets.h"
#include "view/block_moves.h"
#include "view/sheet_drawing.h"

using namespace sheet_layout;

namespace {

constexpr int FADE_FRAMES = 250;

// Each frame repaints the whole target from the canvas scaled by brightness(k)/255, so no frame
// depends on what a flip left behind.
template <typename Brightness>
void fade(Brightness brightness) {
    float f = 0.0f;
    for (int k = 0; k < FADE_FRAMES; ++k) {
        const unsigned char c = static_cast<unsigned char>(static_cast<int>(brightness(f)));
        al_draw_tinted_bitmap(canvas, al_map_rgba(c, c, c, 255), 0, 0, 0);
        platform_rest(0.002);
        platform_flip();
        f += 1.0f;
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
    for (int i = 0; i < 315; ++i) {
        target_canvas();
        // Row 28 is never written, so the empty colour it shows reaches one row further down the
        // board with every frame: after the sweep the whole board area is empty.
        const region &b = sweep_block;
        move_block(canvas, b.x, b.y, b.w, b.h, b.x, b.y + 1);
        if (i <= bar_right - bar_left) {
            al_draw_line(bar_right - i, bar_y, bar_right, bar_y, al_map_rgb(0, 33, 0), 2);
        }
        platform_rest(0.001);
        present_canvas();
    }
    platform_stop_sounds();
}
