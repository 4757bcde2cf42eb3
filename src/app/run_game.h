// The game's entry routine and only loop.
#pragma once

// Starts the game, plays the opening, runs games until the player quits; returns the exit status.
int run_game(int argc, char **argv);
