// The switch that turns quiet drawing off, for the tests and the benchmark only: the game itself
// cannot include this header (its libraries do not link the library that offers it).
#pragma once

// With this on, every piece is drawn in every pass, every step at once and every frame is sent,
// as the game's routines ask: the window must show the same either way, and tests compare the two.
void draw_as_designed(bool on);
