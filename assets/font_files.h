// The TrueType files the painters letter with, all from Debian's free font packages.
#pragma once

#include <string>

struct font_files {
    std::string sans;             // Liberation Sans: the game's own text face
    std::string sans_bold;        // Liberation Sans Bold: small labels
    std::string numerals;         // DejaVu Sans Bold: tile numbers, button digits
    std::string numerals_narrow;  // DejaVu Sans Condensed Bold: two-digit numbers on small tiles
    std::string display;          // DejaVu Serif Bold: the banner
};

// Fonts found in the two font folders given.
font_files fonts_in(const std::string &liberation_dir, const std::string &dejavu_dir);
