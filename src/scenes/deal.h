// Putting a freshly shuffled game on screen, tile by tile.
#pragma once

// Draws the level and counter panels, takes the backdrop, deals every tile but the last with a
// tick while the pattern fades in, and composes the last tile in the sheet's work area.
void deal_board();
// Composes the last tile's picture in the sheet's work area, for the completion to fade in.
void compose_last_tile();
