// The main loop's ordinary pass, repeated: two presents and a rest each time.
#include "idle_passes.h"

#include "app/run_game.h"
#include "bench_clock.h"
#include "call_log.h"
#include "floor_measures.h"
#include "model/game_state.h"
#include "model/pointer.h"
#include "model/progress.h"
#include "model/tile_moves.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "view/frame.h"
#include "view/transitions.h"

namespace {

// Right of every level's board and far from the buttons: hover stays 0, the costliest ordinary
// pass, which restores both button panels each time.
constexpr int PARKED_X = 470;
constexpr int PARKED_Y = 355;

}  // namespace

IdleResult run_idle_passes(double seconds) {
    new_game_sweep();
    deal_level(1);
    if (game.board[1] == 1 && game.board[2] == 2) {
        // Keep the board from completing on the first pass, whatever the shuffle gave.
        game.board[1] = 2;
        game.board[2] = 1;
    }
    al_set_mouse_xy(display, PARKED_X, PARKED_Y);
    ALLEGRO_KEYBOARD_STATE keyboard = {};
    // Untimed passes let the pointer's move arrive and the snapshot catch up with it.
    const double settled = monotonic_seconds() + 0.3;
    while (monotonic_seconds() < settled) {
        run_pass(&keyboard);
    }

    IdleResult result;
    clear_call_log();
    const double cpu_before = cpu_seconds();
    const double started = monotonic_seconds();
    const double until = started + seconds;
    double now = started;
    while (now < until) {
        run_pass(&keyboard);
        ++result.passes;
        if (game.hover != 0) {
            ++result.passes_with_hover;
        }
        now = monotonic_seconds();
    }
    result.segment = segment_between("idle passes", 0, started, now);
    result.segment.expected_frames = 2 * static_cast<int>(result.passes);
    result.segment.fault = result.segment.frames == result.segment.expected_frames
                               ? ""
                               : "frames differ from two per pass";
    result.segment.cpu = cpu_seconds() - cpu_before;

    const double bare_cpu_before = cpu_seconds();
    const double bare_started = monotonic_seconds();
    const double bare_until = bare_started + seconds / 3.0;
    now = bare_started;
    while (now < bare_until) {
        bare_present();
        bare_present();
        platform_rest(0.001);
        ++result.bare_passes;
        now = monotonic_seconds();
    }
    result.bare_seconds = now - bare_started;
    const double scale = static_cast<double>(result.passes) / result.bare_passes;
    result.segment.bare_wall = result.bare_seconds * scale;
    result.segment.bare_cpu = (cpu_seconds() - bare_cpu_before) * scale;
    return result;
}
