// Frame, panel labels and button highlights.
#include "scenes/frame.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "draw/drawn_texts.h"
#include "draw/sheet_drawing.h"
#include "game/game_state.h"
#include "game/pointer.h"
#include "screen/quiet_drawing.h"
#include "screen/resources.h"
#include "screen/targets.h"

using namespace sheet_layout;

namespace {

void draw_panel_from_backdrop(const Region &panel) {
    al_draw_bitmap_region(backdrop, panel.x, panel.y, panel.w, panel.h, panel.x, panel.y, 0);
}

// The two button panels, drawn again only when what the pointer is over changes.
CanvasPiece highlights;

}  // namespace

void draw_frame() {
    target_canvas();
    al_clear_to_color(al_map_rgb(0, 88, 0));
    canvas_now_opaque();
    draw_sheet_region(background, 0, background_drop);
    al_draw_text(font_small, al_map_rgb(155, 155, 155), 42, 0, ALLEGRO_ALIGN_LEFT,
                 drawn_texts::progress_label);
    al_draw_text(font_large, al_map_rgb(105, 160, 105), 50, 150, ALLEGRO_ALIGN_LEFT,
                 drawn_texts::pattern_label);
    // The black track shows as a border around the 2-pixel bar drawn over it.
    al_draw_line(bar_left - 1, bar_y, bar_right + 1, bar_y, al_map_rgb(0, 0, 0), 5);
    target_backbuffer();
}

void draw_highlights() {
    const int hover = game.hover;
    if (!piece_needs_drawing(highlights, hover * 4L + game.level)) {
        present_canvas();
        return;
    }
    const int hovered_level = level_of_target(hover);
    if (hovered_level != 0) {
        if (hovered_level != game.level) {
            const Region button = level_button(hovered_level);
            const int inset = level_outline_inset;
            al_draw_rectangle(button.x + inset, button.y + inset, button.x + button.w - inset,
                              button.y + button.h - inset, al_map_rgb(111, 133, 111), 1);
        }
        draw_sheet_region(level_name(hovered_level), level_name_slot.x, level_name_slot.y);
    }
    const int button = menu_button_of_target(hover);
    if (button >= 0) {
        draw_sheet_region(lit_button(button), menu_button(button).x, menu_button(button).y);
    }
    // Over nothing, both button panels go back to the clean copy taken by the deal.
    if (hover == 0) {
        draw_panel_from_backdrop(top_panel);
        draw_panel_from_backdrop(menu_panel);
    }
    present_canvas();
}
