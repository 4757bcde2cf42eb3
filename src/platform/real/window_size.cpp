// The real platform's window at any size: the game's picture at the largest whole scale that
// fits, centred on a border of one colour, fullscreen and back, and the pointer read back through
// the same scale and offset.
#include <allegro5/allegro.h>

#include "platform/frame_watch.h"
#include "platform/real/real_platform.h"
#include "platform/rules/window_scale.h"

namespace {

ALLEGRO_DISPLAY *window = nullptr;
int picture_width = 480, picture_height = 360;
int window_width = 0, window_height = 0;
PicturePlace place;

// The border is painted whole on the next frames drawn after the window's size changes or the
// desktop spoils it, and left alone otherwise: no frame draws on it. The back buffer may be any of
// a few the driver swaps between, so it is painted on as many frames as there can be buffers.
constexpr int BACK_BUFFERS_AT_MOST = 3;
int border_frames_owed = 0;

// The dark green of the table's baize, the colour the picture's own edges sit on, so that the
// picture lies on the table rather than in a frame of a new colour.
ALLEGRO_COLOR border_colour() {
    return al_map_rgb(9, 62, 24);
}

// The back buffer keeps its transform: every frame drawn on it from now on is enlarged and placed.
// Its bitmaps sample the nearest pixel, so each of the game's pixels becomes a square of one
// colour. The caller may be drawing elsewhere, and carries on where it was.
void place_picture_in_window() {
    window_width = al_get_display_width(window);
    window_height = al_get_display_height(window);
    place = place_picture(window_width, window_height, picture_width, picture_height);
    ALLEGRO_BITMAP *caller_target = al_get_target_bitmap();
    al_set_target_backbuffer(window);
    ALLEGRO_TRANSFORM enlarge;
    al_identity_transform(&enlarge);
    al_scale_transform(&enlarge, static_cast<float>(place.scale), static_cast<float>(place.scale));
    al_translate_transform(&enlarge, static_cast<float>(place.left), static_cast<float>(place.top));
    al_use_transform(&enlarge);
    if (caller_target) {
        al_set_target_bitmap(caller_target);
    }
    border_spoiled();
}

// Whether the window is to fill the screen, as the player's presses so far say. The window's own
// flag follows a request only once the window manager has answered, so a burst of F11 presses
// read from it would cancel out by chance; counted here, the last state always matches the count.
bool fullscreen_wanted = false;
// When the last press that flipped it was made, on Allegro's clock.
double last_flipping_press = -1.0;

// Whatever told the window its new size, the picture follows it and shows again.
void follow_window_size() {
    if (al_get_display_width(window) != window_width ||
        al_get_display_height(window) != window_height) {
        place_picture_in_window();
        window_spoiled();
    }
}

}  // namespace

void window_shows_picture(int width, int height) {
    picture_width = width;
    picture_height = height;
}

void fit_window(ALLEGRO_DISPLAY *new_window) {
    window = new_window;
    al_set_window_constraints(window, picture_width, picture_height, 0, 0);
    al_apply_window_constraints(window, true);
    place_picture_in_window();
    if (window_starts_fullscreen()) {
        toggle_fullscreen();
    }
}

void forget_window() {
    window = nullptr;
    fullscreen_wanted = false;
}

void window_resized(double event_time) {
    if (!window) {
        return;
    }
    ALLEGRO_BITMAP *caller_target = al_get_target_bitmap();
    al_acknowledge_resize(window);
    if (caller_target) {
        al_set_target_bitmap(caller_target);
    }
    tell_window_resize_taken(event_time);
    follow_window_size();
}

bool toggles_fullscreen(const ALLEGRO_KEYBOARD_EVENT &key) {
    const bool enter = key.keycode == ALLEGRO_KEY_ENTER || key.keycode == ALLEGRO_KEY_PAD_ENTER;
    if (key.keycode != ALLEGRO_KEY_F11 && !(enter && (key.modifiers & ALLEGRO_KEYMOD_ALT))) {
        return false;
    }
    // A held key flips the window once. But the library takes a press that follows the key's
    // release within a few milliseconds for the keyboard's own repeat, so a burst of quick taps
    // reaches the game as one press and its repeats. The keyboard repeats a held key only after a
    // delay of a tenth of a second and more: a repeat sooner than that after a press that counted
    // is a tap of its own, and counts too.
    constexpr double TAP_MERGED_AT_MOST = 0.05;
    if (key.repeat && key.timestamp - last_flipping_press > TAP_MERGED_AT_MOST) {
        return false;
    }
    last_flipping_press = key.timestamp;
    return true;
}

void toggle_fullscreen() {
    if (!window) {
        return;
    }
    // A window that fills the screen, not a change of the screen's mode. The window manager gives
    // the new size; Allegro waits for it here, and a resize event follows too.
    fullscreen_wanted = !fullscreen_wanted;
    ALLEGRO_BITMAP *caller_target = al_get_target_bitmap();
    al_set_display_flag(window, ALLEGRO_FULLSCREEN_WINDOW, fullscreen_wanted);
    if (caller_target) {
        al_set_target_bitmap(caller_target);
    }
    follow_window_size();
}

void paint_border_if_owed() {
    if (!window || border_frames_owed == 0) {
        return;
    }
    --border_frames_owed;
    // The whole back buffer: the frame drawn next covers the picture's part.
    al_set_target_backbuffer(window);
    al_clear_to_color(border_colour());
}

void border_spoiled() {
    const bool picture_fills_window = place.left == 0 && place.top == 0 &&
                                      picture_width * place.scale >= window_width &&
                                      picture_height * place.scale >= window_height;
    border_frames_owed = picture_fills_window ? 0 : BACK_BUFFERS_AT_MOST;
}

GamePlace to_game_place(int window_x, int window_y) {
    const PicturePoint point =
        picture_point(place, picture_width, picture_height, window_x, window_y);
    // Just outside the picture's top-left corner, where no tile or button lies.
    constexpr GamePlace NOWHERE{-1, -1};
    return point.inside ? GamePlace{point.x, point.y} : NOWHERE;
}
