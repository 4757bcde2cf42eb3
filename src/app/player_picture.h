// The picture the player names on the command line, read, checked and made into the board's.
#pragma once

#include <string>

// The picture the next start plays; an empty name plays the numbers.
void choose_player_picture(const std::string &file);
// Reads, checks and decodes the chosen picture and hands it, scaled, to the board; with the image
// add-on started and before the window opens. Returns the one line that refuses it (its name and
// why), or an empty text when it plays or none was chosen.
std::string load_player_picture();
// The same load on a thread of its own, beside the rest of the start (the picture may take most of
// a second to decode); finishing waits for it and returns its refusal. Finishing when no load was
// begun, or a second time, returns an empty text.
void begin_loading_player_picture();
std::string finish_loading_player_picture();
