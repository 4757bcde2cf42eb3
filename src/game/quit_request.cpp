// Quitting asked for while the game waits on a held button or key.
#include "game/quit_request.h"

#include <allegro5/allegro.h>

#include "platform/platform.h"

bool quit_asked_now() {
    ALLEGRO_KEYBOARD_STATE keyboard;
    platform_read_keyboard(&keyboard);
    return al_key_down(&keyboard, ALLEGRO_KEY_ESCAPE) || platform_escape_pressed() ||
           platform_close_requested();
}
