// The fonts' characters: every font has, and draws, every character the game writes.
#pragma once

#include <allegro5/allegro_font.h>

#include <string>

// Every character of the texts the game writes, once each, in the order they first appear.
std::u32string characters_the_game_writes();
// After loading: the font has, and draws, every character the game writes. Returns why not,
// worded to follow the file's name, or an empty text.
std::string font_glyph_problem(ALLEGRO_FONT *font);
