// The floor for start-up and memory: the library work of the game's start-up (the same add-ons,
// bitmaps and six files) and one picture presented, nothing of the game's own. Prints
// "<first flip>", the moment on the monotonic clock.
//   przesuwanka-bench-library-floor [--scale N] [--fullscreen]
// (a window N times 480 x 360, as the game's would be; made to fill the screen as the game's is,
// the picture then enlarged by the largest whole number that fits and centred)
#include <X11/Xlib.h>
#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <allegro5/allegro_x.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_clock.h"

namespace {

// Until the X server gives the window the size the library has taken for it, or a few seconds.
void wait_for_window_size(ALLEGRO_DISPLAY *window) {
    Display *x = XOpenDisplay(nullptr);
    if (!x) {
        return;
    }
    const int width = al_get_display_width(window);
    const int height = al_get_display_height(window);
    for (int tries = 0; tries < 600; ++tries) {
        Window root = 0;
        int left = 0, top = 0;
        unsigned now_width = 0, now_height = 0, border = 0, depth = 0;
        if (!XGetGeometry(x, al_get_x_window_id(window), &root, &left, &top, &now_width,
                          &now_height, &border, &depth) ||
            (static_cast<int>(now_width) == width && static_cast<int>(now_height) == height)) {
            break;
        }
        usleep(5000);
    }
    XCloseDisplay(x);
}

// The picture at the largest whole scale that fits the window, centred, as the game places it.
void draw_placed(ALLEGRO_DISPLAY *window, ALLEGRO_BITMAP *picture) {
    al_set_target_backbuffer(window);
    const int width = al_get_display_width(window);
    const int height = al_get_display_height(window);
    int fits = width / 480 < height / 360 ? width / 480 : height / 360;
    fits = fits < 1 ? 1 : fits;
    const int left = (width - 480 * fits) / 2;
    const int top = (height - 360 * fits) / 2;
    if (fits == 1 && left == 0 && top == 0) {
        al_draw_bitmap(picture, 0, 0, 0);
    } else {
        al_draw_scaled_bitmap(picture, 0, 0, 480, 360, left, top, 480 * fits, 360 * fits, 0);
    }
}

}  // namespace

int main(int argc, char **argv) {
    int scale = 1;
    bool fullscreen = false;
    bool understood = true;
    for (int i = 1; i < argc && understood; ++i) {
        if (std::strcmp(argv[i], "--fullscreen") == 0) {
            fullscreen = true;
        } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            scale = std::atoi(argv[++i]);
        } else {
            understood = false;
        }
    }
    if (!understood || scale < 1) {
        std::fprintf(stderr, "usage: %s [--scale N] [--fullscreen]\n", argv[0]);
        return 2;
    }
    if (!al_install_system(ALLEGRO_VERSION_INT, std::atexit) || !al_install_keyboard() ||
        !al_install_mouse() || !al_init_image_addon() || !al_init_primitives_addon() ||
        !al_init_font_addon() || !al_init_ttf_addon()) {
        return 1;
    }
    const bool audio = al_install_audio();
    al_init_acodec_addon();
    if (audio) {
        al_reserve_samples(3);
    }
    // The game's window may be resized; a fullscreen one is asked of the window manager, as the
    // game asks it, and this program waits for it as the game's start does.
    al_set_new_display_flags(ALLEGRO_RESIZABLE);
    ALLEGRO_DISPLAY *window = al_create_display(480 * scale, 360 * scale);
    if (!window) {
        return 1;
    }
    if (fullscreen) {
        al_set_display_flag(window, ALLEGRO_FULLSCREEN_WINDOW, true);
        al_acknowledge_resize(window);
    }
    ALLEGRO_BITMAP *bitmaps[] = {al_create_bitmap(480, 360), al_create_bitmap(480, 360),
                                 al_create_bitmap(480, 260)};
    ALLEGRO_BITMAP *sheet = al_load_bitmap("cgr.png");
    if (!sheet) {
        return 1;
    }
    al_convert_mask_to_alpha(sheet, al_map_rgb(255, 0, 255));
    al_set_window_title(window, "Kavelo przepisywanie gry na A5");
    ALLEGRO_FONT *fonts[] = {al_load_ttf_font("arial.ttf", 22, 0),
                             al_load_ttf_font("arial.ttf", 16, 0),
                             al_load_ttf_font("verdanab.ttf", 10, 0)};
    ALLEGRO_SAMPLE *samples[] = {al_load_sample("s3.wav"), al_load_sample("s5.wav"),
                                 al_load_sample("s7.wav")};
    draw_placed(window, bitmaps[0]);
    al_flip_display();
    const double flipped = monotonic_seconds();
    // A fullscreen window takes its size from the window manager a little after the library asks
    // for it, and the flip above may have found the renderer's back buffer still at the window's
    // earlier size. Once the window has its size, two more presents (the renderer takes a new size
    // at one present and draws at it from the next), so that the whole run's memory holds the back
    // buffer of the size the game's session draws on, as the game's does.
    if (fullscreen) {
        wait_for_window_size(window);
        al_acknowledge_resize(window);
        for (int i = 0; i < 2; ++i) {
            draw_placed(window, bitmaps[0]);
            al_flip_display();
        }
    }
    for (ALLEGRO_FONT *font : fonts) {
        if (font) {
            al_destroy_font(font);
        }
    }
    for (ALLEGRO_BITMAP *bitmap : bitmaps) {
        if (bitmap) {
            al_destroy_bitmap(bitmap);
        }
    }
    al_destroy_bitmap(sheet);
    (void)samples;
    al_destroy_display(window);
    std::printf("%.9f\n", flipped);
    return 0;
}
