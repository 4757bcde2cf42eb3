// A level change on screen: the corner of the left panel goes back to the background, and the new
// level's digit is drawn over its button.
#include "scenes/level_change.h"

#include "draw/left_panel.h"
#include "draw/sheet_drawing.h"
#include "game/game_state.h"
#include "screen/targets.h"

void show_selected_level() {
    target_canvas();
    const Region corner = sheet_layout::level_corner;
    draw_sheet_region(sheet_layout::under(corner), corner.x, corner.y);
    draw_level_digit(game.level);
    present_canvas();
}
