// Quiet drawing: the canvas is drawn on only where that changes it, and the window is sent a
// frame only when that changes what it shows. At every moment the window shows what drawing every
// step at once and sending every frame would show; only the work to get there is less.
//
// Its words, once:
// - A frame is *told*, not drawn: the game says which pictures make it (the canvas or the info
//   panel, its brightness in a fade, the band of the opening panel), and the picture is drawn from
//   them only when the frame reaches the screen.
// - A frame is *sent* when it is handed to the platform for the window. A frame asked for that
//   would show what the window shows already is not sent.
// - The *revision* counts every change to what the window can show: each drawing on the canvas or
//   the panel and each step owed moves it on. Two frames told with the same pictures and the same
//   revision show the same pixels.
// - A *piece* is a part of the board that the passes draw again and again in a place of its own:
//   the progress bar, the button highlights, the frame that pulses round the badge once the
//   picture is whole.
// - A piece's *look* is a number its caller makes from what decides its pixels (the bar's length,
//   which button is lit on which level): the same look, drawn in the same place over the same
//   canvas, gives the same pixels.
// - A drawing is *owed* when it is due on the canvas but left until something needs it: the steps
//   of a slide or a sweep, which add up, and the newest look of the pulsing frame.
// - To *settle* the canvas is to draw what it is owed, at once; every frame drawn and every other
//   drawing on the canvas settles first.
// - The desktop *spoils* what the window shows when it covers, hides or switches away from it: the
//   platform then puts the frame the window showed on it again by itself, with nothing sent.
#pragma once

#include "platform/platform.h"

// The revision of what the window can show.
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

// A piece of the board, as its caller keeps it. Drawn again with the same look when nothing else
// has drawn on the canvas since, it would leave the canvas as it is, so it is not drawn. (The
// pulsing frame is owed instead, below, and its drawing never counts as ordinary drawing.)
struct CanvasPiece {
    bool drawn = false;
    long look = 0;
    unsigned long others_drawing = 0;  // the count of ordinary drawings when it was last drawn
};
// True when `piece` must be drawn with `look`: the caller then draws it on the canvas, which this
// makes the target.
bool piece_needs_drawing(CanvasPiece &piece, long look);

// A piece that covers its whole place with every drawing, so that only its newest look ever shows
// (the pulsing frame, a step in every pass), is owed: `draw` draws its look as it is then.
void owe_piece(void (*draw)());

// A step of an animation whose steps add up (the slide, the sweep) may be owed to the canvas until
// a frame shows it: `settle` draws all the owed steps at once, with the pixels the steps drawn one
// by one would give. Owing a step moves the revision on, as drawing it would.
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
// blend it.
void canvas_now_opaque();
// The canvas and the panel are new: the canvas may hold see-through pixels (the title leaves some
// at its edges), and the panel holds nothing yet.
void pictures_made_anew();
