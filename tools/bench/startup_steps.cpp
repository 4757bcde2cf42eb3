// Where the game's start-up time and memory go: the library work of the game's start, one step
// after another in the order the game once took them all (the game's own checks of its six files,
// Allegro, each add-on, the sound, each file's load, the window made and mapped, the first
// present), each step's end printed as "step <name> <moment>" on the monotonic clock.
//   przesuwanka-bench-startup-steps [--scale N]
// Run from the game folder; the benchmark subtracts the moment it spawned the process.
#include <X11/Xlib.h>
#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_memfile.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "bench_clock.h"
#include "files/file_kinds.h"
#include "files/font_characters.h"
#include "files/sound_format.h"

namespace {

void step(const char *name) {
    std::printf("step %s %.9f\n", name, monotonic_seconds());
}

// The first window the X server maps on the root, seen from a connection of this program's own:
// the moment the desktop could show it.
std::atomic<double> mapped_at{0.0};

void watch_for_map(Display *x) {
    XEvent event;
    for (;;) {
        XNextEvent(x, &event);
        if (event.type == MapNotify) {
            mapped_at = monotonic_seconds();
            return;
        }
    }
}

struct File {
    const char *name;
    FileBytes bytes;
};

std::string check(File &file) {
    std::string problem = read_asset_file(file.name, file.bytes);
    if (!problem.empty()) {
        return problem;
    }
    const std::string name = file.name;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
        return sheet_file_problem(file.bytes);
    }
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ttf") == 0) {
        problem = font_file_problem(file.bytes);
        return problem.empty() ? font_glyph_problem(file.bytes, 22) : problem;
    }
    return read_wav(file.bytes).problem;
}

}  // namespace

int main(int argc, char **argv) {
    step("libraries-loaded");
    const int scale = argc == 3 && std::strcmp(argv[1], "--scale") == 0 ? std::atoi(argv[2]) : 1;
    File files[] = {{"cgr.png", {}}, {"arial.ttf", {}}, {"verdanab.ttf", {}},
                    {"s3.wav", {}},  {"s5.wav", {}},    {"s7.wav", {}}};
    for (File &file : files) {
        if (!check(file).empty()) {
            return 1;
        }
        step((std::string("check-") + file.name).c_str());
    }
    if (!al_install_system(ALLEGRO_VERSION_INT, std::atexit)) {
        return 1;
    }
    step("allegro");
    if (!al_install_keyboard() || !al_install_mouse()) {
        return 1;
    }
    step("keyboard-mouse");
    al_init_image_addon();
    step("image-addon");
    al_init_primitives_addon();
    step("primitives-addon");
    al_init_font_addon();
    step("font-addon");
    al_init_ttf_addon();
    step("ttf-addon");
    const bool audio = al_install_audio();
    step("audio-driver");
    al_init_acodec_addon();
    step("acodec-addon");
    if (audio) {
        al_reserve_samples(3);
    }
    step("reserve-samples");

    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_FILE *in = al_open_memfile(files[0].bytes.data(), int64_t(files[0].bytes.size()), "r");
    ALLEGRO_BITMAP *sheet = al_load_bitmap_f(in, ".png");
    al_fclose(in);
    al_set_new_bitmap_flags(0);
    step("decode-cgr.png");
    const struct {
        File *file;
        int height;
    } fonts[] = {{&files[1], 22}, {&files[1], 16}, {&files[2], 10}};
    for (const auto &use : fonts) {
        in = al_open_memfile(use.file->bytes.data(), int64_t(use.file->bytes.size()), "r");
        al_load_ttf_font_f(in, use.file->name, use.height, 0);
        step((std::string("load-") + use.file->name + "-" + std::to_string(use.height)).c_str());
    }
    for (int i = 3; i < 6; ++i) {
        in = al_open_memfile(files[i].bytes.data(), int64_t(files[i].bytes.size()), "r");
        al_load_sample_f(in, ".wav");
        al_fclose(in);
        step((std::string("load-") + files[i].name).c_str());
    }

    Display *x = XOpenDisplay(nullptr);
    std::thread watcher;
    if (x) {
        XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
        XSync(x, False);
        watcher = std::thread(watch_for_map, x);
    }
    al_set_new_display_flags(ALLEGRO_RESIZABLE | ALLEGRO_GENERATE_EXPOSE_EVENTS);
    ALLEGRO_DISPLAY *window = al_create_display(480 * scale, 360 * scale);
    if (!window) {
        return 1;
    }
    step("display-made");
    ALLEGRO_BITMAP *canvas = al_create_bitmap(480, 360);
    al_convert_bitmap(sheet);
    step("bitmaps-to-window");
    // A cleared back buffer presented, as the bare window's first frame is; then a first drawing
    // of a bitmap, whose cost is the renderer's work for its first textured, blended draw.
    al_set_target_backbuffer(window);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_flip_display();
    step("first-cleared-present");
    al_draw_bitmap(canvas, 0, 0, 0);
    al_flip_display();
    step("first-drawn-present");
    if (watcher.joinable()) {
        watcher.join();
        std::printf("step window-mapped %.9f\n", mapped_at.load());
        XCloseDisplay(x);
    }
    std::fflush(stdout);
    // The library's own shut-down is not what is measured here.
    std::_Exit(0);
}
