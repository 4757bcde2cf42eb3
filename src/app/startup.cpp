// Start-up and shut-down of the library and the game's resources.
#include "app/startup.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/asset_checks.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/targets.h"
#include "platform/voice_pacing.h"
#include "view/block_moves.h"

namespace {

// The bitmaps and fonts go before the window: Allegro 5.2 destroying a bitmap that outlived its
// window reads and writes the window's freed drawing state.
void release_resources() {
    // The last frame asked for is drawn from the bitmaps, so the window lets go of frames first.
    if (display) {
        platform_detach_display();
    }
    for (ALLEGRO_BITMAP **bitmap : {&canvas, &backdrop, &sheet, &info_panel}) {
        if (*bitmap) {
            al_destroy_bitmap(*bitmap);
            *bitmap = nullptr;
        }
    }
    release_block_scratch();
    for (ALLEGRO_FONT **font : {&font_large, &font_medium, &font_small}) {
        if (*font) {
            al_destroy_font(*font);
            *font = nullptr;
        }
    }
    if (display) {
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

[[noreturn]] void fail_file(const char *file, const std::string &cause) {
    fail_startup(std::string(file) + " in " + working_folder() + " " + cause);
}

void require_fit(const char *file, const std::string &problem) {
    if (!problem.empty()) {
        fail_file(file, problem);
    }
}

// Allegro does not say why a load failed: a file that cannot even be opened any more is
// reported with the system's reason, anything else as damage.
template <typename Handle>
Handle *require_file(Handle *loaded, const char *file) {
    if (!loaded) {
        const std::string problem = file_problem(file);
        fail_file(file, problem.empty() ? "is damaged: it cannot be read whole" : problem);
    }
    return loaded;
}

// Running, the game holds about fifteen descriptors (the X connection, the sound server, its
// fonts, the libraries' pipes), and some libraries abort when they cannot get one. A low limit
// is raised as far as the system allows; a start that would still run short is refused.
void ensure_descriptors() {
    constexpr rlim_t needed = 32;
    rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= needed) {
        return;
    }
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= needed) {
        limit.rlim_cur = needed;
        if (setrlimit(RLIMIT_NOFILE, &limit) == 0) {
            return;
        }
    }
    fail_startup("cannot start with at most " + std::to_string(limit.rlim_max) +
                 " files open at once (ulimit -n); the game needs " + std::to_string(needed));
}

// Everything that can be told about the six files without loading them is told before the
// library starts: a file that is not a file, cannot be opened, or declares more than it holds.
void check_files() {
    for (const char *file :
         {"cgr.png", "arial.ttf", "verdanab.ttf", "s3.wav", "s5.wav", "s7.wav"}) {
        require_fit(file, file_problem(file));
    }
    require_fit("cgr.png", sheet_file_problem("cgr.png"));
    for (const char *file : {"arial.ttf", "verdanab.ttf"}) {
        require_fit(file, font_file_problem(file));
    }
    for (const char *file : {"s3.wav", "s5.wav", "s7.wav"}) {
        require_fit(file, sound_problem(file));
    }
}

ALLEGRO_FONT *load_font(const char *file, int size) {
    ALLEGRO_FONT *font = require_file(al_load_ttf_font(file, size, 0), file);
    const std::string problem = font_glyph_problem(font);
    if (!problem.empty()) {
        al_destroy_font(font);
        fail_file(file, problem);
    }
    return font;
}

ALLEGRO_SAMPLE *load_sample(const char *file) {
    ALLEGRO_SAMPLE *sample = require_file(al_load_sample(file), file);
    const std::string problem = sample_length_problem(file, sample);
    if (!problem.empty()) {
        al_destroy_sample(sample);
        fail_file(file, problem);
    }
    return sample;
}

// A damaged PNG that fails half-way through loading as a video bitmap leaves a stray bitmap on
// the window, and destroying the window then never returns. So the file is first read whole into
// memory, where a failure is harmless and its colours are quick to check, and only then loaded
// for the window as usual.
ALLEGRO_BITMAP *load_sheet(const char *file) {
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP *trial = al_load_bitmap(file);
    al_restore_state(&state);
    require_file(trial, file);
    const std::string problem = sheet_colour_problem(trial);
    al_destroy_bitmap(trial);
    require_fit(file, problem);
    return require_file(al_load_bitmap(file), file);
}

// The sound libraries try every driver they know and report on stderr each one that is missing;
// none of that is the player's business, and it would bury the game's own message. While audio
// starts, stderr points at /dev/null.
class quiet_stderr {
  public:
    quiet_stderr() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) {
            std::fflush(stderr);
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            close(null);
        }
    }
    ~quiet_stderr() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    quiet_stderr(const quiet_stderr &) = delete;
    quiet_stderr &operator=(const quiet_stderr &) = delete;

  private:
    int saved_;
};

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
    ensure_descriptors();
    check_files();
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
    bool audio = false, codecs = false;
    {
        const quiet_stderr quiet;
        audio = al_install_audio();
        codecs = al_init_acodec_addon();
        if (audio) {
            al_reserve_samples(3);
            pace_default_voice();
        }
    }
    require(codecs, "Allegro's audio codec add-on");

    // The game draws at 480 x 360 whatever the window's size; the platform enlarges every frame.
    const WindowSize window = platform_window_size(480, 360);
    display = al_create_display(window.width, window.height);
    if (!display) {
        const char *x_display = std::getenv("DISPLAY");
        fail_startup("cannot open the " + std::to_string(window.width) + " x " +
                     std::to_string(window.height) + " window on X display '" +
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
