// The line of presses waiting for the game: which presses made while it was busy wait, and which
// are dropped, so that a burst of presses never keeps the game running long after it.
#pragma once

#include <deque>

#include "platform/game_keys.h"

// A press in the line: made while the game stood still (every such press acts, in order), or
// while it was busy with something on screen (it waits only as the rules below allow).
struct WaitingPress {
    PressedKey press;
    bool made_while_busy = false;
};

// Moves (arrows, hint, undo, redo) made while busy that may wait at once: a quick hand typing
// ahead at ten a second never fills it, for a slide lasts a small part of a second.
constexpr int MOVES_TYPED_AHEAD = 3;
// How old a move made while busy may be when its turn comes: older, it is dropped.
constexpr double MOVE_GOES_STALE = 0.5;

// Puts a press at the end of the line. A move made while busy is dropped when the line holds
// MOVES_TYPED_AHEAD such moves already; a level key or a new game made while busy takes the place
// of every press made while busy before it (the board they were meant for is about to go); a
// tap of F1 made while busy waits alone, the last one.
void line_up(std::deque<WaitingPress> &line, const WaitingPress &press);
// True when the press at the head of the line, its turn come at `now`, is to be dropped: a move
// made while busy that has gone stale.
bool stale_at_turn(const WaitingPress &press, double now);
