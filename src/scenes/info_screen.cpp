// Info screen: the panel is composed, unless it holds its picture already, and opened and closed
// in bands.
#include "scenes/info_screen.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "draw/drawn_texts.h"
#include "draw/sheet_layout.h"
#include "game/game_state.h"
#include "game/pointer.h"
#include "game/quit_request.h"
#include "platform/platform.h"
#include "screen/quiet_drawing.h"
#include "screen/resources.h"
#include "screen/targets.h"

namespace {

// Panel row r shows at window row r + PANEL_TOP.
constexpr int PANEL_TOP = 56;
constexpr Rgb GREEN{66, 122, 66};
constexpr Rgb GREY{177, 177, 177};

struct InfoLine {
    ALLEGRO_FONT **font;
    Rgb colour;
    int y;
    const char *text;
};

const InfoLine INFO_LINES[] = {
    {&font_large, GREEN, 60, drawn_texts::info_lines[0]},
    {&font_medium, GREY, 98, drawn_texts::info_lines[1]},
    {&font_medium, GREY, 116, drawn_texts::info_lines[2]},
    {&font_medium, GREY, 134, drawn_texts::info_lines[3]},
    {&font_medium, GREY, 152, drawn_texts::info_lines[4]},
    {&font_small, GREEN, 185, drawn_texts::info_lines[5]},
    {&font_small, GREEN, 197, drawn_texts::info_lines[6]},
    {&font_small, GREEN, 209, drawn_texts::info_lines[7]},
};

void compose_panel() {
    if (!panel_needs_composing()) {
        return;
    }
    target_info_panel();
    al_clear_to_color(al_map_rgb(22, 44, 22));
    const Region &b = sheet_layout::banner;
    al_draw_tinted_scaled_rotated_bitmap_region(
        sheet, b.x, b.y, b.w, b.h, al_map_rgba_f(1, 1, 1, 1), 0, 0, 120, 15, 0.68f, 0.6f, 0, 0);
    al_draw_line(75, 52, 405, 52, al_map_rgb(44, 88, 44), 1);
    al_draw_filled_rectangle(30, 92, 450, 176, al_map_rgb(44, 66, 44));
    for (const InfoLine &line : INFO_LINES) {
        const ALLEGRO_COLOR colour = al_map_rgb(line.colour.r, line.colour.g, line.colour.b);
        al_draw_text(*line.font, colour, 240, line.y, ALLEGRO_ALIGN_CENTRE, line.text);
    }
    panel_composed();
}

// A frame drawn whole: the game scene, then the open rows of the panel over it, so nothing depends
// on the back buffer surviving a flip.
void show_panel_rows(int first_row, int last_row, double rest) {
    WindowFrame frame;
    frame.picture = canvas;
    frame.band = info_panel;
    frame.band_first = first_row;
    frame.band_last = last_row;
    frame.band_top = PANEL_TOP;
    platform_rest(rest);
    show_frame(frame);
}

}  // namespace

// The panel shows while the button is held; Escape or the close button ends the hold at once, and
// the panel closes as on release before the game fades out.
void show_info() {
    open_info();
    while (game.mouse.buttons != 0 && !quit_asked_now()) {
        platform_read_mouse_in_a_wait(&game.mouse);
    }
    close_info();
}

void open_info() {
    compose_panel();
    // Opening: grows by a row at its top and bottom per frame, around window row 180.
    for (int i = 0; i < 124; ++i) {
        show_panel_rows(124 - i, 123 + i, 0.001);
    }
}

void close_info() {
    // Closing: loses two rows at each edge per frame, gone from frame 60 on.
    for (int i = 0; i < 62; ++i) {
        show_panel_rows(2 * i + 4, 243 - 2 * i, 0.004);
    }
}
