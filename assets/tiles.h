// The tiles: blank faces, number glyphs cut from the faces, and miniature boards.
#pragma once

#include "font_files.h"
#include "raster.h"

// paint_level_face: the blank face of a level's tile at (x, y)
// paint_glyph_strip: the level's numbers, each on a copy of the face's own pixels
// paint_mini_board: a framed, solved board in small, the empty cell last
void paint_level_face(raster &r, int level, int x, int y);
void paint_glyph_strip(raster &r, int level, const font_files &fonts);
void paint_mini_board(raster &r, int x, int y, int size, int grid, const font_files &fonts);
