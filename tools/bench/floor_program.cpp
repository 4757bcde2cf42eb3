// The floor for start-up and memory: the smallest Allegro program that opens the game's window
// and flips once. Prints "<first flip> <peak KiB> <CPU at first flip>", the first flip on the
// monotonic clock.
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
    const double cpu = cpu_seconds();
    al_destroy_display(window);
    std::printf("%.9f %ld %.6f\n", flipped, peak_memory_kib(), cpu);
    return 0;
}
