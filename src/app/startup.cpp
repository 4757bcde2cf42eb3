// Start-up and shut-down of the library and the game's resources.
#include "app/startup.h"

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
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/player_picture.h"
#include "app/refusal_box.h"
#include "app/safe_process.h"
#include "app/sound_start.h"
#include "files/file_kinds.h"
#include "files/font_characters.h"
#include "files/sheet_colours.h"
#include "files/sound_format.h"
#include "platform/platform.h"
#include "screen/quiet_drawing.h"
#include "screen/resources.h"
#include "screen/targets.h"

namespace {

// An asset file as read at start. The game loads from these bytes once they have passed their
// checks; a font reads its file for as long as it lives, so its bytes are kept until it goes.
struct AssetFile {
    const char *name;
    FileBytes bytes;
};

AssetFile sheet_file{"cgr.png", {}};
AssetFile arial_file{"arial.ttf", {}};
AssetFile verdanab_file{"verdanab.ttf", {}};

// The game writes with three fonts made from two files, each at a height of its own.
struct FontUse {
    AssetFile *file;
    int pixel_height;
    ALLEGRO_FONT **font;
};

const FontUse font_uses[] = {
    {&arial_file, 22, &font_large},
    {&arial_file, 16, &font_medium},
    {&verdanab_file, 10, &font_small},
};

struct SoundFile {
    AssetFile file;
    std::atomic<ALLEGRO_SAMPLE *> *sample;
    WavSound wav;
};

SoundFile sound_files[] = {
    {{"s3.wav", {}}, &sound_slide, {}},
    {{"s5.wav", {}}, &sound_solved, {}},
    {{"s7.wav", {}}, &sound_sweep, {}},
};

void forget(AssetFile &file) {
    FileBytes().swap(file.bytes);
}

// The bitmaps and fonts go before the window: Allegro 5.2 destroying a bitmap that outlived its
// window reads and writes the window's freed drawing state.
void release_resources() {
    // The library's sound shuts down with it: its start, if still under way, finishes first.
    platform_wait_for_sound();
    // The last frame asked for is drawn from the bitmaps, so the window lets go of frames first.
    if (display) {
        platform_detach_display();
    }
    for (ALLEGRO_BITMAP **bitmap : {&canvas, &backdrop, &sheet, &info_panel, &picture_tiles}) {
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
    for (AssetFile *file : {&sheet_file, &arial_file, &verdanab_file}) {
        forget(*file);
    }
    for (SoundFile &sound : sound_files) {
        forget(sound.file);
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
    // The picture's decoders are kept quiet on stderr while it loads: the line waits for the end
    // of that quiet, and the picture is let go with the rest.
    finish_loading_player_picture();
    std::fprintf(stderr, "przesuwanka: %s\n", what.c_str());
    show_refusal_without_terminal(what);
    // The reason is told; releasing what was made may wait on a server that stopped answering.
    platform_end_within(1.0, EXIT_FAILURE);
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

// The player's picture is outside input, named as the player gave it.
void require_fit_picture(const std::string &refusal) {
    if (!refusal.empty()) {
        fail_startup(refusal);
    }
}

// The bytes passed their checks, so a load that fails all the same found them damaged further in.
template <typename Handle>
Handle *require_loaded(Handle *loaded, const char *file) {
    if (!loaded) {
        fail_file(file, "is damaged: it cannot be read whole");
    }
    return loaded;
}

// Everything that can be told about the six files without loading them is told before the
// library starts: a file that is not a file, cannot be read, or declares more than it holds, and
// a font that cannot write the game's texts.
void check_files() {
    AssetFile *files[] = {&sheet_file,          &arial_file,          &verdanab_file,
                          &sound_files[0].file, &sound_files[1].file, &sound_files[2].file};
    for (AssetFile *file : files) {
        require_fit(file->name, read_asset_file(file->name, file->bytes));
    }
    require_fit(sheet_file.name, sheet_file_problem(sheet_file.bytes));
    for (const AssetFile *file : {&arial_file, &verdanab_file}) {
        require_fit(file->name, font_file_problem(file->bytes));
    }
    for (const FontUse &use : font_uses) {
        require_fit(use.file->name, font_glyph_problem(use.file->bytes, use.pixel_height));
    }
    for (SoundFile &sound : sound_files) {
        sound.wav = read_wav(sound.file.bytes);
        require_fit(sound.file.name, sound.wav.problem);
    }
}

ALLEGRO_FILE *open_bytes(AssetFile &file) {
    return al_open_memfile(file.bytes.data(), int64_t(file.bytes.size()), "r");
}

// Each font reads its file through a handle of its own, which it closes when it goes (or, when
// the font cannot be made, FreeType closes at once).
ALLEGRO_FONT *load_font(const FontUse &use) {
    ALLEGRO_FILE *in = open_bytes(*use.file);
    return require_loaded(
        in ? al_load_ttf_font_f(in, use.file->name, use.pixel_height, 0) : nullptr, use.file->name);
}

// Allegro's reader knows only the plainest WAV layout, so each sound is handed over in that layout.
std::vector<CheckedSound> checked_sounds() {
    std::vector<CheckedSound> sounds;
    for (SoundFile &sound : sound_files) {
        sounds.push_back({plain_wav(sound.file.bytes, sound.wav), sound.wav, sound.sample});
        forget(sound.file);
    }
    return sounds;
}

// A damaged PNG that fails half-way through loading as a video bitmap leaves a stray bitmap on
// the window, and destroying the window then never returns. So the sheet is decoded into memory
// before the window opens, where a failure is harmless and its colours are quick to check and
// key, and only handed to the window once it is open: once, pixel for pixel. It is decoded
// straight into the byte order the checks and the key read, so none of them converts it. Returns
// why the sheet is unfit, or an empty text with the sheet in `decoded_sheet`; it touches nothing
// else, so it can run beside the rest of the start.
std::string decode_sheet(ALLEGRO_BITMAP **decoded_sheet) {
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
    ALLEGRO_FILE *in = open_bytes(sheet_file);
    ALLEGRO_BITMAP *decoded = in ? al_load_bitmap_f(in, ".png") : nullptr;
    if (in) {
        al_fclose(in);
    }
    al_restore_state(&state);
    forget(sheet_file);
    if (!decoded) {
        return "is damaged: it cannot be read whole";
    }
    std::string problem = sheet_colour_problem(decoded);
    if (problem.empty() && !key_out_magenta(decoded)) {
        problem = "cannot be read back to make its magenta see-through";
    }
    if (!problem.empty()) {
        al_destroy_bitmap(decoded);
        return problem;
    }
    *decoded_sheet = decoded;
    return "";
}

// The sheet is decoded beside the keyboard's and the mouse's start, which wait on the X server.
// Returns whether the keyboard and the mouse came up, with the sheet's problem, if any, in
// `sheet_problem`.
bool start_input_and_decode_sheet(std::string &sheet_problem) {
    ALLEGRO_BITMAP *decoded = nullptr;
    std::thread decoding;
    try {
        decoding = std::thread([&] { sheet_problem = decode_sheet(&decoded); });
    } catch (...) {
        sheet_problem = decode_sheet(&decoded);
    }
    const bool input = al_install_keyboard() && al_install_mouse();
    if (decoding.joinable()) {
        decoding.join();
    }
    sheet = decoded;
    return input;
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
    const std::string no_room = make_room_for_open_files();
    if (!no_room.empty()) {
        fail_startup(no_room);
    }
    check_files();
    platform_prepare();
    require(al_install_system(ALLEGRO_VERSION_INT, atexit), "the Allegro library");
    platform_start();
    require(al_init_image_addon(), "Allegro's image add-on");
    require(al_init_primitives_addon(), "Allegro's primitives add-on");
    require(al_init_font_addon(), "Allegro's font add-on");
    require(al_init_ttf_addon(), "Allegro's TrueType add-on");
    bool codecs = false;
    {
        const QuietStderr quiet;
        codecs = al_init_acodec_addon();
    }
    require(codecs, "Allegro's audio codec add-on");
    // A camera's picture takes most of a second to decode: it decodes beside every other file.
    begin_loading_player_picture();

    std::string sheet_problem;
    if (!start_input_and_decode_sheet(sheet_problem)) {
        fail_display();
    }
    require_fit(sheet_file.name, sheet_problem);
    for (const FontUse &use : font_uses) {
        *use.font = load_font(use);
    }
    std::vector<CheckedSound> sounds = checked_sounds();
    require_fit_picture(finish_loading_player_picture());

    std::srand(platform_seed());

    // Every file is checked and decoded, and every refusal told: the window opens. The sound
    // comes up once it is open, beside its first frames.
    //
    // The game draws at 480 x 360 whatever the window's size; the platform enlarges every frame.
    // The GL library reports a missing driver on stderr in lines of its own; the platform tells
    // the player in one.
    const WindowSize window = platform_window_size(480, 360);
    {
        const QuietStderr quiet;
        display = al_create_display(window.width, window.height);
    }
    if (!display) {
        const char *x_display = std::getenv("DISPLAY");
        fail_startup("cannot open the " + std::to_string(window.width) + " x " +
                     std::to_string(window.height) + " OpenGL window on X display '" +
                     (x_display ? x_display : "") + "' (no OpenGL the game can use there?)");
    }
    platform_draw_frames_with(draw_window_frame);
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
    pictures_made_anew();
    al_set_target_backbuffer(display);

    al_convert_bitmap(sheet);
    al_set_window_title(display, "Kavelo przepisywanie gry na A5");
    start_sounds(std::move(sounds));
}

void shutdown_game() {
    release_resources();
}
