// Start-up and shut-down of the library and the game's resources.
#include "app/startup.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/platform.h"
#include "app/resources.h"

namespace {

constexpr int SHEET_MIN_WIDTH = 780;
constexpr int SHEET_MIN_HEIGHT = 522;

void release_resources() {
    if (display) {
        platform_detach_display();
        al_destroy_display(display);
        display = nullptr;
    }
    for (ALLEGRO_BITMAP **bitmap : {&canvas, &backdrop, &sheet, &info_panel}) {
        if (*bitmap) {
            al_destroy_bitmap(*bitmap);
            *bitmap = nullptr;
        }
    }
    for (ALLEGRO_FONT **font : {&font_large, &font_medium, &font_small}) {
        if (*font) {
            al_destroy_font(*font);
            *font = nullptr;
        }
    }
}

std::string working_folder() {
    char *path = al_get_current_directory();
    if (!path) {
        return "the working folder";
    }
    std::string folder = path;
    al_free(path);
    return folder;
}

[[noreturn]] void fail_startup(const std::string &what) {
    std::fprintf(stderr, "przesuwanka: %s\n", what.c_str());
    release_resources();
    std::exit(EXIT_FAILURE);
}

void require(bool started, const char *what) {
    if (!started) {
        fail_startup(std::string("cannot start ") + what);
    }
}

[[noreturn]] void fail_file(const char *file) {
    fail_startup(std::string("cannot load ") + file + " from " + working_folder() +
                 " (missing or damaged; the game reads its files from its working folder)");
}

template <typename Handle>
Handle *require_file(Handle *loaded, const char *file) {
    if (!loaded) {
        fail_file(file);
    }
    return loaded;
}

}  // namespace

void init_game() {
    require(al_install_system(ALLEGRO_VERSION_INT, atexit), "the Allegro library");
    require(al_install_keyboard(), "the keyboard (is there an X display?)");
    require(al_install_mouse(), "the mouse (is there an X display?)");
    require(al_init_image_addon(), "Allegro's image add-on");
    require(al_init_primitives_addon(), "Allegro's primitives add-on");
    require(al_init_font_addon(), "Allegro's font add-on");
    require(al_init_ttf_addon(), "Allegro's TrueType add-on");

    std::srand(static_cast<unsigned>(std::time(nullptr)));

    // No sound device is no reason to refuse to play. Reserving samples on audio that did not
    // come up aborts inside Allegro, so the game plays silently instead.
    const bool audio = al_install_audio();
    require(al_init_acodec_addon(), "Allegro's audio codec add-on");
    if (audio) {
        al_reserve_samples(3);
    }

    display = al_create_display(480, 360);
    if (!display) {
        const char *x_display = std::getenv("DISPLAY");
        fail_startup(std::string("cannot open the 480 x 360 window on X display '") +
                     (x_display ? x_display : "") + "'");
    }
    platform_attach_display(display);
    canvas = al_create_bitmap(480, 360);
    backdrop = al_create_bitmap(480, 360);
    info_panel = al_create_bitmap(480, 260);
    require(canvas && backdrop && info_panel, "the off-screen bitmaps");

    sheet = require_file(al_load_bitmap("cgr.png"), "cgr.png");
    // Every later drawing reads the sheet at fixed places: a smaller picture is unusable.
    if (al_get_bitmap_width(sheet) < SHEET_MIN_WIDTH ||
        al_get_bitmap_height(sheet) < SHEET_MIN_HEIGHT) {
        fail_startup("cgr.png in " + working_folder() + " is " +
                     std::to_string(al_get_bitmap_width(sheet)) + " x " +
                     std::to_string(al_get_bitmap_height(sheet)) + " pixels; the game needs " +
                     std::to_string(SHEET_MIN_WIDTH) + " x " + std::to_string(SHEET_MIN_HEIGHT));
    }
    al_convert_mask_to_alpha(sheet, al_map_rgb(255, 0, 255));
    al_set_window_title(display, "Kavelo przepisywanie gry na A5");

    font_large = require_file(al_load_ttf_font("arial.ttf", 22, 0), "arial.ttf");
    font_medium = require_file(al_load_ttf_font("arial.ttf", 16, 0), "arial.ttf");
    font_small = require_file(al_load_ttf_font("verdanab.ttf", 10, 0), "verdanab.ttf");

    sound_slide = require_file(al_load_sample("s3.wav"), "s3.wav");
    sound_solved = require_file(al_load_sample("s5.wav"), "s5.wav");
    sound_sweep = require_file(al_load_sample("s7.wav"), "s7.wav");
}

void shutdown_game() {
    release_resources();
}

void present_canvas() {
    al_set_target_bitmap(al_get_backbuffer(display));
    al_draw_bitmap(canvas, 0, 0, 0);
    platform_flip();
}
