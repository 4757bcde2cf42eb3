// The benchmark of start-up, presents and every animation against its floor, on the real display.
//   przesuwanka-bench [--idle-seconds S] [--rounds N] [--starts N] [--scale N] [--game-dir DIR]
// (--idle-seconds is the time spent in each quiet state; --scale the window's, a whole number)
#include <allegro5/allegro.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "animation_runs.h"
#include "app/startup.h"
#include "bench_clock.h"
#include "block_moves.h"
#include "call_log.h"
#include "child_runs.h"
#include "floor_measures.h"
#include "idle_passes.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "report.h"
#include "session.h"

namespace {

struct Options {
    double idle_seconds = 20.0;
    int rounds = 3;
    int starts = 5;
    int scale = 1;
    std::string game_dir = PRZ_BENCH_GAME_DIR;
    bool session = false;
};

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: przesuwanka-bench [--idle-seconds S] [--rounds N] [--starts N] "
                 "[--scale N] [--game-dir DIR]\n");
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
        } else if (option == "--scale") {
            options.scale = std::atoi(value);
        } else if (option == "--game-dir") {
            options.game_dir = value;
        } else {
            usage();
        }
    }
    if (options.rounds < 1 || options.starts < 1 || options.idle_seconds <= 0.0 ||
        options.scale < 1) {
        usage();
    }
    return options;
}

void progress(const char *what) {
    std::fprintf(stderr, "bench: %s\n", what);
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
    // The window's scale goes to the game before its window opens, in this process and in the
    // measured child alike (1 included, so a desktop's own scale never slips into the figures);
    // the bare presents and the floor programs take the same scale.
    platform_ask_scale(options.scale);
    if (options.session) {
        return run_short_session();
    }

    BenchFigures figures;
    figures.rounds = options.rounds;
    figures.scale = options.scale;
    figures.load_at_start = load_average();

    // The children run before this process opens its own window, and alternate, so that neither
    // side gets the quieter moments of the machine.
    progress("start-up and memory");
    const std::string self = own_folder() + "/przesuwanka-bench";
    const std::string floor_program = own_folder() + "/przesuwanka-bench-floor";
    const std::string library_floor = own_folder() + "/przesuwanka-bench-library-floor";
    const std::string scale = std::to_string(options.scale);
    for (int i = 0; i < options.starts; ++i) {
        // The child starts in the game folder this process has entered, whatever path led there.
        figures.game_starts.push_back(
            run_child(self, {"--session", "--game-dir", ".", "--scale", scale}));
        figures.floor_starts.push_back(run_child(floor_program, {"--scale", scale}));
        figures.library_floor_starts.push_back(run_child(library_floor, {"--scale", scale}));
    }

    init_game();
    figures.renderer = describe_renderer();
    figures.refresh_rate = al_get_display_refresh_rate(display);

    progress("floor");
    sample_bare_presents(figures.floor, 200);
    figures.real_rests = measure_rests(game_rest_lengths());

    for (int round = 0; round < options.rounds; ++round) {
        progress(("animations, round " + std::to_string(round + 1)).c_str());
        run_animation_round(figures.segments);
        sample_bare_presents(figures.floor, 100);
    }

    progress("block moves and probe reads");
    figures.variants = time_block_move_variants(100);

    progress("idle passes");
    figures.idle = run_idle_passes(options.idle_seconds, options.scale);
    sample_bare_presents(figures.floor, 100);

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

    release_bare_present();
    shutdown_game();
    print_report(figures);
    return 0;
}
