// Block moves compared: the game's, its locked-row fallback, and two draws through a scratch.
#include "block_moves.h"

#include <allegro5/allegro.h>

#include <functional>
#include <string>

#include "app/startup.h"
#include "bench_clock.h"
#include "call_log.h"
#include "draw/block_moves.h"
#include "draw/sheet_drawing.h"
#include "screen/resources.h"
#include "screen/targets.h"

namespace {

// Copies the block into the scratch's top-left corner, then from there onto the canvas at its
// destination, so an overlapping source and destination read only the saved copy; the scratch must
// be at least w by h, and the canvas is left as the target.
void move_by_scratch_draws(ALLEGRO_BITMAP *scratch, int sx, int sy, int w, int h, int dx, int dy) {
    al_set_target_bitmap(scratch);
    al_draw_bitmap_region(canvas, sx, sy, w, h, 0, 0, 0);
    al_set_target_bitmap(canvas);
    al_draw_bitmap_region(scratch, 0, 0, w, h, dx, dy, 0);
}

// Every frame drawn and flipped, as the game's present did before frames were paced to the
// screen: the cost of a move is only seen against a present that really happens.
void present_every_frame() {
    // The canvas goes onto the back buffer at the origin and the flip is logged, so these presents
    // enter the call log as the game's flips do.
    al_set_target_backbuffer(display);
    al_draw_bitmap(canvas, 0, 0, 0);
    logged_flip();
}

}  // namespace

std::vector<VariantTiming> time_block_move_variants(int repeats) {
    // A clone of the canvas as it is now, drawn back at the end, since every move variant changes
    // the canvas.
    ALLEGRO_BITMAP *saved = al_clone_bitmap(canvas);
    // As large as the larger block, the sweep's 313 by 313.
    ALLEGRO_BITMAP *scratch = al_create_bitmap(313, 313);
    struct Variant {
        std::string name;
        std::function<void()> step;
    };
    // The four probe points of the top-left cell of level 1.
    static constexpr int PROBES[4][2] = {{143, 82}, {263, 82}, {203, 22}, {203, 142}};
    // The sweep's board-sized move and a level-1 tile's slide, each by the three methods.
    struct Block {
        const char *move;
        int sx, sy, w, h, dx, dy;
    };
    // The sweep moves its block from row 28 to row 29, and the slide from column 152 to 153:
    // source and destination overlap by all but one row or column.
    static constexpr Block BLOCKS[] = {{"sweep move", 150, 28, 313, 313, 150, 29},
                                       {"slide move", 152, 32, 102, 102, 153, 32}};
    std::vector<Variant> variants = {
        {"present of the canvas alone", [] { present_every_frame(); }}};
    for (const Block &b : BLOCKS) {
        const std::string move = b.move;
        // Each lambda keeps its own copy of the block.
        variants.push_back({move + ", the game's move_block, + present", [b] {
                                target_canvas();
                                move_block(canvas, b.sx, b.sy, b.w, b.h, b.dx, b.dy);
                                present_every_frame();
                            }});
        variants.push_back({move + ", locked rows, + present", [b] {
                                target_canvas();
                                move_block_by_locked_rows(canvas, b.sx, b.sy, b.w, b.h, b.dx, b.dy);
                                present_every_frame();
                            }});
        // The scratch pointer stays valid for every step, since the scratch is destroyed only
        // after the timing loop.
        variants.push_back({move + ", two scratch draws, + present", [b, scratch] {
                                move_by_scratch_draws(scratch, b.sx, b.sy, b.w, b.h, b.dx, b.dy);
                                present_every_frame();
                            }});
    }
    variants.insert(variants.end(), {
                                        {"four probe reads one by one, after a drawing",
                                         [] {
                                             target_canvas();
                                             draw_sheet_region({22, 208, 4, 4}, 22, 221);
                                             for (const auto &probe : PROBES) {
                                                 al_get_pixel(canvas, probe[0], probe[1]);
                                             }
                                         }},
                                        {"four probe reads under one lock, after a drawing",
                                         [] {
                                             target_canvas();
                                             draw_sheet_region({22, 208, 4, 4}, 22, 221);
                                             // The locked region spans columns 143 to 263 and rows
                                             // 22 to 142, which holds all four probe points.
                                             al_lock_bitmap_region(canvas, 143, 22, 121, 121,
                                                                   ALLEGRO_PIXEL_FORMAT_ANY,
                                                                   ALLEGRO_LOCK_READONLY);
                                             for (const auto &probe : PROBES) {
                                                 al_get_pixel(canvas, probe[0], probe[1]);
                                             }
                                             al_unlock_bitmap(canvas);
                                         }},
                                    });
    const int count = static_cast<int>(variants.size());
    std::vector<std::vector<double>> walls(count);
    std::vector<double> cpus(count, 0.0);
    // Each repeat runs every variant once in turn, so a change in the machine's load during the
    // run falls on all variants alike rather than on one.
    for (int i = 0; i < repeats; ++i) {
        for (int v = 0; v < count; ++v) {
            const double cpu_before = cpu_seconds();
            const double started = monotonic_seconds();
            variants[v].step();
            walls[v].push_back(monotonic_seconds() - started);
            // CPU time is summed over the repeats and divided by their count below, giving a mean,
            // while wall time keeps every sample for a median.
            cpus[v] += cpu_seconds() - cpu_before;
        }
    }
    std::vector<VariantTiming> timings;
    for (int v = 0; v < count; ++v) {
        timings.push_back(
            {variants[v].name, median_of(walls[v].data(), repeats), cpus[v] / repeats});
    }
    al_destroy_bitmap(scratch);
    // The saved clone is drawn back over the canvas and then freed; the back buffer is the target
    // on return.
    al_set_target_bitmap(canvas);
    al_draw_bitmap(saved, 0, 0, 0);
    al_destroy_bitmap(saved);
    target_backbuffer();
    return timings;
}
