// The game's command line: it plays when given nothing, and answers --help and --version.
#pragma once

#include <cstdio>

// What the program should do before (or instead of) opening its window.
struct CommandLineAnswer {
    bool play;   // no arguments: start the game
    int status;  // otherwise the process's exit status, once the answer is written
};

// Writes the usage or the version to `out` for --help, -h or --version; writes the usage to `err`
// and refuses (status 2) anything else. A reply that cannot be written is a failure (status 1).
CommandLineAnswer answer_command_line(int argc, char **argv, std::FILE *out, std::FILE *err);
