// Making the process safe to start and to run, whatever descriptors, limits and signals its
// launcher handed over, with the libraries' own chatter kept off the player's stderr.
#include "app/safe_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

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

// Running, the game holds about fifteen descriptors (the X connection, the sound server, its
// fonts, the libraries' pipes), and some libraries abort when they cannot get one. A low limit
// is raised as far as the system allows; a start that would still run short is refused.
std::string make_room_for_open_files() {
    constexpr rlim_t needed = 32;
    rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= needed) {
        return "";
    }
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= needed) {
        limit.rlim_cur = needed;
        if (setrlimit(RLIMIT_NOFILE, &limit) == 0) {
            return "";
        }
    }
    return "cannot start with at most " + std::to_string(limit.rlim_max) +
           " files open at once (ulimit -n); the game needs " + std::to_string(needed);
}

// The sound libraries try every driver they know and report on stderr each one that is missing,
// and the GL library reports a missing driver in lines of its own; none of that is the player's
// business, and it would bury the game's own message.
QuietStderr::QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) {
        std::fflush(stderr);
        dup2(null, STDERR_FILENO);
    }
    if (null >= 0) {
        close(null);
    }
}

QuietStderr::~QuietStderr() {
    if (saved_ >= 0) {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
}
