// The picture the player names on the command line, read, checked and made into the board's.
#pragma once

#include <string>

// The picture the next start plays; an empty name plays the numbers.
void choose_player_picture(const std::string &file);
// Reads, checks and decodes the chosen picture and hands it, scaled, to the board; with the image
// add-on started and before the window opens. Returns the one line that refuses it (its name and
// why), or an empty text when it plays or none was chosen.
std::string load_player_picture();
