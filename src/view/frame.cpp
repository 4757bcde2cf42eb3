// Frame, panel labels and button highlights.
#include "view/frame.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "model/game_state.h"
#include "platform/resources.h"
#include "platform/targets.h"
#include "view/sheet_drawing.h"

void draw_frame() {
    target_canvas();
    al_clear_to_color(al_map_rgb(0, 88, 0));
    draw_sheet_region(0, 0, 480, 347, 0, 13);
    al_draw_text(font_small, al_map_rgb(155, 155, 155), 42, 0, ALLEGRO_ALIGN_LEFT,
                 "Wskaźnik postępu gry:");
    al_draw_text(font_large, al_map_rgb(105, 160, 105), 50, 150, ALLEGRO_ALIGN_LEFT, "Wzór");
    // The black track shows as a border around the 2-pixel bar drawn over it.
    al_draw_line(199, 8, 451, 8, al_map_rgb(0, 0, 0), 5);
    target_backbuffer();
}

void draw_highlights() {
    const int hover = game.hover;
    target_canvas();
    if (hover >= TARGET_LEVEL_1 && hover <= TARGET_LEVEL_3) {
        if (hover != game.level + 30) {
            al_draw_rectangle(29 * hover - 865, 79, 29 * hover - 843, 101,
                              al_map_rgb(111, 133, 111), 1);
        }
        draw_sheet_region(596, 14 * hover - 303, 45, 15, 52, 33);
    }
    if (hover >= TARGET_NEW_GAME && hover <= TARGET_EXIT) {
        draw_sheet_region(597, 31 * hover - 1024, 110, 30, 19, 31 * hover - 805);
    }
    // Over nothing, both button panels go back to the clean copy taken by the deal.
    if (hover == 0) {
        al_draw_bitmap_region(backdrop, 0, 0, 130, 105, 0, 0, 0);
        al_draw_bitmap_region(backdrop, 0, 247, 130, 105, 0, 247, 0);
    }
    present_canvas();
}
