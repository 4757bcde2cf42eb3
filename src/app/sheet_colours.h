// The sheet's colour rules: where the empty colour must be, and where it must never be.
#pragma once

#include <allegro5/allegro.h>

#include <string>

// After decoding, before the magenta key: the sheet keeps the colour rules the moves rely on.
// Returns why it breaks them, worded to follow the file's name, or an empty text.
std::string sheet_colour_problem(ALLEGRO_BITMAP *sheet);
