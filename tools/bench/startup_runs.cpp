// Start-up and memory measured from outside: child processes timed to their first frame and to
// their window's mapping, the step program's moments and the memory by library.
#include "startup_runs.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "bench_clock.h"

// Passed to posix_spawn so each child inherits this process's environment, the X display's
// variable among it.
extern char **environ;

namespace {

// A ratio, used for both first frame and peak memory: with a floor of 200 ms the game may take up
// to 210 ms.
constexpr double START_TARGET = 1.05;        // first frame and peak memory over the library floor
constexpr double BARE_FRAME_TARGET = 1.20;   // first frame over the bare window's
constexpr double BARE_MAPPED_TARGET = 1.10;  // window mapped over the bare window's
// Seconds to wait for a MapNotify before the launch counts as failed.
constexpr double MAP_TIMEOUT = 10.0;

// The vector is taken by value, so whatever median_of does to the array leaves the caller's vector
// as it was.
double median(std::vector<double> values) {
    return median_of(values.data(), static_cast<int>(values.size()));
}

// Resident memory by the file each mapping comes from (its last path element); heap, stacks and
// anonymous memory by their own names.
std::map<std::string, long> memory_by_library(pid_t process) {
    // An empty map comes back when the process's smaps cannot be opened, for instance once it has
    // exited.
    std::map<std::string, long> resident;
    std::FILE *smaps = std::fopen(("/proc/" + std::to_string(process) + "/smaps").c_str(), "r");
    if (!smaps) {
        return resident;
    }
    // Rss lines seen before any mapping's own line go to this name.
    std::string current = "[anonymous]";
    char line[4096];
    while (std::fgets(line, sizeof line, smaps)) {
        unsigned long start = 0, end = 0;
        // The path stays empty for a mapping line with no sixth field, and such a mapping then
        // counts as "[anonymous]".
        char path[4096] = "";
        long kib = 0;
        // A mapping's own line starts "start-end"; its fields' lines start with a name.
        if (std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %4095s", &start, &end, path) >= 2) {
            const char *slash = std::strrchr(path, '/');
            // Keeping the last path element only lets every mapping of one library add into one
            // entry, and "[heap]" has no slash and stays as it is.
            current = *path ? (slash ? slash + 1 : path) : "[anonymous]";
        } else if (std::sscanf(line, "Rss: %ld kB", &kib) == 1) {
            resident[current] += kib;
        }
    }
    std::fclose(smaps);
    return resident;
}

// Spawns the program with its output thrown away and times it to the first window the X server
// maps on the root; with `memory` set, reads its memory by library half a second later (the
// game's title then on the window). A program still running then is ended. Returns a negative
// time when no window was mapped.
double time_to_mapped(const std::string &program, const std::vector<std::string> &arguments,
                      std::map<std::string, long> *memory) {
    // A connection of this program's own, used only to watch the root window.
    Display *x = XOpenDisplay(nullptr);
    if (!x) {
        return -1.0;
    }
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    // Passing True throws away the events queued so far, so only maps after the spawn can count.
    XSync(x, True);
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &word : words) {
        // argv points into `words`, which must live until posix_spawn has returned.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const double spawned = monotonic_seconds();
    // argv[0] is used as a path; posix_spawn does not search PATH.
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    double mapped = -1.0;
    // A failed spawn skips the loop; otherwise it ends on the first map or after MAP_TIMEOUT
    // seconds.
    while (failed == 0 && mapped < 0.0 && monotonic_seconds() < spawned + MAP_TIMEOUT) {
        while (XPending(x) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            // The first MapNotify seen counts, whichever window under the root it belongs to.
            if (event.type == MapNotify && mapped < 0.0) {
                mapped = monotonic_seconds() - spawned;
            }
        }
        pollfd connection{ConnectionNumber(x), POLLIN, 0};
        if (mapped < 0.0) {
            // Waits up to 10 ms for more X traffic rather than spinning; once mapped, the loop
            // ends without waiting.
            poll(&connection, 1, 10);
        }
    }
    XCloseDisplay(x);
    if (failed != 0) {
        return -1.0;
    }
    if (memory && mapped >= 0.0) {
        // Half a second after the mapping, so the title is on the window when memory is read.
        usleep(500000);
        *memory = memory_by_library(child);
    }
    int status = 0;
    // Up to 200 tries 10 ms apart, about two seconds: SIGTERM on the first try, SIGKILL on the
    // hundredth. A child that has already exited is reaped at once and gets no signal.
    for (int tries = 0; tries < 200 && waitpid(child, &status, WNOHANG) == 0; ++tries) {
        if (tries == 0 || tries == 100) {
            kill(child, tries == 0 ? SIGTERM : SIGKILL);
        }
        usleep(10000);
    }
    return mapped;
}

// The step program's lines "step <name> <moment>".
void read_steps(const ChildRun &run, StartFigures &figures) {
    // The first word of each line is dropped; reading stops at the first line that is not three
    // words ending in a number.
    std::istringstream lines(run.output);
    std::string kind, name;
    double moment = 0.0;
    std::vector<std::pair<std::string, double>> steps;
    while (lines >> kind >> name >> moment) {
        // A moment of 100.042 from a run spawned at 100.000 is kept as 0.042 seconds since spawn.
        steps.push_back({name, moment - run.spawned});
    }
    // A run that printed no steps adds nothing, so `steps.size()` counts only runs that reported.
    if (!steps.empty()) {
        figures.steps.push_back(steps);
    }
}

// One start of the short session with the picture, and one decoding of it by the add-on alone.
void measure_picture_start(const std::string &session, std::vector<std::string> arguments,
                           StartFigures &figures) {
    // `arguments` is a copy, so the picture's arguments do not reach the caller's session
    // arguments.
    arguments.insert(arguments.end(), {"--picture", figures.picture});
    figures.game_with_picture.push_back(run_child(session, arguments));
    const ChildRun load =
        run_child(own_folder() + "/przesuwanka-bench-picture-load", {figures.picture});
    double seconds = 0.0;
    // The decoding program's output must give seconds, width and height; otherwise that round's
    // decoding is left out. The size is rewritten each round.
    if (std::sscanf(load.output.c_str(), "%lf %d %d", &seconds, &figures.picture_width,
                    &figures.picture_height) == 3) {
        figures.picture_loads.push_back(seconds);
    }
}

struct Medians {
    // The count of runs that were ok; the medians stay 0.0 when it is zero.
    size_t runs = 0;
    double startup = 0.0, peak_mib = 0.0;
};

Medians medians_of(const std::vector<ChildRun> &runs) {
    std::vector<double> startup, peak;
    for (const ChildRun &run : runs) {
        if (run.ok) {
            startup.push_back(run.startup);
            // Peak KiB to MiB: 51200 KiB is 50.0 MiB.
            peak.push_back(static_cast<double>(run.peak_kib) / 1024.0);
        }
    }
    Medians medians;
    medians.runs = startup.size();
    if (medians.runs > 0) {
        medians.startup = median(startup);
        medians.peak_mib = median(peak);
    }
    return medians;
}

// The start with a player's picture, held to the library floor plus the add-on's own decoding of
// that picture: the game's cutting and scaling of it must cost next to nothing beside them.
void print_picture_start(const StartFigures &figures, const Medians &floor) {
    if (figures.picture.empty()) {
        return;
    }
    const Medians game = medians_of(figures.game_with_picture);
    if (game.runs == 0 || figures.picture_loads.empty()) {
        std::printf(
            "Start with the picture %s: the child runs failed (%zu of %zu game runs, %zu "
            "decodings reported).\n\n",
            figures.picture.c_str(), game.runs, figures.game_with_picture.size(),
            figures.picture_loads.size());
        return;
    }
    const double load = median(figures.picture_loads);
    // The limit is the sum of the two medians: a 180 ms floor and a 25 ms decoding allow 205 ms.
    const double allowed = floor.startup + load;
    std::printf(
        "| Start with a player's picture, %d x %d (medians of %zu runs, interleaved) | Game | "
        "Library floor program | Image add-on's decoding alone | Floor + decoding | Target | Met "
        "|\n| --- | ---: | ---: | ---: | ---: | --- | --- |\n",
        figures.picture_width, figures.picture_height, game.runs);
    std::printf(
        "| process start to first frame | %.1f ms | %.1f ms | %.1f ms | %.1f ms | ≤ library "
        "floor + decoding | %s |\n",
        game.startup * 1e3, floor.startup * 1e3, load * 1e3, allowed * 1e3,
        game.startup <= allowed ? "yes" : "**no**");
    std::printf(
        "| peak resident memory, GNU time | %.1f MiB | %.1f MiB | | | (for the record) | "
        "|\n\n",
        game.peak_mib, floor.peak_mib);
}

void print_steps(const StartFigures &figures) {
    if (figures.steps.empty()) {
        return;
    }
    std::printf(
        "| The start-up step by step (medians of %zu runs of the step program: the game's file "
        "checks, then each library call of its start in the order once taken) | Step ms | From "
        "spawn ms |\n| --- | ---: | ---: |\n",
        figures.steps.size());
    // The first run's steps give the rows in order. Another run counts for a row only when it has
    // the same step name at the same position, and the first run always does, so `took` and `at`
    // are never empty.
    const std::vector<std::pair<std::string, double>> &first = figures.steps.front();
    for (size_t i = 0; i < first.size(); ++i) {
        std::vector<double> at, took;
        for (const auto &run : figures.steps) {
            if (i < run.size() && run[i].first == first[i].first) {
                at.push_back(run[i].second);
                // A step's own time is its moment minus the previous step's in the same run; the
                // first step's is measured from the spawn.
                took.push_back(run[i].second - (i > 0 ? run[i - 1].second : 0.0));
            }
        }
        // The mapping is seen from the X server while the display is being made: its moment is
        // its own, not a step after the one before.
        const bool seen_apart = first[i].first == "window-mapped";
        char step[32] = "(within display-made)";
        if (!seen_apart) {
            std::snprintf(step, sizeof step, "%.1f", median(took) * 1e3);
        }
        std::printf("| %s | %s | %.1f |\n", first[i].first.c_str(), step, median(at) * 1e3);
    }
    if (!figures.bare_libraries.empty()) {
        std::printf("| the bare window program's libraries-loaded, for comparison | %.1f | |\n",
                    median(figures.bare_libraries) * 1e3);
    }
    std::printf("\n");
}

void print_memory(const char *whose, const std::map<std::string, long> &memory) {
    std::vector<std::pair<long, std::string>> sorted;
    long total = 0, rest = 0;
    for (const auto &[library, kib] : memory) {
        sorted.push_back({kib, library});
        total += kib;
    }
    // Reverse iterators sort from the largest KiB down, ties by name.
    std::sort(sorted.rbegin(), sorted.rend());
    std::printf("| Resident memory by library, %s (%.1f MiB in all) | MiB |\n| --- | ---: |\n",
                whose, total / 1024.0);
    for (const auto &[kib, library] : sorted) {
        // Libraries under 1024 KiB are folded into the last row.
        if (kib >= 1024) {
            std::printf("| %s | %.1f |\n", library.c_str(), kib / 1024.0);
        } else {
            rest += kib;
        }
    }
    std::printf("| everything under 1 MiB | %.1f |\n\n", rest / 1024.0);
}

}  // namespace

StartFigures run_start_measures(int starts, const std::string &game, const std::string &session,
                                const std::vector<std::string> &window,
                                const std::string &picture) {
    StartFigures figures;
    figures.picture = picture;
    const std::string folder = own_folder();
    std::vector<std::string> session_arguments = {"--session", "--game-dir", "."};
    session_arguments.insert(session_arguments.end(), window.begin(), window.end());
    // `window` must hold at least two words; the bare window and step programs get only those two,
    // the "--scale N" they read.
    std::vector<std::string> scale_only(window.begin(), window.begin() + 2);
    // Every kind runs once in each round, so a quiet or busy stretch of the machine falls on all
    // of them alike.
    for (int i = 0; i < starts; ++i) {
        figures.game.push_back(run_child(session, session_arguments));
        if (!picture.empty()) {
            measure_picture_start(session, session_arguments, figures);
        }
        figures.library_floor.push_back(
            run_child(folder + "/przesuwanka-bench-library-floor", window));
        figures.bare_window.push_back(
            run_child(folder + "/przesuwanka-bench-bare-window", scale_only));
        double flipped = 0.0, entered = 0.0;
        // The bare window program prints its first flip and its entry into `main`; the entry minus
        // the spawn moment is the libraries' loading time.
        if (figures.bare_window.back().ok && std::sscanf(figures.bare_window.back().output.c_str(),
                                                         "%lf %lf", &flipped, &entered) == 2) {
            figures.bare_libraries.push_back(entered - figures.bare_window.back().spawned);
        }
        read_steps(run_child(folder + "/przesuwanka-bench-startup-steps", scale_only), figures);
        // Memory by library is read only in the last round, from the game as players launch it.
        const bool last = i + 1 == starts;
        const double game_mapped =
            time_to_mapped(game, window, last ? &figures.game_memory : nullptr);
        const double bare_mapped =
            time_to_mapped(folder + "/przesuwanka-bench-bare-window", scale_only, nullptr);
        // A negative time means no mapping was seen, and that launch is left out.
        if (game_mapped >= 0.0) {
            figures.game_mapped.push_back(game_mapped);
        }
        if (bare_mapped >= 0.0) {
            figures.bare_mapped.push_back(bare_mapped);
        }
    }
    return figures;
}

void print_start_report(const StartFigures &figures) {
    const Medians game = medians_of(figures.game);
    const Medians floor = medians_of(figures.library_floor);
    const Medians bare = medians_of(figures.bare_window);
    // Any kind without a figure gets the counts line in place of the tables, which also keeps the
    // ratios below from dividing by zero.
    if (game.runs == 0 || floor.runs == 0 || bare.runs == 0 || figures.game_mapped.empty() ||
        figures.bare_mapped.empty()) {
        std::printf(
            "Start-up and memory: the child runs failed (%zu of %zu game, %zu of %zu library "
            "floor, "
            "%zu of %zu bare window runs reported; %zu and %zu windows seen mapped).\n\n",
            game.runs, figures.game.size(), floor.runs, figures.library_floor.size(), bare.runs,
            figures.bare_window.size(), figures.game_mapped.size(), figures.bare_mapped.size());
        return;
    }
    const double game_mapped = median(figures.game_mapped);
    const double bare_mapped = median(figures.bare_mapped);
    std::printf(
        "| Start and memory (medians of %zu runs, interleaved) | Game | Library floor program | "
        "Bare window program | Game / the one held to | Target | Met |\n"
        "| --- | ---: | ---: | ---: | ---: | --- | --- |\n",
        game.runs);
    // A game at 210 ms against a floor at 200 ms gives 1.050, which meets 1.05.
    std::printf(
        "| process start to first frame | %.1f ms | %.1f ms | %.1f ms | %.3f | ≤ %.2f × "
        "library floor | %s |\n",
        game.startup * 1e3, floor.startup * 1e3, bare.startup * 1e3, game.startup / floor.startup,
        START_TARGET, game.startup <= START_TARGET * floor.startup ? "yes" : "**no**");
    std::printf(
        "| process start to first frame | %.1f ms | | %.1f ms | %.3f | ≤ %.2f × bare "
        "window | %s |\n",
        game.startup * 1e3, bare.startup * 1e3, game.startup / bare.startup, BARE_FRAME_TARGET,
        game.startup <= BARE_FRAME_TARGET * bare.startup ? "yes" : "**no**");
    std::printf(
        "| launch to window mapped (the game as played; first MapNotify) | %.1f ms | | "
        "%.1f ms | %.3f | ≤ %.2f × bare window | %s |\n",
        game_mapped * 1e3, bare_mapped * 1e3, game_mapped / bare_mapped, BARE_MAPPED_TARGET,
        game_mapped <= BARE_MAPPED_TARGET * bare_mapped ? "yes" : "**no**");
    std::printf(
        "| peak resident memory, GNU time (the game: a short session) | %.1f MiB | %.1f "
        "MiB | %.1f MiB | %.3f | ≤ %.2f × library floor | %s |\n\n",
        game.peak_mib, floor.peak_mib, bare.peak_mib, game.peak_mib / floor.peak_mib, START_TARGET,
        game.peak_mib <= START_TARGET * floor.peak_mib ? "yes" : "**no**");
    print_picture_start(figures, floor);
    print_steps(figures);
    // The map stays empty when the last round's game window was never mapped or its smaps could
    // not be read.
    if (!figures.game_memory.empty()) {
        print_memory("the game, its title on the window", figures.game_memory);
    }
}
