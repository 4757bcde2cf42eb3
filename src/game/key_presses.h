// The keyboard's presses, lined up in the order made and taken alongside the pointer's snapshot.
#pragma once

#include "platform/game_keys.h"

// Takes the presses read with the mouse record, as poll_pointer takes its snapshot from it: a pass
// acts on the presses read with its snapshot, after any an earlier pass left waiting. Call it right
// after poll_pointer.
void poll_presses();
// The game stands still from now on, until it next acts: presses made before this moment were made
// while it was busy, and wait only as the line's rules allow (game/press_line.h).
void presses_standing_still();
// A press has just run something on screen: every press still waiting, however quickly it came
// after it, was made before that ended, and now waits only as the line's rules allow. So a burst
// that reaches the game in one read is lined up as one spread over the animation would be.
void presses_wait_behind_a_run();
// Takes the next press to act on, if one waits: one made before the snapshot's click, or, with
// `after_click`, any. Presses dropped when their turn comes are passed over.
bool next_press(bool after_click, GameKey *key);
// No press waits and none is read: a new run begins.
void forget_presses();

// The cell whose tile an arrow slides: the one beside the empty cell on the side the arrow points
// away from (the right arrow slides the tile left of it rightwards). 0 when no tile lies there.
int cell_for_arrow(GameKey arrow);
