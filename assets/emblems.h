// The two show pieces: the banner with the game's name and the badge for a solved board.
#pragma once

#include "font_files.h"
#include "raster.h"

// paint_banner: 355 x 58 plaque with the name, bold enough to read at two thirds size
// paint_badge: 110 x 110 gold medal that covers the pattern once the board is solved
void paint_banner(raster &r, int x, int y, int w, int h, const font_files &fonts);
void paint_badge(raster &r, int x, int y, int size, const font_files &fonts);
