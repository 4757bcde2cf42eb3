// The sheet's colour rules: where the empty colour must be, and where it must never be.
#pragma once

#include <allegro5/allegro.h>

#include <string>

// After decoding, before the magenta key: the sheet keeps the colour rules the moves rely on.
// Returns why it breaks them, worded to follow the file's name, or an empty text.
std::string sheet_colour_problem(ALLEGRO_BITMAP *sheet);
// The magenta key: every pixel of exactly opaque magenta (255, 0, 255) becomes transparent black,
// pixel for pixel what the library's mask conversion makes of it, in one pass over the bytes of a
// sheet decoded into memory. Returns false, the sheet unchanged, when its pixels cannot be read.
bool key_out_magenta(ALLEGRO_BITMAP *sheet);
