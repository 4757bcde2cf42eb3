// Quiet drawing: the revision of what the window can show, the pieces drawn again only when they
// change, the steps owed to the canvas, and frames sent only when they change.
#include "screen/quiet_drawing.h"

#include "platform/frame_watch.h"
#include "screen/quiet_drawing_as_designed.h"
#include "screen/resources.h"

namespace {

// Everything quiet drawing remembers. There is one of it, as there is one canvas, one info panel
// and one window.
struct QuietDrawing {
    // Quiet drawing switched off (tests and the benchmark): every piece drawn, every step drawn at
    // once, every frame sent, every picture blended.
    bool as_designed = false;
    // Moves on with every change to what the window can show; a frame asked for carries it.
    unsigned long revision = 0;
    // Every ordinary drawing on the canvas moves this on, and settling the owed steps is one: a
    // piece drawn since it last moved still shows on the canvas as it was drawn.
    unsigned long ordinary_drawings = 0;
    // Draws every step owed to the canvas at once (the slide's, the sweep's); none while nothing
    // is owed.
    void (*owed_steps)() = nullptr;
    // Draws the owed piece's newest look (the pulsing frame); none while nothing is owed.
    void (*owed_piece)() = nullptr;
    // The frame last sent, with the revision it was sent at: the window shows it, so the same
    // frame asked for again is not sent. Until a first frame is sent, and again whenever the
    // switch above is turned, nothing counts as shown and the next frame is sent whatever it is.
    bool sent_any = false;
    WindowFrame last_sent;
    // The canvas has been covered in an opaque colour since it was made: frames copy it rather
    // than blend it.
    bool canvas_opaque = false;
    // The info panel has been composed and not drawn on since: it holds the picture composing
    // would give, and is opaque, so frames copy it too.
    bool panel_holds_its_picture = false;
};
QuietDrawing quiet;

void target_window() {
    al_set_target_backbuffer(display ? display : al_get_current_display());
}

// Every pixel of an opaque picture covers what lies under it, so blending it over the window gives
// exactly its own colours: it is copied instead, which costs less. The canvas is opaque once
// covered in an opaque colour, the info panel once composed.
bool copied_over_window(const ALLEGRO_BITMAP *picture) {
    return !quiet.as_designed && ((picture == canvas && quiet.canvas_opaque) ||
                                  (picture == info_panel && quiet.panel_holds_its_picture));
}

void copy_if_opaque(const ALLEGRO_BITMAP *picture) {
    if (copied_over_window(picture)) {
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    }
}

void settle_steps() {
    if (quiet.owed_steps) {
        // Cleared first: settling draws on the canvas, and that drawing must not settle again.
        // The scene drawn is the one the revision moved on for when it was owed.
        void (*settle)() = quiet.owed_steps;
        quiet.owed_steps = nullptr;
        ++quiet.ordinary_drawings;
        settle();
    }
}

bool same_frame(const WindowFrame &a, const WindowFrame &b) {
    return a.picture == b.picture && a.brightness == b.brightness && a.band == b.band &&
           a.band_first == b.band_first && a.band_last == b.band_last && a.band_top == b.band_top &&
           a.revision == b.revision;
}

}  // namespace

unsigned long picture_revision() {
    return quiet.revision;
}

void canvas_drawing_begins() {
    settle_canvas();
    ++quiet.ordinary_drawings;
    ++quiet.revision;
}

void panel_drawing_begins() {
    quiet.panel_holds_its_picture = false;
    ++quiet.revision;
}

bool panel_needs_composing() {
    return quiet.as_designed || !quiet.panel_holds_its_picture;
}

void panel_composed() {
    quiet.panel_holds_its_picture = true;
}

bool piece_needs_drawing(CanvasPiece &piece, long look) {
    settle_canvas();
    if (!quiet.as_designed && piece.drawn && piece.look == look &&
        piece.others_drawing == quiet.ordinary_drawings) {
        return false;
    }
    piece.drawn = true;
    piece.look = look;
    piece.others_drawing = quiet.ordinary_drawings;
    ++quiet.revision;
    al_set_target_bitmap(canvas);
    return true;
}

void owe_piece(void (*draw)()) {
    quiet.owed_piece = draw;
    ++quiet.revision;
    if (quiet.as_designed) {
        settle_canvas();
    }
}

void owe_canvas(void (*settle)()) {
    // The scene has changed, though nothing is drawn yet: the next frame must be sent.
    quiet.owed_steps = settle;
    ++quiet.revision;
    if (quiet.as_designed) {
        settle_canvas();
    }
}

void settle_canvas() {
    if (!quiet.owed_steps && !quiet.owed_piece) {
        return;
    }
    ALLEGRO_BITMAP *caller_target = al_get_target_bitmap();
    settle_steps();
    if (quiet.owed_piece) {
        void (*draw)() = quiet.owed_piece;
        quiet.owed_piece = nullptr;
        al_set_target_bitmap(canvas);
        draw();
    }
    if (caller_target) {
        al_set_target_bitmap(caller_target);
    }
}

void show_frame(const WindowFrame &frame) {
    const WatchedFrameRequest watched;
    WindowFrame asked = frame;
    asked.revision = quiet.revision;
    if (quiet.as_designed || !quiet.sent_any || !same_frame(asked, quiet.last_sent)) {
        quiet.sent_any = true;
        quiet.last_sent = asked;
        platform_show(asked);
    }
    // As after a present drawn there and then.
    target_window();
}

void canvas_now_opaque() {
    quiet.canvas_opaque = true;
}

void pictures_made_anew() {
    quiet.canvas_opaque = false;
    quiet.panel_holds_its_picture = false;
}

void draw_window_frame(const WindowFrame &frame) {
    settle_canvas();
    target_window();
    const int c = frame.brightness;
    const ALLEGRO_COLOR tint = al_map_rgba(c, c, c, 255);
    ALLEGRO_STATE blending;
    al_store_state(&blending, ALLEGRO_STATE_BLENDER);
    copy_if_opaque(frame.picture);
    if (frame.band_last < frame.band_first) {
        al_draw_tinted_bitmap(frame.picture, tint, 0, 0, 0);
        al_restore_state(&blending);
        return;
    }
    // The band is opaque, so the picture is drawn only in the rows it leaves uncovered.
    const int width = al_get_bitmap_width(frame.picture);
    const int height = al_get_bitmap_height(frame.picture);
    const int top = frame.band_top + frame.band_first;
    const int bottom = frame.band_top + frame.band_last + 1;
    if (top > 0) {
        al_draw_tinted_bitmap_region(frame.picture, tint, 0, 0, width, top, 0, 0, 0);
    }
    if (bottom < height) {
        al_draw_tinted_bitmap_region(frame.picture, tint, 0, bottom, width, height - bottom, 0,
                                     bottom, 0);
    }
    al_restore_state(&blending);
    copy_if_opaque(frame.band);
    al_draw_bitmap_region(frame.band, 0, frame.band_first, al_get_bitmap_width(frame.band),
                          frame.band_last - frame.band_first + 1, 0, top, 0);
    al_restore_state(&blending);
}

void draw_as_designed(bool on) {
    quiet.as_designed = on;
    settle_canvas();
    quiet.sent_any = false;
}
