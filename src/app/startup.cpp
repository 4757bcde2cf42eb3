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
#include <string>

#include "app/asset_checks.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/targets.h"

namespace {

constexpr int SHEET_MIN_WIDTH = 780;
constexpr int SHEET_MIN_HEIGHT = 522;

// The bitmaps and fonts go before the window: Allegro 5.2 destroying a bitmap that outlived its
// window reads and writes the window's freed drawing state.
void release_resources() {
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
    if (display) {
        platform_detach_display();
        al_destroy_display(display);
        display = nullptr;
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
    if (!al_filename_exists(file)) {
        fail_startup(std::string(file) + " is missing from " + working_folder() +
                     " (the game reads its files from its working folder)");
    }
    fail_startup(std::string(file) + " in " + working_folder() +
                 " is damaged: it cannot be read whole");
}

template <typename Handle>
Handle *require_file(Handle *loaded, const char *file) {
    if (!loaded) {
        fail_file(file);
    }
    return loaded;
}

ALLEGRO_FONT *load_font(const char *file, int size) {
    ALLEGRO_FONT *font = require_file(al_load_ttf_font(file, size, 0), file);
    // A font that cannot measure the game's own words would leave the panels blank.
    if (!font_file_whole(file) || al_get_text_width(font, "Wskaźnik postępu gry:") <= 0) {
        al_destroy_font(font);
        fail_file(file);
    }
    return font;
}

ALLEGRO_SAMPLE *load_sample(const char *file) {
    ALLEGRO_SAMPLE *sample = require_file(al_load_sample(file), file);
    if (!sample_file_whole(file, sample)) {
        al_destroy_sample(sample);
        fail_file(file);
    }
    return sample;
}

// A damaged PNG that fails half-way through loading as a video bitmap leaves a stray bitmap on
// the window, and destroying the window then never returns. So the file is first read whole into
// memory, where a failure is harmless, and only then loaded for the window as usual.
ALLEGRO_BITMAP *load_sheet(const char *file) {
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP *trial = al_load_bitmap(file);
    al_restore_state(&state);
    require_file(trial, file);
    al_destroy_bitmap(trial);
    return require_file(al_load_bitmap(file), file);
}

// Without an X server Allegro cannot install the keyboard or the mouse, and would say no more.
[[noreturn]] void fail_display() {
    const char *x_display = std::getenv("DISPLAY");
    if (!x_display || !*x_display) {
        fail_startup("no X display to open the window on (DISPLAY is not set)");
    }
    fail_startup(std::string("cannot reach the X display '") + x_display +
                 "' to open the window on (DISPLAY points nowhere?)");
}

}  // namespace

void init_game() {
    // One window at a time: a second start would open another window and orphan the first.
    if (display) {
        std::fprintf(stderr, "przesuwanka: the game is started already\n");
        std::abort();
    }
    require(al_install_system(ALLEGRO_VERSION_INT, atexit), "the Allegro library");
    platform_start();
    if (!al_install_keyboard() || !al_install_mouse()) {
        fail_display();
    }
    require(al_init_image_addon(), "Allegro's image add-on");
    require(al_init_primitives_addon(), "Allegro's primitives add-on");
    require(al_init_font_addon(), "Allegro's font add-on");
    require(al_init_ttf_addon(), "Allegro's TrueType add-on");

    std::srand(platform_seed());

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
    // A new bitmap holds whatever the driver's memory held. The title's stretched picture falls a
    // fraction of a pixel short of the canvas's right and bottom edges, so those pixels would
    // show that garbage: every bitmap starts transparent black.
    for (ALLEGRO_BITMAP *bitmap : {canvas, backdrop, info_panel}) {
        al_set_target_bitmap(bitmap);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    }
    al_set_target_backbuffer(display);

    sheet = load_sheet("cgr.png");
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

    font_large = load_font("arial.ttf", 22);
    font_medium = load_font("arial.ttf", 16);
    font_small = load_font("verdanab.ttf", 10);

    sound_slide = load_sample("s3.wav");
    sound_solved = load_sample("s5.wav");
    sound_sweep = load_sample("s7.wav");
}

void shutdown_game() {
    release_resources();
}
