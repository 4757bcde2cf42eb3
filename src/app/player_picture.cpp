// The picture the player names on the command line, read, checked and made into the board's.
#include "app/player_picture.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_memfile.h>

#include <thread>
#include <utility>

#include "app/safe_process.h"
#include "draw/picture_tiles.h"
#include "files/file_kinds.h"
#include "files/picture_checks.h"

namespace {

std::string chosen;
std::thread loading;
std::string loading_refusal;

const char DAMAGED[] = "is damaged: it cannot be read whole as a picture";

// The kind of picture the bytes hold, told by their content: the name's ending may say anything.
std::string kind_of(FileBytes &bytes) {
    if (std::string kind = picture_kind_missed(bytes); !kind.empty()) {
        return kind;
    }
    ALLEGRO_FILE *in = al_open_memfile(bytes.data(), int64_t(bytes.size()), "r");
    const char *kind = in ? al_identify_bitmap_f(in) : nullptr;
    if (in) {
        al_fclose(in);
    }
    return kind ? kind : "";
}

// A JPEG has no see-through pixels, and its decoder writes three bytes a pixel in red, green, blue
// order: held so, a camera's picture is not converted pixel by pixel once more (that took almost
// half its decoding time). Every other picture is held four bytes a pixel, in the same order.
int format_for(const std::string &kind) {
    return kind == ".jpg" ? ALLEGRO_PIXEL_FORMAT_BGR_888 : ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE;
}

// Decoded into memory, where a picture that fails half-way is harmless and is read whole quickly.
// A see-through picture shows over black: its pixels come with their alpha multiplied in. The
// decoders' own words on a damaged picture stay off stderr: the refusal says it in one line.
ALLEGRO_BITMAP *decode(FileBytes &bytes, const std::string &kind) {
    const QuietStderr quiet;
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    al_set_new_bitmap_format(format_for(kind));
    ALLEGRO_FILE *in = al_open_memfile(bytes.data(), int64_t(bytes.size()), "r");
    ALLEGRO_BITMAP *decoded = in ? al_load_bitmap_f(in, kind.c_str()) : nullptr;
    if (in) {
        al_fclose(in);
    }
    al_restore_state(&state);
    return decoded;
}

// The middle square scaled once to the board and stood upright, and the board once more to the
// pattern.
bool scale_for_the_board(ALLEGRO_BITMAP *decoded, int orientation) {
    const int format = al_get_bitmap_format(decoded) == ALLEGRO_PIXEL_FORMAT_BGR_888
                           ? ALLEGRO_PIXEL_FORMAT_BGR_888
                           : ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE;
    ALLEGRO_LOCKED_REGION *locked = al_lock_bitmap(decoded, format, ALLEGRO_LOCK_READONLY);
    if (!locked) {
        return false;
    }
    const Region square =
        centre_square(al_get_bitmap_width(decoded), al_get_bitmap_height(decoded));
    SquarePicture board =
        scale_square(static_cast<const unsigned char *>(locked->data), locked->pitch,
                     locked->pixel_size, square, BOARD_PICTURE_SIDE);
    al_unlock_bitmap(decoded);
    turn_upright(board, orientation);
    SquarePicture pattern =
        scale_square(board.rgb.data(), board.side * 3, 3,
                     {0, 0, BOARD_PICTURE_SIDE, BOARD_PICTURE_SIDE}, PATTERN_PICTURE_SIDE);
    keep_picture(std::move(board), std::move(pattern));
    return true;
}

std::string refused(const std::string &problem) {
    return chosen + " " + problem;
}

}  // namespace

void choose_player_picture(const std::string &file) {
    chosen = file;
}

std::string load_player_picture() {
    forget_picture();
    if (chosen.empty()) {
        return "";
    }
    FileBytes bytes;
    if (const std::string problem = read_picture_file(chosen.c_str(), bytes); !problem.empty()) {
        return refused(problem);
    }
    const std::string kind = kind_of(bytes);
    if (kind.empty()) {
        return refused("is not a picture the game can read (PNG, JPEG, BMP, TGA, PCX or WebP)");
    }
    // The header's word is taken before decoding: a few bytes may declare a vast picture.
    const PictureSize declared = picture_size_in_header(bytes, kind);
    if (declared.known) {
        if (const std::string problem = picture_size_problem(declared.width, declared.height);
            !problem.empty()) {
            return refused(problem);
        }
    }
    if (picture_cut_short(bytes, kind)) {
        return refused(DAMAGED);
    }
    const int orientation = picture_orientation(bytes, kind);
    ALLEGRO_BITMAP *decoded = decode(bytes, kind);
    FileBytes().swap(bytes);
    if (!decoded) {
        return refused(DAMAGED);
    }
    std::string problem = picture_size_problem(uint32_t(al_get_bitmap_width(decoded)),
                                               uint32_t(al_get_bitmap_height(decoded)));
    if (problem.empty() && !scale_for_the_board(decoded, orientation)) {
        problem = "cannot be read back from memory";
    }
    al_destroy_bitmap(decoded);
    return problem.empty() ? "" : refused(problem);
}

void begin_loading_player_picture() {
    if (chosen.empty()) {
        loading_refusal = load_player_picture();
        return;
    }
    try {
        loading = std::thread([] { loading_refusal = load_player_picture(); });
    } catch (...) {
        // No thread to spare: the picture is loaded here, as it always could be.
        loading_refusal = load_player_picture();
    }
}

std::string finish_loading_player_picture() {
    if (loading.joinable()) {
        loading.join();
    }
    return std::exchange(loading_refusal, std::string());
}
