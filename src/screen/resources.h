// The window, off-screen bitmaps, fonts and sounds every routine of the game shares.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

extern ALLEGRO_DISPLAY *display;
extern ALLEGRO_BITMAP *canvas;
extern ALLEGRO_BITMAP *backdrop;
extern ALLEGRO_BITMAP *info_panel;
extern ALLEGRO_BITMAP *sheet;
extern ALLEGRO_FONT *font_large;
extern ALLEGRO_FONT *font_medium;
extern ALLEGRO_FONT *font_small;
extern ALLEGRO_SAMPLE *sound_slide;
extern ALLEGRO_SAMPLE *sound_solved;
extern ALLEGRO_SAMPLE *sound_sweep;
