// The left panel's two readouts: the selected level digit and the move counter.
#include "view/left_panel.h"

#include <allegro5/allegro_font.h>

#include "model/game_state.h"
#include "platform/resources.h"
#include "view/drawn_texts.h"
#include "view/sheet_drawing.h"

using namespace sheet_layout;

void draw_level_digit() {
    const region button = level_button(game.level);
    draw_sheet_region(level_digit(game.level), button.x, button.y);
}

void draw_counter(ALLEGRO_COLOR face) {
    // The plate is the background's own, so it erases the old number.
    draw_sheet_region(under(counter_slot), counter_slot.x, counter_slot.y);
    al_draw_textf(font_large, al_map_rgb(88, 88, 88), counter_text_x + counter_shadow_dx,
                  counter_text_y + counter_shadow_dy, ALLEGRO_ALIGN_CENTRE,
                  drawn_texts::counter_format, game.move_count);
    al_draw_textf(font_large, face, counter_text_x, counter_text_y, ALLEGRO_ALIGN_CENTRE,
                  drawn_texts::counter_format, game.move_count);
}
