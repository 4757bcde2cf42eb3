// Bare presents, bare flips and real rests, timed on the game's own display.
#include "floor_measures.h"

#include <allegro5/allegro.h>

#include <algorithm>

#include "bench_clock.h"
#include "call_log.h"
#include "platform/resources.h"

std::vector<double> game_rest_lengths() {
    std::vector<double> lengths;
    for (int level = 1; level <= 3; ++level) {
        lengths.push_back(0.0005f * level);  // a slide's rest per frame
    }
    for (double length : {0.001, 0.002, 0.004, 0.01, 0.02}) {
        lengths.push_back(length);
    }
    for (float length : {0.04f, 0.06f, 0.08f}) {  // the deal's delays
        lengths.push_back(length);
    }
    lengths.push_back(0.1);
    lengths.push_back(1.0);
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    return lengths;
}

namespace {
ALLEGRO_BITMAP *picture = nullptr;
}  // namespace

void bare_present() {
    if (!picture) {
        ALLEGRO_BITMAP *previous = al_get_target_bitmap();
        picture = al_create_bitmap(480, 360);
        al_set_target_bitmap(picture);
        al_clear_to_color(al_map_rgb(0, 88, 0));
        al_set_target_bitmap(previous);
    }
    al_set_target_bitmap(al_get_backbuffer(display));
    // A window larger than the game's picture shows it enlarged, as the game's frames are.
    const int width = al_get_display_width(display);
    const int height = al_get_display_height(display);
    if (width == 480 && height == 360) {
        al_draw_bitmap(picture, 0, 0, 0);
    } else {
        al_draw_scaled_bitmap(picture, 0, 0, 480, 360, 0, 0, width, height, 0);
    }
    logged_flip();
}

void release_bare_present() {
    if (picture) {
        al_destroy_bitmap(picture);
        picture = nullptr;
    }
}

void sample_bare_presents(FloorSamples &samples, int count) {
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    for (int i = 0; i < count; ++i) {
        const double started = monotonic_seconds();
        bare_present();
        samples.presents.push_back(monotonic_seconds() - started);
    }
    for (int i = 0; i < count; ++i) {
        const double started = monotonic_seconds();
        logged_flip();
        samples.flips.push_back(monotonic_seconds() - started);
    }
    al_set_target_bitmap(previous);
}

std::map<double, double> measure_rests(const std::vector<double> &lengths) {
    std::map<double, double> real;
    for (double length : lengths) {
        // About half a second per length, never fewer than 3 nor more than 300 rests.
        const int repeats = std::clamp(static_cast<int>(0.5 / length), 3, 300);
        std::vector<double> durations;
        for (int i = 0; i < repeats; ++i) {
            const double started = monotonic_seconds();
            al_rest(length);
            durations.push_back(monotonic_seconds() - started);
        }
        real[length] = median_of(durations.data(), static_cast<int>(durations.size()));
    }
    return real;
}
