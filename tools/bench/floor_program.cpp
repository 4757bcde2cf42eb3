// The floor for start-up and memory: the smallest Allegro program that opens the game's window
// and flips once. Prints "<first flip> <peak KiB>", the first flip on the monotonic clock.
#include <allegro5/allegro.h>

#include <cstdio>

#include "bench_clock.h"

int main() {
    if (!al_init()) {
        return 1;
    }
    ALLEGRO_DISPLAY *window = al_create_display(480, 360);
    if (!window) {
        return 1;
    }
    al_flip_display();
    const double flipped = monotonic_seconds();
    al_destroy_display(window);
    std::printf("%.9f %ld\n", flipped, peak_memory_kib());
    return 0;
}
