// The shared resource handles: set once at start-up, alive for the whole run.
#include "screen/resources.h"

ALLEGRO_DISPLAY *display = nullptr;
ALLEGRO_BITMAP *canvas = nullptr;
ALLEGRO_BITMAP *backdrop = nullptr;
ALLEGRO_BITMAP *info_panel = nullptr;
ALLEGRO_BITMAP *sheet = nullptr;
ALLEGRO_BITMAP *picture_tiles = nullptr;
ALLEGRO_FONT *font_large = nullptr;
ALLEGRO_FONT *font_medium = nullptr;
ALLEGRO_FONT *font_small = nullptr;
std::atomic<ALLEGRO_SAMPLE *> sound_slide{nullptr};
std::atomic<ALLEGRO_SAMPLE *> sound_solved{nullptr};
std::atomic<ALLEGRO_SAMPLE *> sound_sweep{nullptr};
