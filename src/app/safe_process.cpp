// Making the process safe to start, whatever descriptors and signals its launcher handed over.
#include "app/safe_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

void make_process_safe() {
    // A launcher may start the game with stderr closed. The next file opened would then take
    // descriptor 2, and the libraries' messages would be written into it: into the X connection,
    // which then blocks for ever. /dev/null holds each closed standard descriptor instead; opened
    // in order, each open takes the lowest free number, which is the one that was closed.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) == -1) {
                _exit(1);
            }
        }
    }
    // With stderr a pipe nobody reads any more, the first message would kill the game.
    std::signal(SIGPIPE, SIG_IGN);
}
