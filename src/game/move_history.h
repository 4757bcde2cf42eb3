// What the player can take back and slide again: the slides of the game in play since its deal.
#pragma once

// A new deal: nothing to take back and nothing to slide again.
void forget_moves();
// A slide the player made, by a click, an arrow or a hint: the tile in cell `from` went into the
// empty cell `to`. What was taken back before it can no longer be slid again.
void note_move(int from, int to);

// The cell whose tile an undo slides: the one the last slide kept brought its tile into, now
// beside the cell it came from, which is empty. 0 when every slide is taken back.
int undo_cell();
// The cell whose tile a redo slides: the one the last slide taken back returned its tile to.
// 0 when nothing waits to be slid again.
int redo_cell();
// The undo's slide was made: that slide waits to be slid again.
void note_undone();
// The redo's slide was made: it is kept again, and can be taken back again.
void note_redone();
