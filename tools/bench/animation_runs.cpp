// One round of the game's animations on the real display: title, fades, sweeps, deals, slides,
// completion and info screen.
#include "animation_runs.h"

#include <allegro5/allegro.h>

#include "app/run_game.h"
#include "bench_clock.h"
#include "call_log.h"
#include "draw/picture_tiles.h"
#include "draw/sheet_drawing.h"
#include "game/game_state.h"
#include "game/pointer.h"
#include "game/shuffle.h"
#include "platform/platform.h"
#include "scenes/deal.h"
#include "scenes/frame.h"
#include "scenes/info_screen.h"
#include "scenes/progress.h"
#include "scenes/tile_moves.h"
#include "scenes/transitions.h"
#include "screen/resources.h"
#include "screen/targets.h"

namespace {

constexpr int INFO_OPENING_FRAMES = 124;
constexpr int INFO_CLOSING_FRAMES = 62;

int slide_frames(int level) {
    const int pitch[] = {104, 79, 63};
    return pitch[level - 1] + 1;  // one frame per pixel of travel, then the counter's
}

}  // namespace

Segment segment_between(const std::string &name, int expected_frames, double from, double to) {
    Segment segment;
    segment.name = name;
    segment.expected_frames = expected_frames;
    segment.wall = to - from;
    const CallLog &log = call_log();
    for (double flip : log.flips) {
        if (flip > from && flip <= to) {
            ++segment.frames;
        }
    }
    for (double request : log.requests) {
        if (request > from && request <= to) {
            ++segment.requested;
        }
    }
    for (double send : log.sends) {
        if (send > from && send <= to) {
            ++segment.sent;
        }
    }
    for (const RestRecord &rest : log.rests) {
        if (rest.started >= from && rest.started < to) {
            ++segment.rests[rest.length];
        }
    }
    if (expected_frames > 0 && segment.requested != expected_frames) {
        segment.fault = "frames asked for differ from the count the game is built to show";
    }
    return segment;
}

namespace {

// The game reads its input before every animation it starts, and a read begins the next
// animation's clock afresh: without one, the time the benchmark spends between animations would
// count against the next one's rests.
void read_as_the_game_does() {
    ALLEGRO_MOUSE_STATE mouse;
    platform_read_mouse(&mouse);
}

}  // namespace

Segment measure(const std::string &name, int expected_frames, const std::function<void()> &run) {
    read_as_the_game_does();
    clear_call_log();
    const double started = monotonic_seconds();
    run();
    return segment_between(name, expected_frames, started, monotonic_seconds());
}

void deal_level(int level) {
    game.level = level;
    setup_level();
    shuffle_board();
    game.hover = 0;
    deal_board();
}

bool slide_beside_empty() {
    const int moves_before = game.move_count;
    game.hover = game.cell_count - 1;
    game.pointer_buttons = 1;
    game.mouse.buttons = 0;
    try_move_tile();
    game.hover = 0;
    game.pointer_buttons = 0;
    return game.move_count == moves_before + 1;
}

// The game's start: the title, the frame and its fade, the first board dealt, as run_game plays
// them. Timed whole from the title's first frame to the frame that shows the whole board, and
// split into the title and the fade-in.
void run_start_sequence(std::vector<Segment> &segments) {
    game.level = 1;  // as every start has it
    read_as_the_game_does();
    clear_call_log();
    const double started = monotonic_seconds();
    show_title();
    const double title_done = monotonic_seconds();
    draw_frame();
    fade_in();
    const double faded_in = monotonic_seconds();
    setup_level();
    hit_test();
    shuffle_board();
    deal_board();
    // The whole board is on the window when the deal's last frame reaches it, which may be held
    // into the first passes' rests: the first flip after that frame was asked for.
    const std::size_t board_flip =
        call_log().flips_before_request.empty() ? 0 : call_log().flips_before_request.back();
    ALLEGRO_KEYBOARD_STATE keyboard = {};
    const double give_up = monotonic_seconds() + 1.0;
    while (call_log().flips.size() <= board_flip && monotonic_seconds() < give_up) {
        run_pass(&keyboard);
    }
    const CallLog &log = call_log();
    const bool board_shown = log.flips.size() > board_flip;

    segments.push_back(segment_between("title", 500, started, title_done));
    segments.push_back(segment_between("fade-in", 250, title_done, faded_in));
    const double first_frame = log.flips.empty() ? started : log.flips.front();
    const double board_frame = board_shown ? log.flips[board_flip] : monotonic_seconds();
    segments.push_back(
        segment_between("start sequence, title to whole first board", 0, first_frame, board_frame));
    if (!board_shown) {
        segments.back().fault = "the first board never reached the window";
    }
}

void run_animation_round(std::vector<Segment> &segments) {
    run_start_sequence(segments);

    for (int level = 1; level <= 3; ++level) {
        segments.push_back(measure("new-game sweep", 315, [] { new_game_sweep(); }));
        const int tiles = level == 1 ? 8 : level == 2 ? 15 : 24;
        segments.push_back(
            measure("deal, level " + std::to_string(level), tiles, [level] { deal_level(level); }));
        bool moved = false;
        segments.push_back(measure("slide, level " + std::to_string(level), slide_frames(level),
                                   [&moved] { moved = slide_beside_empty(); }));
        if (!moved) {
            segments.back().fault = "no tile moved";
        }
    }

    // Every tile but the last in its own cell: the next progress update completes the game.
    for (int k = 1; k < game.cell_count; ++k) {
        game.board[k] = k;
    }
    game.board[game.cell_count] = 0;
    game.solved = 0;
    // A picture's last tile is drawn once more, plain, after its fade: one frame more.
    segments.push_back(
        measure("completion", 1 + 160 + (playing_a_picture() ? 1 : 0), [] { update_progress(); }));
    if (game.solved != 1) {
        segments.back().fault = "the game did not complete";
    }
    game.solved = 0;

    read_as_the_game_does();
    clear_call_log();
    const double opened = monotonic_seconds();
    show_info();
    const double closed = monotonic_seconds();
    const CallLog &log = call_log();
    const double split =
        log.requests.size() >= INFO_OPENING_FRAMES ? log.requests[INFO_OPENING_FRAMES - 1] : closed;
    segments.push_back(segment_between("info, opening", INFO_OPENING_FRAMES, opened, split));
    segments.push_back(segment_between("info, closing", INFO_CLOSING_FRAMES, split, closed));

    target_backbuffer();
    segments.push_back(measure("fade-out", 250, [] { fade_out(); }));
}
