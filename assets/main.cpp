// przesuwanka-assets: paints the sprite sheet, synthesises the sounds and paints the icons.
// Usage: przesuwanka-assets GAME_DIR ICON_DIR LIBERATION_FONT_DIR DEJAVU_FONT_DIR
#include "icon.h"
#include "sheet_painter.h"
#include "sound_synth.h"
#include "wav_writer.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <string>

// Frees the bitmap after saving and names the file on failure. keep_alpha decides whether the
// raster's alpha becomes the PNG's alpha.
static bool save(const raster &picture, bool keep_alpha, const std::string &path) {
    ALLEGRO_BITMAP *bitmap = picture.to_bitmap(keep_alpha);
    const bool saved = bitmap && al_save_bitmap(path.c_str(), bitmap);
    al_destroy_bitmap(bitmap);
    if (!saved) {
        std::fprintf(stderr, "przesuwanka-assets: cannot write %s\n", path.c_str());
    }
    return saved;
}

static bool save_sound(const std::vector<float> &samples, const std::string &path) {
    const bool saved = write_wav(path, samples, sound_rate);
    if (!saved) {
        std::fprintf(stderr, "przesuwanka-assets: cannot write %s\n", path.c_str());
    }
    return saved;
}

int main(int argc, char **argv) {
    // Exit code 2 marks a usage error, and 1 marks a failure to start Allegro or to write any
    // file.
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s GAME_DIR ICON_DIR LIBERATION_FONT_DIR DEJAVU_FONT_DIR\n",
                     argv[0]);
        return 2;
    }
    const std::string game_dir = argv[1], icon_dir = argv[2];
    // Runs at build time on machines without a display: memory bitmaps only.
    if (!al_init() || !al_init_image_addon() || !al_init_font_addon() || !al_init_ttf_addon()) {
        std::fprintf(stderr, "przesuwanka-assets: cannot start Allegro\n");
        return 1;
    }
    // This is set before any to_bitmap call, so every bitmap this program creates is a memory
    // bitmap.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    const font_files fonts = fonts_in(argv[3], argv[4]);

    // The sheet is saved opaque and the icons with alpha, so the icons' rounded corners stay
    // transparent.
    bool ok = save(paint_sheet(fonts), false, game_dir + "/cgr.png");
    // The save call comes before && ok, so it still runs after an earlier failure. Every file is
    // attempted, and any failure still turns the exit code to 1.
    ok = save_sound(synth_tock(), game_dir + "/s3.wav") && ok;
    ok = save_sound(synth_chime(), game_dir + "/s5.wav") && ok;
    ok = save_sound(synth_whoosh(), game_dir + "/s7.wav") && ok;
    for (int size : {48, 64, 128, 256}) {
        ok = save(paint_icon(size, fonts), true,
                  icon_dir + "/przesuwanka-" + std::to_string(size) + ".png") &&
             ok;
    }
    return ok ? 0 : 1;
}
