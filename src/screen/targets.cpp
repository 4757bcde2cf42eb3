// Drawing targets and the present of the canvas.
#include "screen/targets.h"

#include <allegro5/allegro.h>

#include "screen/quiet_drawing.h"
#include "screen/resources.h"

// Settles owed steps and counts an ordinary drawing before retargeting, so every piece gets
// redrawn.
void target_canvas() {
    canvas_drawing_begins();
    al_set_target_bitmap(canvas);
}

// The panel stops counting as composed, so frames blend it again.
void target_info_panel() {
    panel_drawing_begins();
    al_set_target_bitmap(info_panel);
}

void target_backbuffer() {
    al_set_target_bitmap(al_get_backbuffer(display));
}

// show_frame stamps the current revision and skips sending an unchanged frame.
void present_canvas() {
    WindowFrame frame;
    frame.picture = canvas;
    show_frame(frame);
}
