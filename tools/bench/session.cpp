// The short session the start-up and memory figures come from.
#include "session.h"

#include <allegro5/allegro.h>

#include <cstdio>

#include "animation_runs.h"
#include "app/run_game.h"
#include "app/startup.h"
#include "bench_clock.h"
#include "call_log.h"
#include "idle_passes.h"
#include "scenes/frame.h"
#include "scenes/info_screen.h"
#include "scenes/transitions.h"
#include "screen/targets.h"

// One short play-through whose first-flip moment goes to standard output; everything after the
// opening fade runs before that moment is printed.
int run_short_session() {
    init_game();
    show_title();
    draw_frame();
    fade_in();
    deal_level(1);
    slide_beside_empty();
    // The keyboard state starts zeroed, so the passes begin with no key down.
    ALLEGRO_KEYBOARD_STATE keyboard = {};
    // Passes run back to back for one second of the monotonic clock, so their count depends on
    // each pass's speed.
    const double until = monotonic_seconds() + 1.0;
    while (monotonic_seconds() < until) {
        run_pass(&keyboard);
    }
    show_info();
    target_backbuffer();
    fade_out();
    shutdown_game();
    // Nine decimals keep the monotonic moment's sub-microsecond digits.
    std::printf("%.9f\n", first_flip_time());
    return 0;
}
