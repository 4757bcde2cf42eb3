// Turning the measured figures into the Markdown tables the README carries.
#include "report.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "bench_clock.h"
#include "platform/rules/window_scale.h"

namespace {

constexpr double ANIMATION_TARGET = 1.10;   // wall time over the floor
constexpr double START_TARGET = 1.05;       // first frame and peak memory over the library floor
constexpr double IDLE_FRAMES_SLACK = 1.10;  // frames shown while pulsing, over the refresh rate
constexpr int IDLE_SENDS_NONE = 1;          // frames sent in a whole state where nothing changes

double median(std::vector<double> values) {
    return median_of(values.data(), static_cast<int>(values.size()));
}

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

std::string today() {
    const std::time_t now = std::time(nullptr);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    return text;
}

int rest_count(const Segment &segment) {
    int count = 0;
    for (const auto &[length, times] : segment.rests) {
        count += times;
    }
    return count;
}

double real_rests_of(const Segment &segment, const std::map<double, double> &real_rests) {
    double sum = 0.0;
    for (const auto &[length, times] : segment.rests) {
        const auto found = real_rests.find(length);
        sum += times * (found != real_rests.end() ? found->second : length);
    }
    return sum;
}

// One row: the medians over every run of the animation of that name.
struct Row {
    Segment first;
    std::vector<double> walls;
    std::vector<double> bare_walls;
    std::vector<double> cpus;
    std::vector<double> bare_cpus;
    std::string fault;
};

void print_row(const std::string &name, const Row &row, const BenchFigures &figures,
               double present) {
    const Segment &segment = row.first;
    const double wall = median(row.walls);
    const double rests = real_rests_of(segment, figures.real_rests);
    const double floor = rests + segment.frames * present;
    const double ratio = wall / floor;
    const double bare = median(row.bare_walls);
    const double cpu = median(row.cpus);
    const double bare_cpu = median(row.bare_cpus);
    std::printf(
        "| %s | %d | %d | %d | %d | %.1f | %.1f | %.1f | %.3f | %.1f | %.3f | %.1f | %.3f | %s |\n",
        name.c_str(), segment.requested, segment.sent, segment.frames, rest_count(segment),
        wall * 1e3, rests * 1e3, floor * 1e3, ratio, bare * 1e3, wall / bare, cpu * 1e3,
        cpu / bare_cpu,
        !row.fault.empty()          ? row.fault.c_str()
        : ratio <= ANIMATION_TARGET ? "yes"
                                    : "**no**");
}

// Lengths the game gives in single precision are marked with f: 0.0005f x 2 is not quite 0.001.
std::string rest_label(double length) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", length);
    const bool single = static_cast<double>(static_cast<float>(length)) == length &&
                        std::strtod(text, nullptr) != length;
    return std::string(text) + (single ? "f" : "");
}

// The window as it opened, where the picture sits in it, and the renderer's threads for its frames.
void print_window(const BenchFigures &figures) {
    const PicturePlace place = place_picture(figures.window_width, figures.window_height, 480, 360);
    if (figures.fullscreen) {
        std::printf("- Window: %d x %d, fullscreen (the picture at scale %d, from %d, %d)\n",
                    figures.window_width, figures.window_height, place.scale, place.left,
                    place.top);
    } else {
        std::printf("- Window: %d x %d (scale %d)\n", figures.window_width, figures.window_height,
                    place.scale);
    }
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
    std::printf("- Refresh rate the window's screen reports: %d Hz%s\n", figures.refresh_rate,
                figures.refresh_rate > 0 ? "" : " (none: frames are paced at 60 Hz)");
    std::printf("- Load average (1, 5, 15 min) at start and end: %s and %s (%ld cores)\n",
                figures.load_at_start.c_str(), load_average().c_str(),
                sysconf(_SC_NPROCESSORS_ONLN));
    print_window(figures);
    std::printf("- Build: %s; Allegro %d.%d.%d; %d rounds of every animation (medians shown)\n\n",
                PRZ_BENCH_BUILD_TYPE, ALLEGRO_VERSION, ALLEGRO_SUB_VERSION, ALLEGRO_WIP_VERSION,
                figures.rounds);
}

void print_floor(BenchFigures &figures) {
    std::printf("| Floor | Median | Samples |\n| --- | ---: | ---: |\n");
    const PicturePlace place = place_picture(figures.window_width, figures.window_height, 480, 360);
    std::printf(
        "| bare present (480 x 360 video bitmap placed on the %d x %d back buffer at scale %d, "
        "flip) | %.3f ms | %zu |\n",
        figures.window_width, figures.window_height, place.scale,
        median(figures.floor.presents) * 1e3, figures.floor.presents.size());
    std::printf(
        "| the same, %d a second with a rest between them, as animations show their frames (the "
        "floor's present) | %.3f ms | %zu |\n",
        figures.pace(), median(figures.floor.paced_presents) * 1e3,
        figures.floor.paced_presents.size());
    std::printf("| bare flip | %.3f ms | %zu |\n", median(figures.floor.flips) * 1e3,
                figures.floor.flips.size());
    for (const auto &[length, real] : figures.real_rests) {
        std::printf("| rest %s s | %.3f ms | |\n", rest_label(length).c_str(), real * 1e3);
    }
    std::printf("\n");
}

void print_animations(const BenchFigures &figures) {
    std::vector<std::string> order;
    std::map<std::string, Row> rows;
    for (const Segment &segment : figures.segments) {
        auto found = rows.find(segment.name);
        if (found == rows.end()) {
            order.push_back(segment.name);
            found = rows.emplace(segment.name, Row{segment, {}, {}, {}, {}, ""}).first;
        }
        found->second.walls.push_back(segment.wall);
        found->second.bare_walls.push_back(segment.bare_wall);
        found->second.cpus.push_back(segment.cpu);
        found->second.bare_cpus.push_back(segment.bare_cpu);
        if (!segment.fault.empty()) {
            found->second.fault = segment.fault;
        }
    }
    const double present = median(figures.floor.paced_presents);
    std::printf(
        "| Animation | Frames asked | Frames sent | Frames shown | Rests | Wall ms | Real rests ms "
        "| "
        "Floor ms | Wall / floor | Bare run ms | Wall / bare run | CPU ms | CPU / bare run's | "
        "Wall <= %.2f x floor |\n",
        ANIMATION_TARGET);
    std::printf(
        "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: "
        "| --- |\n");
    for (const std::string &name : order) {
        print_row(name, rows.at(name), figures, present);
    }
    std::printf("\n");
}

// The state's own targets, as the last column states them.
std::string idle_targets(const IdleResult &idle, int rate) {
    if (idle.cpu_target < 0.0) {
        return "(the floor)";
    }
    char text[128];
    std::string targets;
    if (std::isfinite(idle.cpu_target)) {
        std::snprintf(text, sizeof text, "CPU <= %.0f %%", idle.cpu_target * 100);
        targets = text;
    }
    if (idle.cpu_over_floor_target > 0.0) {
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
        "| Quiet state | Seconds | Passes/s | CPU, %% of one core | Frames asked/s | Frames sent "
        "(all) | Frames shown/s | Targets | Met |\n"
        "| --- | ---: | ---: | ---: | ---: | ---: | ---: | --- | --- |\n");
    for (const IdleResult &idle : figures.idle) {
        const double wall = idle.wall > 0.0 ? idle.wall : 1.0;
        const double cpu_share = idle.cpu / wall;
        const double shown = idle.frames_shown / wall;
        const bool floor = idle.cpu_target < 0.0;
        const bool met = cpu_share <= idle.cpu_target &&
                         (idle.cpu_over_floor_target <= 0.0 ||
                          cpu_share <= idle.cpu_over_floor_target * idle.floor_cpu_share) &&
                         (!idle.sends_none || idle.frames_sent <= IDLE_SENDS_NONE) &&
                         (!idle.paced || shown <= rate * IDLE_FRAMES_SLACK);
        std::printf("| %s | %.1f | %.0f | %.1f | %.0f | %d | %.1f | %s | %s |\n", idle.name.c_str(),
                    idle.wall, idle.passes / wall, cpu_share * 100, idle.frames_asked / wall,
                    idle.frames_sent, shown, idle_targets(idle, rate).c_str(),
                    !idle.fault.empty() ? idle.fault.c_str()
                    : floor             ? ""
                    : met               ? "yes"
                                        : "**no**");
    }
    std::printf("\n");
}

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
    const double interval = 1.0 / figures.pace();
    std::printf(
        "| Resize to a new scale | Resizes shown / asked | Event to next frame shown, median ms | "
        "Slowest ms | Taken to next frame shown, median ms | Request to next frame shown, median "
        "ms | Slowest ms | Every one <= %.1f ms from its event (one refresh) |\n"
        "| --- | ---: | ---: | ---: | ---: | ---: | ---: | --- |\n",
        interval * 1e3);
    for (const ResizeResult &resize : figures.resizes) {
        const double worst = slowest(resize.event_to_frame);
        std::printf("| %s | %zu / %d | %.2f | %.2f | %.2f | %.2f | %.2f | %s |\n",
                    resize.name.c_str(), resize.event_to_frame.size(), resize.asked,
                    median(resize.event_to_frame) * 1e3, worst * 1e3,
                    median(resize.taken_to_frame) * 1e3, median(resize.request_to_frame) * 1e3,
                    slowest(resize.request_to_frame) * 1e3,
                    !resize.fault.empty() ? resize.fault.c_str()
                    : resize.floor        ? "(the floor)"
                    : worst <= interval   ? "yes"
                                          : "**no**");
    }
    std::printf("\n");
    if (figures.fresh_writes.empty()) {
        return;
    }
    std::printf(
        "| New memory of a back buffer's size, shared with the X server | Bytes | First write, "
        "median ms | Slowest ms | Second write, median ms |\n"
        "| --- | ---: | ---: | ---: | ---: |\n");
    for (const FreshMemoryWrite &write : figures.fresh_writes) {
        std::printf("| %d x %d | %ld | %.2f | %.2f | %.2f |\n", write.width, write.height,
                    4L * write.width * write.height, median(write.first) * 1e3,
                    slowest(write.first) * 1e3, median(write.second) * 1e3);
    }
    std::printf("\n");
}

// A hint is worked out inside a pass: it must not hold the pass past the next frame's due time.
void print_hints(const BenchFigures &figures) {
    if (figures.hints.empty()) {
        return;
    }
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

struct StartMedians {
    size_t runs = 0;
    double startup = 0.0, ready = 0.0, cpu = 0.0, peak_mib = 0.0, first_frame_peak_mib = 0.0;
};

StartMedians start_medians(const std::vector<ChildRun> &runs) {
    std::vector<double> startup, ready, cpu, peak, first_frame_peak;
    for (const ChildRun &run : runs) {
        if (run.ok) {
            startup.push_back(run.startup);
            ready.push_back(run.ready);
            cpu.push_back(run.startup_cpu);
            peak.push_back(static_cast<double>(run.peak_kib) / 1024.0);
            first_frame_peak.push_back(static_cast<double>(run.first_frame_peak_kib) / 1024.0);
        }
    }
    StartMedians medians;
    medians.runs = startup.size();
    if (medians.runs > 0) {
        medians.startup = median(startup);
        medians.ready = median(ready);
        medians.cpu = median(cpu);
        medians.peak_mib = median(peak);
        medians.first_frame_peak_mib = median(first_frame_peak);
    }
    return medians;
}

// A row with a target says whether it is met; the others show where the time goes.
void print_start_row(const char *what, const char *unit, double game, double bare, double floor,
                     bool target) {
    const double ratio = game / floor;
    std::printf("| %s | %.1f %s | %.1f %s | %.1f %s | %.3f | %s |\n", what, game, unit, bare, unit,
                floor, unit, ratio,
                !target                 ? "(no target)"
                : ratio <= START_TARGET ? "yes"
                                        : "**no**");
}

void print_start(const BenchFigures &figures) {
    const StartMedians game = start_medians(figures.game_starts);
    const StartMedians bare = start_medians(figures.floor_starts);
    const StartMedians floor = start_medians(figures.library_floor_starts);
    if (game.runs == 0 || bare.runs == 0 || floor.runs == 0) {
        std::printf(
            "Start-up and memory: the child runs failed (%zu of %zu game, %zu of %zu bare "
            "window, %zu of %zu library floor runs reported).\n\n",
            game.runs, figures.game_starts.size(), bare.runs, figures.floor_starts.size(),
            floor.runs, figures.library_floor_starts.size());
        return;
    }
    std::printf(
        "| Start and memory (medians of %zu runs) | Game | Bare window program | Library floor "
        "program | Game / library floor | Game <= %.2f x library floor |\n"
        "| --- | ---: | ---: | ---: | ---: | --- |\n",
        game.runs, START_TARGET);
    print_start_row("process start to start-up work done", "ms", game.ready * 1e3, bare.ready * 1e3,
                    floor.ready * 1e3, false);
    print_start_row("process start to first frame", "ms", game.startup * 1e3, bare.startup * 1e3,
                    floor.startup * 1e3, true);
    print_start_row("CPU time to first frame (every thread)", "ms", game.cpu * 1e3, bare.cpu * 1e3,
                    floor.cpu * 1e3, false);
    print_start_row("peak resident memory, GNU time (the game: a short session)", "MiB",
                    game.peak_mib, bare.peak_mib, floor.peak_mib, true);
    print_start_row("peak resident memory when the first frame is shown (the process's own)", "MiB",
                    game.first_frame_peak_mib, bare.first_frame_peak_mib,
                    floor.first_frame_peak_mib, false);
    std::printf(
        "\nFrom the end of its start-up work to its first frame the game takes %.1f ms (the "
        "title composed, the first fade frame drawn, its rest, the flip), the library floor "
        "%.1f ms (one present).\n\n",
        (game.startup - game.ready) * 1e3, (floor.startup - floor.ready) * 1e3);
}

}  // namespace

std::string load_average() {
    std::FILE *file = std::fopen("/proc/loadavg", "r");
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
    std::snprintf(text, sizeof text, "OpenGL %u.%u", version >> 24, (version >> 16) & 0xff);
    std::string renderer = text;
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

void print_report(BenchFigures &figures) {
    print_header(figures);
    print_floor(figures);
    print_animations(figures);
    print_idle(figures);
    print_resizes(figures);
    print_hints(figures);
    print_start(figures);
    std::printf(
        "Frames and rests are counted as they happen (the platform tells the benchmark of the "
        "game's requests for frames and rests, the frames sent on to it and each flip; the "
        "platform is the real one, unchanged). Frames asked: what the game asks to show; frames "
        "sent: those the window does not show already, handed to the platform; frames shown: "
        "what reached the window, at most one per refresh. The start sequence runs from the "
        "title's first frame on the window to the frame that shows the whole first board. Start "
        "and memory: each program runs under GNU time, which gives its whole run's peak memory; "
        "the "
        "moments, and its peak memory so far when its first frame has been shown, are the "
        "program's own. Floor = frames shown x bare present + "
        "real rests (each rest length's median real duration times its count); ratio = wall / "
        "floor. The floor's present is one taken at the frames' pace, a rest between each and the "
        "next, as an animation's frames reach the window: where the renderer draws on threads of "
        "its own, presents back to back overlap on them and cost less than one that finds the "
        "machine idle after a rest. Bare run: the animation's own sequence of rests and flips "
        "replayed right after "
        "it with nothing else (each flip a bare present), so wall / bare run is the game's own "
        "overhead under the same machine load; its CPU time, every thread of the process counted, "
        "is the figure least moved by other load on the machine. The bare present draws the 480 x "
        "360 "
        "picture enlarged by the largest whole number that fits the window and centred, as the "
        "game places its frames, on a back buffer of the window's size, and flips; the border "
        "around it is left alone, as the game leaves it between resizes. The pulsing Solved state "
        "is held against its own floor, measured just before it: bare presents at the frames' "
        "pace (the refresh, 60 a second where the screen reports none) for as long as the state "
        "runs, CPU counted over every thread. A resize to a new scale is asked from outside the "
        "game, as a player's drag or the desktop's key would ask it: the window's size through "
        "the X server, or, for a fullscreen window, its fullscreen state through the window "
        "manager; the game's own passes run meanwhile. Each is timed from the window's resize "
        "event (the moment the library took it from the X server, which the platform tells the "
        "benchmark with the size) to the next frame that reached the window; from the moment the "
        "game's passes took the event (the part the game itself spends: the picture placed anew, "
        "the border painted, the frame drawn and flipped); and from the benchmark's request. The "
        "bare window's rows are the floor of a resize: the same resizes, asked the same way, "
        "while the game's passes wait, each event taken from a queue of the benchmark's own and "
        "shown by the border cleared (where the picture leaves one) and a bare present at the new "
        "scale; the renderer's first touch of its new back buffer is in both. New memory of a "
        "back buffer's size is what that first touch costs alone: shared memory of each size, as "
        "the renderer takes for its back buffer, written whole twice, the first write paying for "
        "every page the process had never touched.\n");
}
