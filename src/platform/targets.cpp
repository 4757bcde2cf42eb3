// Drawing targets and the present of the canvas.
#include "platform/targets.h"

#include <allegro5/allegro.h>

#include "platform/platform.h"
#include "platform/resources.h"

void target_canvas() {
    al_set_target_bitmap(canvas);
}

void target_backbuffer() {
    al_set_target_bitmap(al_get_backbuffer(display));
}

void present_canvas() {
    platform_present(canvas);
}
