// The left panel's plates: level buttons, level names, menu buttons, the counter and the pattern
// slot, each in its plain and its lit form.
#pragma once

#include "font_files.h"
#include "raster.h"

#include <string>

// paint_level_button: 30 x 30 digit plate, plain or selected
// paint_name_plate: 45 x 15 slot, empty when name is ""
// paint_menu_button: 110 x 30 labelled plate, plain or lit
// paint_counter_plate: the sunken plate the move count is written on
// paint_pattern_slot: the framed, empty square the pattern fades into
// paint_caption: a small gold-stamped caption centred on (cx, baseline)
// paint_divider: a thin gold rule w pixels long
void paint_level_button(raster &r, int x, int y, int level, bool selected, const font_files &fonts);
void paint_name_plate(raster &r, int x, int y, const std::string &name, const font_files &fonts);
void paint_menu_button(raster &r, int x, int y, const std::string &label, bool lit,
                       const font_files &fonts);
void paint_counter_plate(raster &r, int x, int y, int w, int h);
void paint_pattern_slot(raster &r, int x, int y, int size);
void paint_caption(raster &r, float cx, int baseline, const std::string &text, float em,
                   const font_files &fonts);
void paint_divider(raster &r, int x, int y, int w);
