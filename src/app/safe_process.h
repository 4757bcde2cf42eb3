// Making the process safe to start and to run, whatever descriptors, limits and signals its
// launcher handed over, with the libraries' own chatter kept off the player's stderr.
#pragma once

#include <string>

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, and ignores SIGPIPE. Called
// first thing in main(), before anything opens a file.
void make_process_safe();

// Raises a low limit on open files to what the game needs running. Empty when the game has room
// enough; else why it cannot start.
std::string make_room_for_open_files();

// For as long as it lives, what the libraries write on stderr goes to /dev/null.
class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr &) = delete;
    QuietStderr &operator=(const QuietStderr &) = delete;

  private:
    int saved_;
};
