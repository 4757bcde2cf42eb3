// The bare window: the smallest Allegro program that opens a window of the game's size and
// presents once, nothing else. The floor of what the library itself asks before a first frame.
// Prints "<first flip> <main entered>", moments on the monotonic clock: the second, less the
// spawn, is what loading its libraries took.
//   przesuwanka-bench-bare-window [--scale N]
#include <allegro5/allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_clock.h"

int main(int argc, char **argv) {
    const double entered = monotonic_seconds();
    const int scale = argc == 3 && std::strcmp(argv[1], "--scale") == 0 ? std::atoi(argv[2]) : 1;
    if (scale < 1 || !al_init()) {
        return 1;
    }
    // The game's window may be resized, as this one.
    al_set_new_display_flags(ALLEGRO_RESIZABLE);
    ALLEGRO_DISPLAY *window = al_create_display(480 * scale, 360 * scale);
    if (!window) {
        return 1;
    }
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_flip_display();
    const double flipped = monotonic_seconds();
    al_destroy_display(window);
    std::printf("%.9f %.9f\n", flipped, entered);
    return 0;
}
