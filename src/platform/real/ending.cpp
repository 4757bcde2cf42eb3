// How the real game ends when the outside world fails it: at once and with its own line when the
// X display goes, even inside a library that crashes on losing it, and within a bound when a
// library's shut-down would wait on a server that no longer answers.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/real/real_platform.h"

namespace {

// The stderr the game was started with. While the sound libraries start, or the window is made,
// stderr points at /dev/null to keep their chatter from the player; the game's own last line
// must still reach the player.
std::atomic<int> real_stderr{STDERR_FILENO};

// Whether a socket's far end is an X server: its local socket (named or abstract) or its TCP
// port. Only calls that are safe inside a signal handler.
bool is_x_server(const sockaddr_storage &peer, socklen_t length) {
    if (peer.ss_family == AF_UNIX) {
        const auto &local = reinterpret_cast<const sockaddr_un &>(peer);
        static const char X_SOCKETS[] = "/.X11-unix/X";
        const size_t path_length =
            length > offsetof(sockaddr_un, sun_path) ? length - offsetof(sockaddr_un, sun_path) : 0;
        const size_t name_length = sizeof X_SOCKETS - 1;
        for (size_t at = 0; at + name_length <= path_length && at < sizeof local.sun_path; ++at) {
            if (std::memcmp(local.sun_path + at, X_SOCKETS, name_length) == 0) {
                return true;
            }
        }
        return false;
    }
    unsigned port = 0;
    if (peer.ss_family == AF_INET) {
        port = ntohs(reinterpret_cast<const sockaddr_in &>(peer).sin_port);
    } else if (peer.ss_family == AF_INET6) {
        port = ntohs(reinterpret_cast<const sockaddr_in6 &>(peer).sin6_port);
    }
    // X servers listen on 6000 + the display's number.
    return port >= 6000 && port < 6100;
}

// True when an X server the game was connected to has hung up. Only calls that are safe inside a
// signal handler.
bool x_server_hung_up() {
    constexpr int DESCRIPTORS_LOOKED_AT = 1024;
    for (int fd = 0; fd < DESCRIPTORS_LOOKED_AT; ++fd) {
        sockaddr_storage peer;
        socklen_t length = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &length) != 0 ||
            !is_x_server(peer, length)) {
            continue;
        }
        pollfd connection{fd, POLLRDHUP, 0};
        if (poll(&connection, 1, 0) == 1 &&
            (connection.revents & (POLLRDHUP | POLLHUP | POLLERR))) {
            return true;
        }
    }
    return false;
}

// The GL library reads replies from the X server without Xlib's checks: a reply that never comes
// because the server has gone crashes it before Xlib can tell anyone. A crash with the X server
// gone is that loss, and ends as every other loss of the display does; any other crash is left
// to whatever handled it before.
constexpr int CRASHES[] = {SIGSEGV, SIGBUS, SIGABRT};
struct sigaction before_the_game[sizeof CRASHES / sizeof CRASHES[0]];

void on_crash(int signal) {
    if (x_server_hung_up()) {
        end_because_the_display_went_away();
    }
    for (size_t i = 0; i < sizeof CRASHES / sizeof CRASHES[0]; ++i) {
        if (CRASHES[i] == signal) {
            sigaction(signal, &before_the_game[i], nullptr);
        }
    }
    // Returning runs the crashing instruction again, now under the old handling; a crash raised
    // by a call is raised again.
    if (signal == SIGABRT) {
        raise(signal);
    }
}

// Set by the first caller that ends the game: a second one waits for that end.
std::atomic<bool> ending{false};
std::atomic<RefusalShowing> refusal_showing{nullptr};

}  // namespace

void end_at_once(const char *message, size_t length, int status) {
    if (!ending.exchange(true)) {
        const ssize_t written = write(real_stderr, message, length);
        (void)written;
        _exit(status);
    }
    for (;;) {
        pause();
    }
}

void platform_show_refusals_with(RefusalShowing show) {
    refusal_showing = show;
}

void end_refusing(const char *message, size_t length) {
    if (!ending.exchange(true)) {
        const ssize_t written = write(real_stderr, message, length);
        (void)written;
        // The line less the game's name before it and its end, as the game's own refusals show it.
        static const char NAME[] = "przesuwanka: ";
        const RefusalShowing show = refusal_showing;
        if (show && length > sizeof NAME && std::strncmp(message, NAME, sizeof NAME - 1) == 0) {
            show(std::string(message + sizeof NAME - 1, length - sizeof NAME));
        }
        _exit(EXIT_FAILURE);
    }
    for (;;) {
        pause();
    }
}

void end_because_the_display_went_away() {
    static const char MESSAGE[] = "przesuwanka: the X display went away; the game ends\n";
    end_at_once(MESSAGE, sizeof MESSAGE - 1, EXIT_FAILURE);
}

void keep_the_real_stderr() {
    const int kept = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (kept >= 0) {
        real_stderr = kept;
    }
}

void end_when_a_library_crashes_on_a_lost_display() {
    for (size_t i = 0; i < sizeof CRASHES / sizeof CRASHES[0]; ++i) {
        struct sigaction action = {};
        action.sa_handler = on_crash;
        sigemptyset(&action.sa_mask);
        sigaction(CRASHES[i], &action, &before_the_game[i]);
    }
}

// One watchdog for the whole ending: each call may bring its end nearer, never put it off.
void platform_end_within(double seconds, int status) {
#ifdef __SANITIZE_ADDRESS__
    // A build that checks memory does its leak check as the process exits, slowly: the bound
    // must not cut it short and pass a leak off as a clean end.
    seconds *= 20.0;
#endif
    using Clock = std::chrono::steady_clock;
    static std::atomic<Clock::rep> end_at{0};
    static std::atomic<int> end_status{0};
    static std::atomic<bool> watching{false};
    const Clock::rep asked = (Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(seconds)))
                                 .time_since_epoch()
                                 .count();
    end_status = status;
    Clock::rep current = end_at;
    while ((current == 0 || asked < current) && !end_at.compare_exchange_weak(current, asked)) {
    }
    if (watching.exchange(true)) {
        return;
    }
    static constexpr auto LOOK_AGAIN = std::chrono::milliseconds(20);
    // A shut-down that waits on a frozen server waits for ever: past the bound, nothing is left
    // that the player would miss, and the process ends as it meant to.
    try {
        std::thread([] {
            for (;;) {
                const Clock::time_point end{Clock::duration(end_at.load())};
                if (Clock::now() >= end) {
                    _exit(end_status);
                }
                // Awake now and then: a later call may have brought the end nearer.
                std::this_thread::sleep_until(std::min(end, Clock::now() + LOOK_AGAIN));
            }
        }).detach();
    } catch (...) {
        // No thread to spare: the shut-down runs unguarded, as it always could.
    }
}
