// The pointer: a snapshot of the mouse per pass, what lies under it, and the wait for release.
#pragma once

// Takes the snapshot from the mouse record, then refreshes the record: the snapshot a pass works
// on is one poll old. The snapshot before it is kept, to tell a new press from a held one.
// Clears hover.
void poll_pointer();
// True when the snapshot holds a click: the primary button alone, pressed since the snapshot
// before (no button was down in it). A button pressed elsewhere and dragged here is no click.
bool pointer_clicked();
// Sets hover to the cell or button under the snapshot; with nothing there, hover keeps its value.
void hit_test();
// The level whose button a target code stands for; 0 for any other target.
int level_of_target(int target);
// The menu button (sheet_layout's new_game_button, info_button, exit_button) a target code stands
// for; -1 for any other target.
int menu_button_of_target(int target);
// Refreshes the mouse record, without rest, until no button at all is down.
void wait_for_release();
