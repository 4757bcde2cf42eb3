// The game's command line: it plays when given nothing, a window scale, fullscreen or a picture,
// and answers --help and --version.
#pragma once

#include <cstdio>
#include <string>

// What the program should do before (or instead of) opening its window.
struct CommandLineAnswer {
    bool play;      // no arguments, or only the window's scale and fullscreen: start the game
    int status;     // otherwise the process's exit status, once the answer is written
    int scale = 0;  // --scale N or --scale=N, 1 to 4; 0 when the desktop's scale is to be taken
    bool fullscreen = false;   // --fullscreen: the window starts filling the screen
    std::string picture = {};  // the picture to play in place of the numbers; empty for numbers
};

// Plays for no arguments, --scale N, --fullscreen, a picture's name, or any of them together, each
// at most once (the picture is read at start-up, not here); writes the usage or
// the version to `out` for --help, -h or --version; refuses (status 2) anything else, a scale other
// than 1 to 4 included, with one line on `err` that names the fault and points to --help. A reply
// that cannot be written is a failure (status 1).
CommandLineAnswer answer_command_line(int argc, char **argv, std::FILE *out, std::FILE *err);
