// The real platform's time and frames: rests and flips go straight to Allegro.
#include <allegro5/allegro.h>

#include "platform/platform.h"
#include "platform/real_platform.h"

void show_held_frame_if_due() {}

void platform_rest(double seconds) {
    al_rest(seconds);
}

void platform_flip() {
    al_flip_display();
}
