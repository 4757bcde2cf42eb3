// The main loop's passes in its quiet states, timed with the frames they ask for and show.
#include "idle_passes.h"

#include <allegro5/allegro.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "animation_runs.h"
#include "app/run_game.h"
#include "bench_clock.h"
#include "call_log.h"
#include "floor_measures.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "platform/rules/window_scale.h"
#include "scenes/transitions.h"
#include "screen/resources.h"

namespace {

// Right of every level's board and far from the buttons: hover stays 0, the costliest ordinary
// pass, which restores both button panels each time.
constexpr int PARKED_X = 470;
constexpr int PARKED_Y = 355;
// The middle of level 1's first cell, which a new board never leaves beside the empty last cell,
// and of the new-game and info buttons.
constexpr int FIRST_TILE_X = 203;
constexpr int FIRST_TILE_Y = 82;
constexpr int NEW_GAME_X = 74;
constexpr int NEW_GAME_Y = 264;
constexpr int INFO_X = 74;
constexpr int INFO_Y = 295;

// The pulsing frame's CPU share over that of bare presents at the same pace, in the same window.
constexpr double PULSE_OVER_PACED_FLOOR = 1.3;
// The pulse's own target where the window shows the picture unenlarged, as first set for it.
constexpr double PULSE_CPU_AT_SCALE_1 = 0.15;

ALLEGRO_KEYBOARD_STATE keyboard = {};

// The middle of the game's pixel (x, y) in the window, through the picture's placement there.
void pointer_to(int x, int y) {
    const PicturePlace place =
        place_picture(al_get_display_width(display), al_get_display_height(display), 480, 360);
    al_set_mouse_xy(display, place.left + x * place.scale + place.scale / 2,
                    place.top + y * place.scale + place.scale / 2);
    // Untimed passes let the pointer's move arrive and the snapshot catch up with it.
    const double settled = monotonic_seconds() + 0.3;
    while (monotonic_seconds() < settled) {
        run_pass(&keyboard);
    }
}

// A button pressed now through the X server and released after the given time; false when
// xdotool cannot press it.
bool hold_primary_button(double seconds) {
    if (std::system("xdotool mousedown 1") != 0) {
        return false;
    }
    const std::string release =
        "(sleep " + std::to_string(seconds) + "; xdotool mouseup 1) >/dev/null 2>&1 &";
    return std::system(release.c_str()) == 0;
}

IdleResult timed_passes(const std::string &name, double seconds) {
    IdleResult result;
    result.name = name;
    clear_call_log();
    const double cpu_before = cpu_seconds();
    const double started = monotonic_seconds();
    const double until = started + seconds;
    double now = started;
    while (now < until) {
        run_pass(&keyboard);
        now = monotonic_seconds();
    }
    result.wall = now - started;
    result.cpu = cpu_seconds() - cpu_before;
    const Segment segment = segment_between(name, 0, started, now);
    result.frames_sent = segment.sent;
    result.frames_shown = segment.frames;
    return result;
}

// A press on the info button opens the panel, which stays while the button is held and closes
// on its release: only the time it stays open counts, from the opening's last frame asked to the
// closing's first rest. False when the log shows no opening and closing.
bool keep_only_the_open_panel(IdleResult &result) {
    constexpr double CLOSING_REST = 0.004;
    const CallLog &log = call_log();
    for (const RestRecord &rest : log.rests) {
        if (rest.length != CLOSING_REST) {
            continue;
        }
        std::size_t last = log.requests.size();
        while (last > 0 && log.requests[last - 1] > rest.started) {
            --last;
        }
        if (last == 0) {
            return false;
        }
        const double opened = log.requests[last - 1];
        const Segment segment = segment_between(result.name, 0, opened, rest.started);
        result.wall = rest.started - opened;
        result.cpu = rest.cpu_started - log.request_cpu[last - 1];
        result.frames_sent = segment.sent;
        result.frames_shown = segment.frames;
        return true;
    }
    return false;
}

IdleResult held_passes(const std::string &name, int x, int y, double seconds) {
    pointer_to(x, y);
    if (!hold_primary_button(seconds)) {
        IdleResult result;
        result.name = name;
        result.fault = "xdotool could not press the button";
        return result;
    }
    IdleResult result = timed_passes(name, seconds);
    if (std::system("xdotool mouseup 1") != 0) {
        result.fault = "xdotool could not release the button";
    }
    return result;
}

// The floor of the pulsing frame: bare presents of the window's size at the frames' pace.
IdleResult paced_floor(double seconds, int rate) {
    IdleResult result;
    result.name = "floor: " + std::to_string(rate) + " bare presents a second";
    result.cpu_target = -1.0;
    clear_call_log();
    const PacedPresents paced = sample_paced_presents(seconds, rate);
    result.wall = paced.wall;
    result.cpu = paced.cpu;
    result.frames_shown = static_cast<int>(call_log().flips.size());
    return result;
}

// The pulse's targets: against the paced floor just measured, and where the picture is not
// enlarged, its own share of one core as well.
void pulse_against_floor(IdleResult &pulse, const IdleResult &floor) {
    pulse.floor_cpu_share = floor.wall > 0.0 ? floor.cpu / floor.wall : 0.0;
    pulse.cpu_over_floor_target = PULSE_OVER_PACED_FLOOR;
    const bool unenlarged =
        al_get_display_width(display) == 480 && al_get_display_height(display) == 360;
    pulse.cpu_target = unenlarged ? PULSE_CPU_AT_SCALE_1 : std::numeric_limits<double>::infinity();
}

}  // namespace

std::vector<IdleResult> run_idle_passes(double seconds, int rate) {
    std::vector<IdleResult> results;
    new_game_sweep();
    deal_level(1);
    if (game.board[1] == 1 && game.board[2] == 2) {
        // Keep the board from completing on the first pass, whatever the shuffle gave.
        game.board[1] = 2;
        game.board[2] = 1;
    }
    pointer_to(PARKED_X, PARKED_Y);
    results.push_back(timed_passes("board dealt, pointer over nothing", seconds));
    results.back().sends_none = true;
    if (game.hover != 0) {
        results.back().fault = "the pointer was over a target";
    }

    pointer_to(NEW_GAME_X, NEW_GAME_Y);
    results.push_back(timed_passes("board dealt, pointer resting on a button, lit", seconds));
    results.back().sends_none = true;
    if (game.hover != TARGET_NEW_GAME) {
        results.back().fault = "the pointer was not over the new-game button";
    }
    pointer_to(PARKED_X, PARKED_Y);

    // Every tile but the last in place: the next pass completes the game, then the frame pulses.
    for (int k = 1; k < game.cell_count; ++k) {
        game.board[k] = k;
    }
    game.board[game.cell_count] = 0;
    const IdleResult floor = paced_floor(seconds, rate);
    results.push_back(floor);
    run_pass(&keyboard);
    results.push_back(timed_passes("solved, the frame pulsing", seconds));
    pulse_against_floor(results.back(), floor);
    results.back().paced = true;
    if (game.solved != 1) {
        results.back().fault = "the game did not complete";
    }

    results.push_back(held_passes("button held on a tile", FIRST_TILE_X, FIRST_TILE_Y, seconds));
    results.push_back(
        held_passes("button held on the info button (panel open)", INFO_X, INFO_Y, seconds));
    if (results.back().fault.empty() && !keep_only_the_open_panel(results.back())) {
        results.back().fault = "the info screen did not open and close";
    }
    pointer_to(PARKED_X, PARKED_Y);
    return results;
}
