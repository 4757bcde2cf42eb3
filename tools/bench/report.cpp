// Turning the measured figures into the Markdown tables the README carries.
#include "report.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "bench_clock.h"

namespace {

constexpr double ANIMATION_TARGET = 1.10;
constexpr double START_TARGET = 1.20;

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
    std::printf("| %s | %d | %d | %.1f | %.1f | %.1f | %.3f | %.1f | %.3f | %.1f | %.3f | %s |\n",
                name.c_str(), segment.frames, rest_count(segment), wall * 1e3, rests * 1e3,
                floor * 1e3, ratio, bare * 1e3, wall / bare, cpu * 1e3, cpu / bare_cpu,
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

void print_header(const BenchFigures &figures) {
    utsname system;
    uname(&system);
    std::printf("### Benchmark, %s\n\n", today().c_str());
    std::printf("- Machine: %s, %ld cores, %s %s %s\n", cpu_model().c_str(),
                sysconf(_SC_NPROCESSORS_ONLN), system.sysname, system.release, system.machine);
    std::printf("- Renderer: %s\n", figures.renderer.c_str());
    std::printf("- Load average (1 min) at start and end: %s and %s (%ld cores)\n",
                figures.load_at_start.c_str(), load_average().c_str(),
                sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("- Build: %s; Allegro %d.%d.%d; %d rounds of every animation (medians shown)\n\n",
                PRZ_BENCH_BUILD_TYPE, ALLEGRO_VERSION, ALLEGRO_SUB_VERSION, ALLEGRO_WIP_VERSION,
                figures.rounds);
}

void print_floor(BenchFigures &figures) {
    std::printf("| Floor | Median | Samples |\n| --- | ---: | ---: |\n");
    std::printf(
        "| bare present (480 x 360 video bitmap onto the back buffer, flip) | %.3f ms | %zu "
        "|\n",
        median(figures.floor.presents) * 1e3, figures.floor.presents.size());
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
    const double present = median(figures.floor.presents);
    std::printf(
        "| Animation | Frames | Rests | Wall ms | Real rests ms | Floor ms | Ratio | "
        "Bare run ms | Wall / bare run | CPU ms | CPU / bare run's | Ratio <= %.2f |\n",
        ANIMATION_TARGET);
    std::printf(
        "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | --- |\n");
    for (const std::string &name : order) {
        print_row(name, rows.at(name), figures, present);
    }
    const Segment &idle = figures.idle.segment;
    print_row(idle.name,
              Row{idle, {idle.wall}, {idle.bare_wall}, {idle.cpu}, {idle.bare_cpu}, idle.fault},
              figures, present);
    const double passes = static_cast<double>(figures.idle.passes);
    std::printf(
        "\nIdle passes (Playing, pointer over nothing): %ld passes in %.1f s, %.0f passes/s, "
        "%.0f µs CPU per pass (all threads), %.0f µs wall per pass",
        figures.idle.passes, idle.wall, passes / idle.wall, idle.cpu / passes * 1e6,
        idle.wall / passes * 1e6);
    if (figures.idle.passes_with_hover > 0) {
        std::printf("; %ld passes found the pointer over a target", figures.idle.passes_with_hover);
    }
    std::printf(".\n\n");
}

void print_variants(const BenchFigures &figures) {
    if (figures.variants.empty()) {
        return;
    }
    const double present_cpu = figures.variants.front().cpu;
    std::printf(
        "| Step, timed interleaved with the others | Wall ms (median) | CPU ms (mean) | "
        "CPU over the present alone ms |\n| --- | ---: | ---: | ---: |\n");
    for (const VariantTiming &variant : figures.variants) {
        const bool with_present = variant.name.find("+ present") != std::string::npos;
        char over[32] = "";
        if (with_present) {
            std::snprintf(over, sizeof over, "%.3f", (variant.cpu - present_cpu) * 1e3);
        }
        std::printf("| %s | %.3f | %.3f | %s |\n", variant.name.c_str(), variant.wall * 1e3,
                    variant.cpu * 1e3, over);
    }
    std::printf("\n");
}

void print_start(const BenchFigures &figures) {
    std::vector<double> game_times, floor_times, game_peaks, floor_peaks, game_cpus, floor_cpus;
    for (const ChildRun &run : figures.game_starts) {
        if (run.ok) {
            game_times.push_back(run.startup);
            game_peaks.push_back(static_cast<double>(run.peak_kib));
            game_cpus.push_back(run.startup_cpu);
        }
    }
    for (const ChildRun &run : figures.floor_starts) {
        if (run.ok) {
            floor_times.push_back(run.startup);
            floor_peaks.push_back(static_cast<double>(run.peak_kib));
            floor_cpus.push_back(run.startup_cpu);
        }
    }
    if (game_times.empty() || floor_times.empty()) {
        std::printf(
            "Start-up and memory: the child runs failed (%zu of %zu game, %zu of %zu "
            "floor runs reported).\n\n",
            game_times.size(), figures.game_starts.size(), floor_times.size(),
            figures.floor_starts.size());
        return;
    }
    const double game_time = median(game_times);
    const double floor_time = median(floor_times);
    const double game_peak = median(game_peaks);
    const double floor_peak = median(floor_peaks);
    std::printf(
        "| Start and memory (median of %zu runs) | Game | Floor program | Ratio | Ratio <= "
        "%.2f |\n| --- | ---: | ---: | ---: | --- |\n",
        game_times.size(), START_TARGET);
    std::printf("| process start to first flip | %.1f ms | %.1f ms | %.3f | %s |\n",
                game_time * 1e3, floor_time * 1e3, game_time / floor_time,
                game_time / floor_time <= START_TARGET ? "yes" : "**no**");
    const double game_cpu = median(game_cpus);
    const double floor_cpu = median(floor_cpus);
    std::printf("| CPU time to first flip (every thread) | %.1f ms | %.1f ms | %.3f | %s |\n",
                game_cpu * 1e3, floor_cpu * 1e3, game_cpu / floor_cpu,
                game_cpu / floor_cpu <= START_TARGET ? "yes" : "**no**");
    std::printf("| peak resident memory, short session | %.1f MiB | %.1f MiB | %.3f | %s |\n\n",
                game_peak / 1024.0, floor_peak / 1024.0, game_peak / floor_peak,
                game_peak / floor_peak <= START_TARGET ? "yes" : "**no**");
}

}  // namespace

std::string load_average() {
    std::FILE *file = std::fopen("/proc/loadavg", "r");
    char text[32] = "?";
    if (file) {
        if (std::fscanf(file, "%31s", text) != 1) {
            std::snprintf(text, sizeof text, "?");
        }
        std::fclose(file);
    }
    return text;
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
    print_variants(figures);
    print_start(figures);
    std::printf(
        "Frames and rests are counted as they happen (the library's flip and rest are wrapped at "
        "link time; the platform is the real one, unchanged). Floor = frames x bare present + "
        "real rests (each rest length's median real duration times its count); ratio = wall / "
        "floor. Bare run: the animation's own sequence of rests and flips replayed right after "
        "it with nothing else (each flip a bare present), so wall / bare run is the game's own "
        "overhead under the same machine load; its CPU time, every thread of the process counted, "
        "is the figure least moved by other load on the machine.\n");
}
