// The benchmark's Markdown report: machine, renderer, date, and one table per kind of figure.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "animation_runs.h"
#include "child_runs.h"
#include "hint_times.h"
#include "idle_passes.h"
#include "startup_runs.h"
#include "window_resizes.h"

struct BenchFigures {
    std::string renderer;
    std::string load_at_start;
    int refresh_rate = 0;  // as the window's screen reports it; 0 when it gives none
    int rounds = 0;
    bool fullscreen = false;
    int window_width = 0, window_height = 0;  // as the window is once open
    std::string renderer_threads;             // LP_NUM_THREADS, empty where the renderer chooses
    std::string picture;                      // the player's picture played, empty for numbers
    std::vector<double> paced_presents;       // the floor's present, each timed
    std::map<double, double> real_rests;      // length asked for -> median real duration
    std::vector<Segment> segments;            // every round's, in the order they ran
    std::vector<IdleResult> idle;
    StartFigures start;
    std::vector<ResizeResult> resizes;
    std::vector<HintTiming> hints;
    // Frames a second the game paces its frames to: the screen's refresh, or 60 where it gives
    // none.
    int pace() const { return refresh_rate > 0 ? refresh_rate : 60; }
};

// The 1-minute load average of the machine.
std::string load_average();
// The renderer of the current display: OpenGL version and GL_RENDERER.
std::string describe_renderer();
// Prints the whole report on standard output.
void print_report(const BenchFigures &figures);
// The report of start-up and memory alone, with the machine and its load.
void print_start_only_report(const BenchFigures &figures);
