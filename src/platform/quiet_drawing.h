// Quiet drawing: the canvas is drawn on only where that changes it, and the window is sent a
// frame only when that changes what it shows. At every moment the window shows what drawing every
// step at once and sending every frame would show; only the work to get there is less.
#pragma once

#include "platform/platform.h"

// What the window can show has a revision: every drawing on the canvas or the info panel moves it
// on, so two frames made of the same pictures with the same revision show the same pixels.
unsigned long picture_revision();

// Ordinary drawing on the canvas: whatever it may touch, every piece below must be drawn again.
// Steps owed to the canvas are drawn first.
void canvas_drawing_begins();
// Drawing on a picture that only frames read (the info panel).
void panel_drawing_begins();
// The info panel holds the same picture every time it is composed: composed again, it would stay
// as it is. So it needs composing only when new or drawn on since its last composing (and, drawn
// as designed, every time). The composing says when it is done.
bool panel_needs_composing();
void panel_composed();

// A piece of the scene that the passes draw again and again in a place of its own, apart from
// every other piece: the progress bar, the button highlights (and the pulsing frame, owed as
// below, whose drawing therefore never counts as ordinary drawing). Drawn again with
// the same look when nothing else has drawn on the canvas since, it would leave the canvas as it
// is, so it is not drawn.
struct CanvasPiece {
    bool drawn = false;
    long look = 0;
    unsigned long others_drawing = 0;  // the count of ordinary drawings when it was last drawn
};
// True when `piece` must be drawn with `look`: the caller then draws it on the canvas, which this
// makes the target.
bool piece_needs_drawing(CanvasPiece &piece, long look);

// A piece that covers its whole place with every drawing, so that only its newest look ever shows
// (the pulsing frame, a step in every pass), is owed too: `draw` draws its look as it is then.
void owe_piece(void (*draw)());

// A step of an animation whose steps add up (the slide, the sweep) may be owed to the canvas until
// a frame shows it: `settle` draws all the owed steps at once, with the pixels the steps drawn one
// by one would give. Owing a step moves the revision on, as drawing it would; every frame drawn,
// and any other drawing on the canvas, settles first.
void owe_canvas(void (*settle)());
void settle_canvas();

// Sends a frame to the window, unless it is the frame last sent and nothing in it has changed:
// the window shows that already (the platform itself shows it again when the desktop spoils it).
// The back buffer is the target afterwards either way.
void show_frame(const WindowFrame &frame);
// Draws a frame onto the back buffer, whole: handed over to the platform, which calls it when a
// frame reaches the screen.
void draw_window_frame(const WindowFrame &frame);

// The canvas has just been covered in an opaque colour. The game draws over it only with the
// library's blending, which keeps an opaque pixel opaque, so from now on frames copy it rather than
// blend it, and a piece owed to it may be drawn over a frame that shows it pixel for pixel.
void canvas_now_opaque();
// The canvas and the panel are new: the canvas may hold see-through pixels (the title leaves some
// at its edges), and the panel holds nothing yet.
void pictures_made_anew();

// With this on, every piece is drawn in every pass, every step at once and every frame is sent,
// as the game's routines ask: the window must show the same either way, and tests compare the two.
void draw_as_designed(bool on);
