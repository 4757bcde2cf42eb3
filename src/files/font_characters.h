// The fonts' characters: every font has, and draws, every character the game writes.
#pragma once

#include <string>

#include "files/file_kinds.h"

// Every character of the texts the game writes, once each, in the order they first appear.
std::u32string characters_the_game_writes();
// The font in `bytes`, at the height in pixels the game writes with, has and draws every
// character the game writes. Returns why not, worded to follow the file's name, or an empty text.
std::string font_glyph_problem(const FileBytes &bytes, int pixel_height);
