// The sheet's colour rules: where the empty colour must be, and where it must never be.
#include "files/sheet_colours.h"

#include <utility>
#include <vector>

#include "draw/sheet_layout.h"

namespace {

// The byte order the sheet is decoded in, so that locking it needs no conversion.
constexpr int SHEET_BYTES = ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE;

// Reads the sheet's pixels once, locked, in a known byte order.
class SheetPixels {
  public:
    explicit SheetPixels(ALLEGRO_BITMAP *sheet)
        : sheet_(sheet), lock_(al_lock_bitmap(sheet, SHEET_BYTES, ALLEGRO_LOCK_READONLY)) {}
    ~SheetPixels() {
        if (lock_) {
            al_unlock_bitmap(sheet_);
        }
    }
    SheetPixels(const SheetPixels &) = delete;
    SheetPixels &operator=(const SheetPixels &) = delete;

    bool locked() const { return lock_ != nullptr; }
    // Red, green, blue and alpha of a sheet pixel.
    const unsigned char *at(int x, int y) const {
        return static_cast<const unsigned char *>(lock_->data) + y * lock_->pitch + 4 * x;
    }
    // The probe's test: red, green and blue exactly the empty colour; alpha is not looked at.
    bool empty_colour(int x, int y) const {
        const unsigned char *p = at(x, y);
        return p[0] == EMPTY_COLOUR.r && p[1] == EMPTY_COLOUR.g && p[2] == EMPTY_COLOUR.b;
    }

  private:
    ALLEGRO_BITMAP *sheet_;
    ALLEGRO_LOCKED_REGION *lock_;
};

std::string colour_text(const unsigned char *p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) +
           ", " + std::to_string(p[3]) + ")";
}

std::string point_text(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The empty colour as the messages name it.
std::string empty_colour_text() {
    return "the empty colour (" + std::to_string(EMPTY_COLOUR.r) + ", " +
           std::to_string(EMPTY_COLOUR.g) + ", " + std::to_string(EMPTY_COLOUR.b) + ")";
}

const char COLOUR_RULES[] = "breaks the sheet's colour rules: ";

// The background must keep the whole board area flat in the empty colour, opaque, so that the
// empty cell, the slides and the sweep keep that colour exact on the canvas.
std::string board_area_problem(const SheetPixels &pixels) {
    const Region &place = sheet_layout::board_flat;
    const Region area = sheet_layout::under(place);
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (!pixels.empty_colour(x, y) || pixels.at(x, y)[3] != 255) {
                const int drop = place.y - area.y;
                return COLOUR_RULES + std::string("the board area (canvas columns ") +
                       std::to_string(place.x) + " to " + std::to_string(place.x + place.w - 1) +
                       ", rows " + std::to_string(place.y) + " to " +
                       std::to_string(place.y + place.h - 1) + ") must be exactly " +
                       empty_colour_text() + ", opaque, but canvas pixel " +
                       point_text(x, y + drop) + " is " + colour_text(pixels.at(x, y));
            }
        }
    }
    return "";
}

// Every point a move probes must tell the empty cell apart. Beyond the board's edge a probe lands
// on the frame, and on the empty colour a tile would slide off the board; across the gap it lands
// on the neighbour's blank face, which must never pass for the empty cell.
std::string probe_point_problem(const SheetPixels &pixels) {
    const int drop = sheet_layout::background_drop;
    for (int level = 1; level <= 3; ++level) {
        const sheet_layout::LevelTiles tiles = sheet_layout::tiles(level);
        const sheet_layout::Probes probes = sheet_layout::probes(tiles.tile_size);
        const int n = tiles.grid, p = tiles.tile_size + tiles.tile_gap;
        // The probes of the edge tiles whose neighbour lies beyond the grid.
        std::vector<std::pair<int, int>> outside;
        for (int row = 0; row < n; ++row) {
            for (int column = 0; column < n; ++column) {
                const int cx = tiles.board_left + column * p, cy = tiles.board_top + row * p;
                for (const sheet_layout::Probe &d : probes.side) {
                    const int c = column + d.step_x, r = row + d.step_y;
                    if (c < 0 || c >= n || r < 0 || r >= n) {
                        outside.push_back({cx + d.dx, cy + d.dy});
                    }
                }
            }
        }
        for (const auto &[x, y] : outside) {
            if (pixels.empty_colour(x, y - drop)) {
                return COLOUR_RULES + std::string("the frame must not show ") +
                       empty_colour_text() +
                       " where a move looks beyond the board, but canvas pixel " +
                       point_text(x, y) + " does";
            }
        }
        // Each probe as it lands on the neighbour's face, counted from the face's corner.
        const Region face = tiles.face;
        for (const sheet_layout::Probe &d : probes.side) {
            const int x = face.x + d.dx - p * d.step_x, y = face.y + d.dy - p * d.step_y;
            if (pixels.empty_colour(x, y)) {
                return COLOUR_RULES + std::string("the level-") + std::to_string(level) +
                       " tile face must not show " + empty_colour_text() +
                       " where a move looks for the empty cell, but sheet pixel " +
                       point_text(x, y) + " does";
            }
        }
    }
    return "";
}

}  // namespace

std::string sheet_colour_problem(ALLEGRO_BITMAP *sheet) {
    const SheetPixels pixels(sheet);
    if (!pixels.locked()) {
        return "cannot be read back to check its colours";
    }
    const std::string board = board_area_problem(pixels);
    return board.empty() ? probe_point_problem(pixels) : board;
}

bool key_out_magenta(ALLEGRO_BITMAP *sheet) {
    ALLEGRO_LOCKED_REGION *lock = al_lock_bitmap(sheet, SHEET_BYTES, ALLEGRO_LOCK_READWRITE);
    if (!lock) {
        return false;
    }
    const int width = al_get_bitmap_width(sheet);
    const int height = al_get_bitmap_height(sheet);
    for (int y = 0; y < height; ++y) {
        unsigned char *p = static_cast<unsigned char *>(lock->data) + y * lock->pitch;
        for (int x = 0; x < width; ++x, p += 4) {
            if (p[0] == 255 && p[1] == 0 && p[2] == 255 && p[3] == 255) {
                p[0] = p[1] = p[2] = p[3] = 0;
            }
        }
    }
    al_unlock_bitmap(sheet);
    return true;
}
