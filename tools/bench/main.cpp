// The benchmark of start-up, presents and every animation against its floor, on the real display.
//   przesuwanka-bench [--idle-seconds S] [--rounds N] [--starts N] [--resizes N] [--scale N]
//                     [--fullscreen] [--game-dir DIR] [--startup-only] [--picture FILE]
// (--idle-seconds is the time spent in each quiet state; --scale the window's, 1 to 4 as the
// game's;
// --fullscreen makes the window fill the screen, as the game's own option does; --startup-only
// measures start-up and memory alone; --picture plays that picture in every animation and quiet
// state, and adds its start to the start-up's)
#include <allegro5/allegro.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "animation_runs.h"
#include "app/player_picture.h"
#include "app/startup.h"
#include "bench_clock.h"
#include "call_log.h"
#include "child_runs.h"
#include "floor_measures.h"
#include "hint_times.h"
#include "idle_passes.h"
#include "platform/platform.h"
#include "report.h"
#include "screen/resources.h"
#include "session.h"
#include "window_resizes.h"

namespace {

struct Options {
    double idle_seconds = 20.0;
    int rounds = 3;
    int starts = 5;
    int scale = 1;
    bool fullscreen = false;
    int resizes = 10;
    std::string game_dir = PRZ_BENCH_GAME_DIR;
    bool session = false;
    bool startup_only = false;
    std::string picture;  // the whole path, as the game folder entered later still reaches it
};

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: przesuwanka-bench [--idle-seconds S] [--rounds N] [--starts N] "
                 "[--resizes N] [--scale N] [--fullscreen] [--game-dir DIR] [--startup-only] "
                 "[--picture FILE]\n");
    std::exit(2);
}

Options read_options(int argc, char **argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--session") {
            options.session = true;
            continue;
        }
        if (option == "--fullscreen") {
            options.fullscreen = true;
            continue;
        }
        if (option == "--startup-only") {
            options.startup_only = true;
            continue;
        }
        if (i + 1 >= argc) {
            usage();
        }
        const char *value = argv[++i];
        if (option == "--idle-seconds") {
            options.idle_seconds = std::atof(value);
        } else if (option == "--rounds") {
            options.rounds = std::atoi(value);
        } else if (option == "--starts") {
            options.starts = std::atoi(value);
        } else if (option == "--resizes") {
            options.resizes = std::atoi(value);
        } else if (option == "--scale") {
            options.scale = std::atoi(value);
        } else if (option == "--game-dir") {
            options.game_dir = value;
        } else if (option == "--picture") {
            char whole[PATH_MAX];
            options.picture = realpath(value, whole) ? whole : value;
        } else {
            usage();
        }
    }
    if (options.rounds < 1 || options.starts < 1 || options.idle_seconds <= 0.0 ||
        options.scale < 1 || options.scale > 4 || options.resizes < 0) {
        usage();
    }
    return options;
}

void progress(const char *what) {
    std::fprintf(stderr, "bench: %s\n", what);
}

// The window's size goes to the game before its window opens, and the renderer's thread count
// with it, as the game's own start sets them: in this process and in the measured child alike
// (scale 1 included, so a desktop's own scale never slips into the figures). The floor program,
// spawned from here, inherits the same thread count through the environment. Returns the count
// set, or null where the renderer chooses.
const char *ask_window(const Options &options) {
    platform_ask_scale(options.scale);
    if (options.fullscreen) {
        platform_ask_fullscreen();
    }
    const char *threads = platform_renderer_threads(480, 360);
    if (threads) {
        setenv("LP_NUM_THREADS", threads, 0);
    }
    return std::getenv("LP_NUM_THREADS");
}

// The arguments that open a child's window as this process's opens.
std::vector<std::string> window_arguments(const Options &options) {
    std::vector<std::string> arguments = {"--scale", std::to_string(options.scale)};
    if (options.fullscreen) {
        arguments.push_back("--fullscreen");
    }
    return arguments;
}

void note_window(BenchFigures &figures, const Options &options, const char *threads) {
    figures.fullscreen = options.fullscreen;
    figures.renderer_threads = threads ? threads : "";
    figures.window_width = al_get_display_width(display);
    figures.window_height = al_get_display_height(display);
}

}  // namespace

int main(int argc, char **argv) {
    const Options options = read_options(argc, argv);
    start_call_log();
    // The game reads its files from its working folder.
    if (chdir(options.game_dir.c_str()) != 0) {
        std::fprintf(stderr, "przesuwanka-bench: cannot enter the game folder %s\n",
                     options.game_dir.c_str());
        return 1;
    }
    const char *threads = ask_window(options);
    // The game's own start reads, checks and cuts the picture, as the game's command line has it.
    choose_player_picture(options.picture);
    if (options.session) {
        return run_short_session();
    }

    // A fullscreen window is the window manager's to make: it runs before anything opens a window.
    if (options.fullscreen && !wait_for_window_manager(30.0)) {
        std::fprintf(stderr, "przesuwanka-bench: --fullscreen needs a window manager running\n");
        return 1;
    }

    BenchFigures figures;
    figures.rounds = options.rounds;
    figures.load_at_start = load_average();
    figures.picture = options.picture;

    // The children run before this process opens its own window, and alternate, so that neither
    // side gets the quieter moments of the machine.
    progress("start-up and memory");
    // The children start in the game folder this process has entered, whatever path led there.
    figures.start =
        run_start_measures(options.starts, "./przesuwanka", own_folder() + "/przesuwanka-bench",
                           window_arguments(options), options.picture);
    if (options.startup_only) {
        print_start_only_report(figures);
        return 0;
    }

    init_game();
    figures.renderer = describe_renderer();
    figures.refresh_rate = al_get_display_refresh_rate(display);
    note_window(figures, options, threads);

    // The floor's presents are taken between the other measures too, so that they share the
    // machine's moments with them.
    const auto sample_presents = [&figures](int count) {
        const PacedPresents paced =
            sample_paced_presents(static_cast<double>(count) / figures.pace(), figures.pace());
        figures.paced_presents.insert(figures.paced_presents.end(), paced.each.begin(),
                                      paced.each.end());
    };
    progress("floor");
    sample_presents(200);
    figures.real_rests = measure_rests(game_rest_lengths());

    for (int round = 0; round < options.rounds; ++round) {
        progress(("animations, round " + std::to_string(round + 1)).c_str());
        run_animation_round(figures.segments);
        sample_presents(100);
    }

    progress("idle passes");
    figures.idle = run_idle_passes(options.idle_seconds, figures.pace());
    sample_presents(100);

    if (options.resizes > 0) {
        progress("resizes");
        figures.resizes = run_resizes(options.resizes, options.fullscreen);
    }

    // A rest length the list above lacks still gets its own real duration.
    std::vector<double> missing;
    for (const Segment &segment : figures.segments) {
        for (const auto &[length, times] : segment.rests) {
            if (!figures.real_rests.count(length)) {
                missing.push_back(length);
            }
        }
    }
    for (const auto &[length, real] : measure_rests(missing)) {
        figures.real_rests[length] = real;
    }

    // Last: it deals boards on the game's record alone, which the canvas does not show.
    progress("hints");
    figures.hints = time_hints(20);

    release_bare_present();
    shutdown_game();
    print_report(figures);
    return 0;
}
