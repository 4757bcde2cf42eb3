// The slides since the deal, in order, and how many of them are kept rather than taken back.
#include "game/move_history.h"

#include <cstddef>
#include <vector>

namespace {

struct Slide {
    int from, to;
};
// The slides made, oldest first: the first `kept` stand on the board, the rest were taken back
// and wait to be slid again, the latest taken back last.
std::vector<Slide> slides;
std::size_t kept = 0;

}  // namespace

void forget_moves() {
    slides.clear();
    kept = 0;
}

void note_move(int from, int to) {
    slides.resize(kept);
    slides.push_back({from, to});
    kept = slides.size();
}

int undo_cell() {
    return kept == 0 ? 0 : slides[kept - 1].to;
}

int redo_cell() {
    return kept == slides.size() ? 0 : slides[kept].from;
}

void note_undone() {
    if (kept > 0) {
        --kept;
    }
}

void note_redone() {
    if (kept < slides.size()) {
        ++kept;
    }
}
