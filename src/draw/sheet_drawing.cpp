// Drawing pieces of the sprite sheet onto the canvas, and onto the sheet itself.
#include "draw/sheet_drawing.h"

#include <allegro5/allegro.h>

#include "screen/resources.h"

void draw_sheet_region(const Region &from, int x, int y) {
    al_draw_bitmap_region(sheet, from.x, from.y, from.w, from.h, x, y, 0);
}

void draw_tinted_sheet_region(const Region &from, int x, int y, int t) {
    al_draw_tinted_bitmap_region(sheet, al_map_rgba(t, t, t, t), from.x, from.y, from.w, from.h, x,
                                 y, 0);
}

void draw_sheet_region_onto_sheet(const Region &from, int x, int y) {
    // Allegro refuses to draw a bitmap onto itself, so the region goes through a scratch copy;
    // copied onto a transparent scratch it keeps its pixels exactly, alpha included.
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    ALLEGRO_BITMAP *scratch = al_create_bitmap(from.w, from.h);
    if (!scratch) {
        return;
    }
    al_set_target_bitmap(scratch);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_draw_bitmap_region(sheet, from.x, from.y, from.w, from.h, 0, 0, 0);
    al_set_target_bitmap(sheet);
    al_draw_bitmap(scratch, x, y, 0);
    al_destroy_bitmap(scratch);
    al_set_target_bitmap(previous);
}
