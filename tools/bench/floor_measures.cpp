// Bare presents and real rests, timed on the game's own display.
#include "floor_measures.h"

#include <allegro5/allegro.h>

#include <algorithm>

#include "bench_clock.h"
#include "call_log.h"
#include "platform/rules/window_scale.h"
#include "screen/resources.h"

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
    // A window larger than the game's picture shows it enlarged by the largest whole number that
    // fits and centred, as the game's frames are. The back buffer keeps the game's own placing
    // transform; the bare present places its picture itself and leaves that transform as it was.
    ALLEGRO_TRANSFORM game_placing;
    al_copy_transform(&game_placing, al_get_current_transform());
    ALLEGRO_TRANSFORM none;
    al_identity_transform(&none);
    al_use_transform(&none);
    const PicturePlace place =
        place_picture(al_get_display_width(display), al_get_display_height(display), 480, 360);
    if (place.scale == 1) {
        al_draw_bitmap(picture, place.left, place.top, 0);
    } else {
        al_draw_scaled_bitmap(picture, 0, 0, 480, 360, place.left, place.top, 480 * place.scale,
                              360 * place.scale, 0);
    }
    al_use_transform(&game_placing);
    logged_flip();
}

void release_bare_present() {
    if (picture) {
        al_destroy_bitmap(picture);
        picture = nullptr;
    }
}

PacedPresents sample_paced_presents(double seconds, int rate) {
    ALLEGRO_BITMAP *previous = al_get_target_bitmap();
    PacedPresents paced;
    const double interval = 1.0 / rate;
    const double cpu_before = cpu_seconds();
    const double started = monotonic_seconds();
    double due = started;
    double now = started;
    while (now < started + seconds) {
        const double presenting = monotonic_seconds();
        bare_present();
        paced.each.push_back(monotonic_seconds() - presenting);
        // The next present at its own moment on the refresh's grid, as the game's paced frames
        // keep to it; one that comes late starts the grid again from now.
        due += interval;
        now = monotonic_seconds();
        if (due < now) {
            due = now;
        }
        al_rest(due - now);
        now = monotonic_seconds();
    }
    paced.wall = now - started;
    paced.cpu = cpu_seconds() - cpu_before;
    al_set_target_bitmap(previous);
    return paced;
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
