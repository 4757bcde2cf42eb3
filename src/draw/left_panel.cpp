// The left panel's two readouts: the selected level digit and the move counter.
#include "draw/left_panel.h"

#include <allegro5/allegro_font.h>

#include "draw/drawn_texts.h"
#include "draw/sheet_drawing.h"
#include "screen/resources.h"

using namespace sheet_layout;

void draw_level_digit(int level) {
    const Region button = level_button(level);
    draw_sheet_region(level_digit(level), button.x, button.y);
}

void draw_move_count(int count, ALLEGRO_COLOR face) {
    // The plate is the background's own, so it erases the old number.
    draw_sheet_region(under(counter_slot), counter_slot.x, counter_slot.y);
    al_draw_textf(font_large, al_map_rgb(88, 88, 88), counter_text_x + counter_shadow_dx,
                  counter_text_y + counter_shadow_dy, ALLEGRO_ALIGN_CENTRE,
                  drawn_texts::counter_format, count);
    al_draw_textf(font_large, face, counter_text_x, counter_text_y, ALLEGRO_ALIGN_CENTRE,
                  drawn_texts::counter_format, count);
}
