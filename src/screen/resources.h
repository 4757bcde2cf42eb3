// The window, off-screen bitmaps, fonts and sounds every routine of the game shares.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include <atomic>

extern ALLEGRO_DISPLAY *display;
extern ALLEGRO_BITMAP *canvas;
extern ALLEGRO_BITMAP *backdrop;
extern ALLEGRO_BITMAP *info_panel;
extern ALLEGRO_BITMAP *sheet;
// The player's picture cut into the level's tiles, with the pattern beside them; null when the
// game plays numbers, or before the first deal.
extern ALLEGRO_BITMAP *picture_tiles;
extern ALLEGRO_FONT *font_large;
extern ALLEGRO_FONT *font_medium;
extern ALLEGRO_FONT *font_small;
// The sounds come up beside the window's first frames, on a thread of their own: each is null
// until it is loaded.
extern std::atomic<ALLEGRO_SAMPLE *> sound_slide;
extern std::atomic<ALLEGRO_SAMPLE *> sound_solved;
extern std::atomic<ALLEGRO_SAMPLE *> sound_sweep;
