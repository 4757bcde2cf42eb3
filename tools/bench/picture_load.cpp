// What the image add-on alone takes to read a player's picture: a fresh process starts the library
// and the add-on, then decodes the file once into a memory bitmap, as the game reads it before its
// window opens. Prints "<seconds the decoding took> <width> <height>".
//   przesuwanka-bench-picture-load PICTURE
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <cstdio>
#include <cstdlib>

#include "bench_clock.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PICTURE\n", argv[0]);
        return 2;
    }
    if (!al_install_system(ALLEGRO_VERSION_INT, std::atexit) || !al_init_image_addon()) {
        return 1;
    }
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    const double before = monotonic_seconds();
    ALLEGRO_BITMAP *picture = al_load_bitmap(argv[1]);
    const double after = monotonic_seconds();
    if (!picture) {
        return 1;
    }
    std::printf("%.9f %d %d\n", after - before, al_get_bitmap_width(picture),
                al_get_bitmap_height(picture));
    al_destroy_bitmap(picture);
    return 0;
}
