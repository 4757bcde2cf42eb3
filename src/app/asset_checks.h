// Checks of the six asset files, before and after Allegro loads them: what Allegro would take
// without a word, and what it could not survive.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include <string>

// Each check returns why the file is unfit, worded to follow the file's name ("is a
// directory, not a file"), or an empty text when the file is fit.

// The file is a regular file (or a link to one) that can be opened for reading.
std::string file_problem(const char *file);
// Before loading: a PNG picture whose size, read from its header, the game can use as its sheet.
std::string sheet_file_problem(const char *file);
// Before loading: a WAV in a format the game plays, holding all the sound its header declares.
std::string sound_problem(const char *file);
// Before loading: every table the font's directory lists lies inside the file.
std::string font_file_problem(const char *file);

// After loading: the sheet keeps the colour rules the moves rely on.
std::string sheet_colour_problem(ALLEGRO_BITMAP *sheet);
// Every character the game writes with its fonts while it runs, once each.
std::u32string characters_the_game_writes();
// After loading: the font has, and draws, every character the game writes.
std::string font_glyph_problem(ALLEGRO_FONT *font);
// After loading: the sample holds every frame the file's header declares.
std::string sample_length_problem(const char *file, ALLEGRO_SAMPLE *sample);
