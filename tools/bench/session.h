// A short session of the game, run in a child process for its start-up time and peak memory.
#pragma once

// Starts the game as it starts, plays the opening, deals, slides a tile, runs a second of passes,
// opens the info screen and fades out; then prints "<first flip>" on standard output, the moment
// on the monotonic clock. Returns the exit status.
int run_short_session();
