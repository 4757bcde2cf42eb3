// The frame composed at start, and the button highlights drawn and erased pass after pass.
#include <gtest/gtest.h>

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <vector>

#include "design_places.h"
#include "game_fixture.h"
#include "scenes/frame.h"
#include "screen/resources.h"
#include "screen/targets.h"

namespace {

using design::level_name;

struct Rect {
    int x, y, w, h;
    bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

Rect place_of(const design::Place &r) {
    return {r.x, r.y, r.w, r.h};
}

const Rect NAME = place_of(design::LEVEL_NAME_SLOT);
const Rect TOP_PANEL = place_of(design::TOP_PANEL);
const Rect MENU_PANEL = place_of(design::MENU_PANEL);

// Where the 1-pixel outline of each level button lands on a video bitmap here, one column left
// of the rectangle's corners.
Rect outline_of(int button) {
    const Rect outlines[] = {{33, 79, 23, 23}, {62, 79, 23, 23}, {91, 79, 23, 23}};
    return outlines[button - TARGET_LEVEL_1];
}

std::vector<Rect> edges_of(const Rect &r) {
    return {{r.x, r.y, r.w, 1},
            {r.x, r.y + r.h - 1, r.w, 1},
            {r.x, r.y, 1, r.h},
            {r.x + r.w - 1, r.y, 1, r.h}};
}

Rect lit_button_place(int button) {
    return place_of(design::menu_button(button - TARGET_NEW_GAME));
}

design::Place lit_button(int button) {
    return design::lit_button(button - TARGET_NEW_GAME);
}

void fill(ALLEGRO_BITMAP *bitmap, const Rect &r, Rgb colour) {
    if (bitmap == canvas) {
        // As the game's own drawing on the canvas does.
        target_canvas();
    } else {
        al_set_target_bitmap(bitmap);
    }
    al_draw_filled_rectangle(r.x, r.y, r.x + r.w, r.y + r.h,
                             al_map_rgb(colour.r, colour.g, colour.b));
}

class Frame : public SceneTest {
  protected:
    // One pass's highlights with the given hover; the window then shows the canvas.
    void highlight(int hover) {
        game.hover = hover;
        draw_highlights();
        EXPECT_EQ(differing_pixels(al_get_backbuffer(display), 0, 0, canvas, 0, 0, 480, 360), 0)
            << "hover " << hover << ": the canvas is what is shown";
    }

    // Pixels of the canvas that differ from `before` outside the given rectangles.
    int changes_outside(ALLEGRO_BITMAP *before, const std::vector<Rect> &allowed) {
        int changes = 0;
        al_lock_bitmap(canvas, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
        al_lock_bitmap(before, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
        for (int y = 0; y < 360; ++y) {
            for (int x = 0; x < 480; ++x) {
                bool inside = false;
                for (const Rect &r : allowed) {
                    inside = inside || r.holds(x, y);
                }
                if (!inside) {
                    changes += !(pixel_of(canvas, x, y) == pixel_of(before, x, y));
                }
            }
        }
        al_unlock_bitmap(before);
        al_unlock_bitmap(canvas);
        return changes;
    }

    // True when the canvas shows the sheet region (sx, sy) at `r` drawn over `before`.
    bool shows_over(ALLEGRO_BITMAP *before, const Rect &r, const design::Place &from) {
        ALLEGRO_BITMAP *expected = keep(copy_of_region(before, r.x, r.y, r.w, r.h));
        draw_sheet_region_on(expected, from.x, from.y, r.w, r.h, 0, 0);
        return differing_pixels(canvas, r.x, r.y, expected, 0, 0, r.w, r.h) == 0;
    }

    int pixels_not_of(const Rect &r, Rgb colour) {
        int others = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                others += !(canvas_pixel(x, y) == colour);
            }
        }
        return others;
    }
};

TEST_F(Frame, IsComposedOnTheCanvasAndNothingIsShown) {
    start_fresh_game(1, false);
    fill(canvas, {0, 0, 480, 360}, {7, 201, 203});
    fill(al_get_backbuffer(display), {0, 0, 480, 360}, {7, 201, 203});

    draw_frame();

    EXPECT_EQ(scripted::flips(), 0);
    EXPECT_EQ(al_get_target_bitmap(), al_get_backbuffer(display));
    ALLEGRO_BITMAP *untouched = keep(al_create_bitmap(480, 360));
    fill(untouched, {0, 0, 480, 360}, {7, 201, 203});
    EXPECT_EQ(differing_pixels(al_get_backbuffer(display), 0, 0, untouched, 0, 0, 480, 360), 0);
    // The top strip: the clear colour, the label from x 42, the black track on rows 6 to 10
    // from x 199 to 450 (as a thickness-5 line lands on a video bitmap here).
    const Rect label{42, 0, al_get_text_width(font_small, "Wskaźnik postępu gry:") + 2, 13};
    const Rect track{199, 6, 252, 5};
    EXPECT_EQ(pixels_not_of(track, {0, 0, 0}), 0);
    int strip_others = 0, label_colour = 0;
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 480; ++x) {
            if (label.holds(x, y)) {
                label_colour += canvas_pixel(x, y) == design::STRIP_LABEL;
            } else if (!track.holds(x, y)) {
                strip_others += !(canvas_pixel(x, y) == design::CLEAR);
            }
        }
    }
    EXPECT_EQ(strip_others, 0);
    EXPECT_GT(label_colour, 10);
    // The background, 13 rows lower than on the sheet, with "Wzór" written over it at (50, 150).
    EXPECT_EQ(differing_pixels(canvas, 0, 13, sheet, 0, 0, 480, 137), 0);
    EXPECT_EQ(differing_pixels(canvas, 0, 180, sheet, 0, 167, 480, 180), 0);
    EXPECT_EQ(differing_pixels(canvas, 0, 150, sheet, 0, 137, 50, 30), 0);
    EXPECT_EQ(differing_pixels(canvas, 120, 150, sheet, 120, 137, 360, 30), 0);
    int wzor_colour = 0;
    for (int y = 150; y < 180; ++y) {
        for (int x = 50; x < 120; ++x) {
            wzor_colour += canvas_pixel(x, y) == design::PATTERN_LABEL;
        }
    }
    EXPECT_GT(wzor_colour, 10);
}

// What one pass draws for each kind of hover, on a freshly dealt board.
TEST_F(Frame, EachHoverDrawsItsOwnHighlightOnly) {
    const struct {
        int level, hover;
    } cases[] = {{1, 31}, {2, 32}, {3, 33}, {1, 32}, {1, 33}, {2, 31}, {3, 32},
                 {2, 34}, {2, 35}, {2, 36}, {1, 5},  {3, 25}, {2, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", hover " << c.hover);
        start_fresh_game(c.level);
        ALLEGRO_BITMAP *before = copy_of_canvas();

        highlight(c.hover);

        std::vector<Rect> drawn;
        if (c.hover >= TARGET_LEVEL_1 && c.hover <= TARGET_LEVEL_3) {
            // The hovered level's name, over the one that stands there.
            EXPECT_TRUE(shows_over(before, NAME, level_name(c.hover - TARGET_LEVEL_1 + 1)));
            drawn.push_back(NAME);
            if (c.hover != c.level + 30) {
                for (const Rect &edge : edges_of(outline_of(c.hover))) {
                    EXPECT_EQ(pixels_not_of(edge, design::OUTLINE), 0);
                    drawn.push_back(edge);
                }
            }
        } else if (c.hover >= TARGET_NEW_GAME) {
            const Rect lit = lit_button_place(c.hover);
            EXPECT_TRUE(shows_over(before, lit, lit_button(c.hover)));
            drawn.push_back(lit);
        }
        EXPECT_EQ(changes_outside(before, drawn), 0);
    }
}

// Highlights stay on the canvas until a pass over nothing brings both panels back from the
// backdrop, whatever stood there; nothing outside the two panels is restored.
TEST_F(Frame, HighlightsStayUntilAPassOverNothing) {
    start_fresh_game(1);
    ALLEGRO_BITMAP *before = copy_of_canvas();

    highlight(TARGET_LEVEL_2);
    highlight(TARGET_NEW_GAME);
    highlight(TARGET_INFO);
    highlight(4);
    EXPECT_TRUE(shows_over(before, lit_button_place(TARGET_NEW_GAME), lit_button(TARGET_NEW_GAME)));
    EXPECT_TRUE(shows_over(before, lit_button_place(TARGET_INFO), lit_button(TARGET_INFO)));
    EXPECT_EQ(pixels_not_of(edges_of(outline_of(TARGET_LEVEL_2))[0], design::OUTLINE), 0);
    EXPECT_TRUE(shows_over(before, NAME, level_name(2)))
        << "level 2's name while its button is lit";

    highlight(0);
    EXPECT_EQ(changes_outside(before, {}), 0);

    // The panels come from the backdrop exactly, and only they do.
    fill(canvas, {0, 0, 140, 360}, {7, 201, 203});
    ALLEGRO_BITMAP *painted = copy_of_canvas();
    highlight(0);
    EXPECT_EQ(differing_pixels(canvas, 0, 0, backdrop, 0, 0, 130, 105), 0);
    EXPECT_EQ(differing_pixels(canvas, 0, 247, backdrop, 0, 247, 130, 105), 0);
    EXPECT_EQ(changes_outside(painted, {TOP_PANEL, MENU_PANEL}), 0);
}

}  // namespace

namespace {

// Right of the board, below the buttons: over nothing.
constexpr int NOWHERE_X = 470, NOWHERE_Y = 350;

class HighlightsInPlay : public WholeGameTest {};

// A game started with the new-game button keeps the backdrop of the first deal, taken before
// any highlight: the button is lit while the pointer stays on it, and unlit once it leaves.
TEST_F(HighlightsInPlay, LeavingTheLitNewGameButtonAfterANewGameShowsItUnlit) {
    scripted::mouse(design::NEW_GAME.x, design::NEW_GAME.y, 0, 3);
    scripted::click(design::NEW_GAME.x, design::NEW_GAME.y, 1, 4);
    scripted::mouse(NOWHERE_X, NOWHERE_Y, 0, 4);
    Picture sheet_picture;
    int lit_off = -1, unlit_off = -1;
    // In a pass's read the snapshot is the one that pass is about to act on, and the canvas shows
    // what the pass before drew: the last read on each spot sees a pass made there.
    scripted::on_mouse_read([&] {
        bool swept = false;
        for (const scripted::SoundCall &sound : scripted::sounds()) {
            swept = swept || sound.sample == sound_sweep;
        }
        if (!swept || game.hover != 0) {
            return;
        }
        if (sheet_picture.width == 0) {
            sheet_picture = take_picture(sheet);
        }
        const Picture now = take_picture(canvas);
        if (game.pointer_x == design::NEW_GAME.x) {
            lit_off = largest_difference(now, 19, 249, sheet_picture, 597, 30, 110, 30);
        } else if (game.pointer_x == NOWHERE_X) {
            // The plain button is part of the background, drawn at (0, 13).
            unlit_off = largest_difference(now, 19, 249, sheet_picture, 19, 236, 110, 30);
        }
    });

    EXPECT_EQ(run_whole_game(), 0);

    EXPECT_EQ(lit_off, 0) << "lit while the pointer stays on it after the new game";
    EXPECT_EQ(unlit_off, 0) << "unlit once the pointer leaves it";
}

}  // namespace
