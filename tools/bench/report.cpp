// Turning the measured figures into the Markdown tables the README carries.
#include "report.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "bench_clock.h"
#include "platform/rules/window_scale.h"

namespace {

// Each target below is applied in one place: the first three in print_row's verdict, the last two
// in print_idle's verdict and in the targets text idle_targets writes for it.
constexpr double ANIMATION_TARGET = 1.10;   // wall time over the floor
constexpr double SHOWN_RATE_TARGET = 0.8;   // frames shown a second, over those the screen can take
constexpr double HOLD = 0.5;                // a rest this long or longer shows nothing new
constexpr double IDLE_FRAMES_SLACK = 1.10;  // frames shown while pulsing, over the refresh rate
constexpr int IDLE_SENDS_NONE = 1;          // frames sent in a whole state where nothing changes

// Takes the vector by value, so whatever median_of does with the data only touches this copy,
// never the figures the report keeps printing from.
double median(std::vector<double> values) {
    return median_of(values.data(), static_cast<int>(values.size()));
}

// Uses the first "model name" line of /proc/cpuinfo. The text after its colon and one space is
// kept, and trailing newlines and spaces are trimmed. "unknown CPU" stays when the file cannot be
// opened or has no such line.
std::string cpu_model() {
    std::FILE *info = std::fopen("/proc/cpuinfo", "r");
    if (!info) {
        return "unknown CPU";
    }
    char line[512];
    std::string model = "unknown CPU";
    while (std::fgets(line, sizeof line, info)) {
        if (std::strncmp(line, "model name", 10) == 0) {
            const char *value = std::strchr(line, ':');
            model = value ? value + 2 : line;
            model.erase(model.find_last_not_of("\n ") + 1);
            break;
        }
    }
    std::fclose(info);
    return model;
}

// The run's moment in UTC, to the minute, for the report's heading.
std::string today() {
    const std::time_t now = std::time(nullptr);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    return text;
}

// Counts every rest, not every distinct length: rests {0.01: 3, 0.5: 1} give 4.
int rest_count(const Segment &segment) {
    int count = 0;
    for (const auto &[length, times] : segment.rests) {
        count += times;
    }
    return count;
}

// Each length's count times its measured duration, or the nominal length where none was measured.
// Three rests of 0.01 measured at 0.0104 s add 0.0312 s.
double real_rests_of(const Segment &segment, const std::map<double, double> &real_rests) {
    double sum = 0.0;
    for (const auto &[length, times] : segment.rests) {
        const auto found = real_rests.find(length);
        sum += times * (found != real_rests.end() ? found->second : length);
    }
    return sum;
}

// One row: the animation's figures from its first run, the median wall time over every run.
struct Row {
    Segment first;
    std::vector<double> walls;
    std::string fault;
};

// The animation's designed time is its floor: its rests, at their real lengths, and the one
// bare present of its last frame. The frames it shows between them are paid back by its rests.
void print_row(const std::string &name, const Row &row, const BenchFigures &figures,
               double present) {
    // The first run's counts are used; only the wall time is the median over every run.
    const Segment &segment = row.first;
    const double wall = median(row.walls);
    const double rests = real_rests_of(segment, figures.real_rests);
    // A floor gets the last frame's present only when the animation showed a frame at all.
    const double floor = rests + (segment.frames > 0 ? present : 0.0);
    const double ratio = wall / floor;
    // Frames a second the screen can take: one a refresh, or one a present where presents take
    // longer; never more than the animation asks for (a deal asks for one a tile).
    const double asked_rate = wall > 0.0 ? segment.requested / wall : 0.0;
    const double pace = figures.pace();
    // The lowest of three rates wins. At pace 60, a 2 ms present (500 a second) and 20 frames
    // asked over 0.5 s (40 a second) give 40, so the target is 32 shown a second.
    const double can_take = std::min({present > 0.0 ? 1.0 / present : pace, pace, asked_rate});
    const double shown_rate = wall > 0.0 ? segment.frames / wall : 0.0;
    // A hold (the title's second on its own picture) asks for no frame, so an animation with one
    // is held to its time alone; the fades around the title's hold have rows of their own.
    const bool holds = std::any_of(segment.rests.begin(), segment.rests.end(),
                                   [](const auto &rest) { return rest.first >= HOLD; });
    // A row with a rest of HOLD or longer passes the rate check outright and is judged on its wall
    // ratio alone.
    const bool rate_met = holds || shown_rate >= SHOWN_RATE_TARGET * can_take;
    // The last column says the run's fault if there is one. Otherwise it says "yes" when both the
    // ratio and the rate are met, or names the rate when only the ratio is met.
    std::printf("| %s | %d | %d | %d | %.1f | %.1f | %.1f | %.3f | %.1f / %.1f | %s |\n",
                name.c_str(), segment.requested, segment.frames, rest_count(segment), wall * 1e3,
                rests * 1e3, floor * 1e3, ratio, shown_rate, SHOWN_RATE_TARGET * can_take,
                !row.fault.empty()                      ? row.fault.c_str()
                : ratio <= ANIMATION_TARGET && rate_met ? "yes"
                : ratio <= ANIMATION_TARGET             ? "**no** (frames shown a second)"
                                                        : "**no**");
}

// Lengths the game gives in single precision are marked with f: 0.0005f x 2 is not quite 0.001.
std::string rest_label(double length) {
    // %.4g keeps four significant digits. 0.0005f widened to double is not 0.0005, so its text
    // reads back differently and gets the f. A plain 0.5 reads back exactly and gets none.
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", length);
    const bool single = static_cast<double>(static_cast<float>(length)) == length &&
                        std::strtod(text, nullptr) != length;
    return std::string(text) + (single ? "f" : "");
}

// The window as it opened, where the picture sits in it, and the renderer's threads for its frames.
void print_window(const BenchFigures &figures) {
    // place_picture gives the scale and the top-left corner the picture is drawn at in this
    // window, from the game's 480 x 360 size.
    const PicturePlace place = place_picture(figures.window_width, figures.window_height, 480, 360);
    if (figures.fullscreen) {
        std::printf("- Window: %d x %d, fullscreen (the picture at scale %d, from %d, %d)\n",
                    figures.window_width, figures.window_height, place.scale, place.left,
                    place.top);
    } else {
        std::printf("- Window: %d x %d (scale %d)\n", figures.window_width, figures.window_height,
                    place.scale);
    }
    // An empty thread count means LP_NUM_THREADS was left unset. A count of "0" gets a note of its
    // own.
    std::printf("- Renderer's threads: %s\n",
                figures.renderer_threads.empty()
                    ? "the renderer's own choice (LP_NUM_THREADS unset)"
                    : ("LP_NUM_THREADS=" + figures.renderer_threads +
                       (figures.renderer_threads == "0" ? " (the game's own thread alone)" : ""))
                          .c_str());
}

void print_header(const BenchFigures &figures) {
    utsname system;
    uname(&system);
    std::printf("### Benchmark, %s\n\n", today().c_str());
    std::printf("- Machine: %s, %ld cores, %s %s %s\n", cpu_model().c_str(),
                sysconf(_SC_NPROCESSORS_ONLN), system.sysname, system.release, system.machine);
    std::printf("- Renderer: %s\n", figures.renderer.c_str());
    // A refresh rate of 0 or less is reported as none, with a note that frames are then paced at
    // 60 Hz.
    std::printf("- Refresh rate the window's screen reports: %d Hz%s\n", figures.refresh_rate,
                figures.refresh_rate > 0 ? "" : " (none: frames are paced at 60 Hz)");
    std::printf("- Load average (1, 5, 15 min) at start and end: %s and %s (%ld cores)\n",
                figures.load_at_start.c_str(), load_average().c_str(),
                sysconf(_SC_NPROCESSORS_ONLN));
    print_window(figures);
    if (!figures.picture.empty()) {
        std::printf("- Tiles: the player's picture %s, cut for every board\n",
                    figures.picture.c_str());
    }
    // The build type comes from a macro given at compile time, and Allegro's numbers come from its
    // headers, not the library loaded at run time.
    std::printf("- Build: %s; Allegro %d.%d.%d; %d rounds of every animation (medians shown)\n\n",
                PRZ_BENCH_BUILD_TYPE, ALLEGRO_VERSION, ALLEGRO_SUB_VERSION, ALLEGRO_WIP_VERSION,
                figures.rounds);
}

void print_floor(const BenchFigures &figures) {
    // The present's median is over every paced sample taken during the run. The rest rows follow
    // the map's ascending order of length.
    const PicturePlace place = place_picture(figures.window_width, figures.window_height, 480, 360);
    std::printf("| Floor | Median | Samples |\n| --- | ---: | ---: |\n");
    std::printf(
        "| present: the 480 x 360 picture placed on the %d x %d back buffer at scale %d, flipped, "
        "%d a second with a rest between them, as animations show their frames | %.3f ms | %zu |\n",
        figures.window_width, figures.window_height, place.scale, figures.pace(),
        median(figures.paced_presents) * 1e3, figures.paced_presents.size());
    for (const auto &[length, real] : figures.real_rests) {
        std::printf("| rest %s s | %.3f ms | |\n", rest_label(length).c_str(), real * 1e3);
    }
    std::printf("\n");
}

void print_animations(const BenchFigures &figures) {
    // The map sorts by name, so this vector keeps each animation's first-seen order for the table.
    std::vector<std::string> order;
    std::map<std::string, Row> rows;
    for (const Segment &segment : figures.segments) {
        auto found = rows.find(segment.name);
        if (found == rows.end()) {
            order.push_back(segment.name);
            found = rows.emplace(segment.name, Row{segment, {}, ""}).first;
        }
        found->second.walls.push_back(segment.wall);
        if (!segment.fault.empty()) {
            found->second.fault = segment.fault;
        }
    }
    const double present = median(figures.paced_presents);
    std::printf(
        "| Animation | Frames asked | Frames shown | Rests | Wall ms | Real rests ms | Floor ms | "
        "Wall / floor | Shown a second / target | Wall <= %.2f x floor, shown a second >= %.1f x "
        "min(refresh, 1 / present, frames asked a second) |\n"
        "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | --- |\n",
        ANIMATION_TARGET, SHOWN_RATE_TARGET);
    for (const std::string &name : order) {
        print_row(name, rows.at(name), figures, present);
    }
    std::printf("\n");
}

// The state's own targets, as the last column states them.
std::string idle_targets(const IdleResult &idle, int rate) {
    // A negative CPU target marks the floor, which has no targets of its own.
    if (idle.cpu_target < 0.0) {
        return "(the floor)";
    }
    char text[128];
    std::string targets;
    // An infinite target, given to the pulse in an enlarged window, is left out of the text.
    if (std::isfinite(idle.cpu_target)) {
        std::snprintf(text, sizeof text, "CPU <= %.0f %%", idle.cpu_target * 100);
        targets = text;
    }
    if (idle.cpu_over_floor_target > 0.0) {
        // For a floor share of 0.08 and a target of 1.3, this reads "CPU <= 1.3 x floor's 8.0 % =
        // 10.4 %".
        std::snprintf(text, sizeof text, "%sCPU <= %.1f x floor's %.1f %% = %.1f %%",
                      targets.empty() ? "" : ", ", idle.cpu_over_floor_target,
                      idle.floor_cpu_share * 100,
                      idle.cpu_over_floor_target * idle.floor_cpu_share * 100);
        targets += text;
    }
    if (idle.sends_none) {
        std::snprintf(text, sizeof text, ", sent <= %d", IDLE_SENDS_NONE);
        targets += text;
    }
    if (idle.paced) {
        std::snprintf(text, sizeof text, ", shown <= %.0f/s", rate * IDLE_FRAMES_SLACK);
        targets += text;
    }
    return targets;
}

void print_idle(const BenchFigures &figures) {
    const int rate = figures.pace();
    std::printf(
        "| Quiet state | Seconds | CPU, %% of one core | Frames sent (all) | Frames shown/s | "
        "Targets | Met |\n"
        "| --- | ---: | ---: | ---: | ---: | --- | --- |\n");
    for (const IdleResult &idle : figures.idle) {
        // A zero wall time is divided as one second, so the shares stay finite.
        const double wall = idle.wall > 0.0 ? idle.wall : 1.0;
        const double cpu_share = idle.cpu / wall;
        const double shown = idle.frames_shown / wall;
        const bool floor = idle.cpu_target < 0.0;
        // Every target applies only where set. An infinite CPU target always passes, and the
        // floor's negative one never does, but the floor's verdict column is left blank anyway.
        const bool met = cpu_share <= idle.cpu_target &&
                         (idle.cpu_over_floor_target <= 0.0 ||
                          cpu_share <= idle.cpu_over_floor_target * idle.floor_cpu_share) &&
                         (!idle.sends_none || idle.frames_sent <= IDLE_SENDS_NONE) &&
                         (!idle.paced || shown <= rate * IDLE_FRAMES_SLACK);
        std::printf("| %s | %.1f | %.1f | %d | %.1f | %s | %s |\n", idle.name.c_str(), idle.wall,
                    cpu_share * 100, idle.frames_sent, shown, idle_targets(idle, rate).c_str(),
                    !idle.fault.empty() ? idle.fault.c_str()
                    : floor             ? ""
                    : met               ? "yes"
                                        : "**no**");
    }
    std::printf("\n");
}

// The largest value, or 0 for an empty list.
double slowest(const std::vector<double> &values) {
    double most = 0.0;
    for (double value : values) {
        most = value > most ? value : most;
    }
    return most;
}

void print_resizes(const BenchFigures &figures) {
    if (figures.resizes.empty()) {
        return;
    }
    // One refresh at the frames' pace: at 60 a second, every resize must show its next frame
    // within 16.7 ms of its event.
    const double interval = 1.0 / figures.pace();
    std::printf(
        "| Resize to a new scale | Resizes shown / asked | Event to next frame shown, median ms | "
        "Slowest ms | Every one <= %.1f ms from its event (one refresh) |\n"
        "| --- | ---: | ---: | ---: | --- |\n",
        interval * 1e3);
    for (const ResizeResult &resize : figures.resizes) {
        const double worst = slowest(resize.event_to_frame);
        std::printf("| %s | %zu / %d | %.2f | %.2f | %s |\n", resize.name.c_str(),
                    resize.event_to_frame.size(), resize.asked, median(resize.event_to_frame) * 1e3,
                    worst * 1e3,
                    !resize.fault.empty() ? resize.fault.c_str()
                    : resize.floor        ? "(the floor)"
                    : worst <= interval   ? "yes"
                                          : "**no**");
    }
    std::printf("\n");
}

// A hint is worked out inside a pass: it must not hold the pass past the next frame's due time.
void print_hints(const BenchFigures &figures) {
    if (figures.hints.empty()) {
        return;
    }
    // The slowest hint on each level is held to one frame interval at the same pace.
    const double interval = 1.0 / figures.pace();
    std::printf(
        "| The hint (following hints to the solved board, dealt and wandered boards) | Boards | "
        "Hints | Median ms | Slowest ms | Target | Met |\n"
        "| --- | ---: | ---: | ---: | ---: | --- | --- |\n");
    for (const HintTiming &hint : figures.hints) {
        std::printf("| level %d | %d | %d | %.3f | %.3f | slowest ≤ %.1f ms (one frame) | %s |\n",
                    hint.level, hint.boards, hint.hints, hint.median * 1e3, hint.worst * 1e3,
                    interval * 1e3, hint.worst <= interval ? "yes" : "**no**");
    }
    std::printf("\n");
}

}  // namespace

std::string load_average() {
    std::FILE *file = std::fopen("/proc/loadavg", "r");
    // Each field starts as "?" and stays so when the file cannot be opened. A short read puts the
    // first field back to "?".
    char one[16] = "?", five[16] = "?", fifteen[16] = "?";
    if (file) {
        if (std::fscanf(file, "%15s %15s %15s", one, five, fifteen) != 3) {
            std::snprintf(one, sizeof one, "?");
        }
        std::fclose(file);
    }
    return std::string(one) + ", " + five + ", " + fifteen;
}

std::string describe_renderer() {
    using get_string_proc = const unsigned char *(*)(unsigned int);
    const uint32_t version = al_get_opengl_version();
    char text[512];
    // The major version sits in the top byte and the minor in the next, so 0x04060000 prints as
    // OpenGL 4.6.
    std::snprintf(text, sizeof text, "OpenGL %u.%u", version >> 24, (version >> 16) & 0xff);
    std::string renderer = text;
    // glGetString is looked up through Allegro. The renderer's name is appended only when both the
    // function and its answer are found.
    const auto get_string =
        reinterpret_cast<get_string_proc>(al_get_opengl_proc_address("glGetString"));
    if (get_string) {
        const unsigned char *name = get_string(GL_RENDERER);
        if (name) {
            renderer += std::string(", ") + reinterpret_cast<const char *>(name);
        }
    }
    return renderer;
}

// The sections print in this order. The resize and hint sections print nothing when their figures
// are empty.
void print_report(const BenchFigures &figures) {
    print_header(figures);
    print_floor(figures);
    print_animations(figures);
    print_idle(figures);
    print_resizes(figures);
    print_hints(figures);
    print_start_report(figures.start);
    std::printf(
        "Floor of an animation = its rests, each length at its median real duration, + one of the "
        "floor's presents (its last frame): the time it is designed to take. Frames asked: what "
        "the game asks to show; sent: those the "
        "window does not show already; shown: what reached the window. A bare window's resizes "
        "are the floor of the game's. docs/benchmark.md gives the method whole.\n");
}

// Used for the run that stops after the start-up measures, before this process opens a window. So
// only the machine, the load and the start-up figures are printed, with no renderer or window
// lines.
void print_start_only_report(const BenchFigures &figures) {
    utsname system;
    uname(&system);
    std::printf("### Start-up benchmark, %s\n\n", today().c_str());
    std::printf("- Machine: %s, %ld cores, %s %s %s\n", cpu_model().c_str(),
                sysconf(_SC_NPROCESSORS_ONLN), system.sysname, system.release, system.machine);
    std::printf("- Load average (1, 5, 15 min) at start and end: %s and %s\n\n",
                figures.load_at_start.c_str(), load_average().c_str());
    print_start_report(figures.start);
}
