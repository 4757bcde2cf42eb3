// What the real platform's parts tell one another; the game sees only the seam.
#pragma once

#include <allegro5/allegro.h>

#include <cstddef>

// The window's events (its close button) start and stop with the window.
void attach_input(ALLEGRO_DISPLAY *window);
void detach_input();

// Whether the window starts filling the screen, as the player asked.
bool window_starts_fullscreen();

// The X screen's whole size, as the desktop tells it over a connection of the platform's own,
// asked at most once; 0 x 0 when there is no desktop to ask.
struct ScreenSize {
    int width, height;
};
ScreenSize desktop_screen_size();
// The scale a window for a picture of width x height starts at on the X screen's whole size: the
// player's when asked (the desktop is then asked nothing), else the desktop's.
int scale_on_whole_screen(int width, int height);

// The window at any size: the game's picture enlarged by the largest whole number that fits,
// centred on a border of one colour. `window_shows_picture` is told the picture's size before the
// window opens; `fit_window` makes the back buffer enlarge and place whatever is drawn on it, keeps
// the window from growing smaller than the picture and starts it fullscreen when asked.
void window_shows_picture(int width, int height);
void fit_window(ALLEGRO_DISPLAY *window);
void forget_window();
// The window's size has changed (the player, the window manager, fullscreen): the picture is
// placed anew and shown again at once. `event_time` is when the window's event told of it.
void window_resized(double event_time);
// F11, or Alt+Enter, makes the window fill the screen or brings it back.
bool toggles_fullscreen(const ALLEGRO_KEYBOARD_EVENT &key);
void toggle_fullscreen();
// Before a frame is drawn on the back buffer: the border is painted where it may be missing.
void paint_border_if_owed();
// The desktop may have lost the border with the picture.
void border_spoiled();
// Frames are paced to the refresh of the window's screen while the window lives; a frame still
// held when it goes is shown first.
void attach_frames(ALLEGRO_DISPLAY *window);
void detach_frames();

// Ends the game, saying why, when the window has been destroyed from outside. Cheap to call often:
// it asks the X server at most once per WINDOW_CHECK_INTERVAL. Reads and long rests call it, as
// they may be all the game does for a while.
void notice_a_destroyed_window();
constexpr double WINDOW_CHECK_INTERVAL = 0.1;

// A point in the window's pixels, as the mouse gives it, in the game's; a point on the border is
// on nothing the game draws.
struct GamePlace {
    int x, y;
};
GamePlace to_game_place(int window_x, int window_y);

// The desktop has spoiled what the window shows (uncovered, shown again, switched back to): the
// window gets its frame again.
void window_spoiled();

// Shows a frame the real platform held back, once it is due; every platform call that reads
// input calls it first, so a held frame never waits on the next present. A read comes between
// animations: the animation's clock stops there.
void show_held_frame_if_due();

// Serves what the window's queue holds now (a spoiled window gets its frame again, a press is
// remembered for the next read): rests call it between their slices.
void serve_window_events();

// Ending when the outside world fails the game. end_at_once writes `message` to the stderr the
// game was started with and ends the process with `status`, safely from any thread or signal
// handler; a second caller waits for the first one's end.
[[noreturn]] void end_at_once(const char *message, size_t length, int status);
// The same for a refusal of the start the platform finds itself: the line is told, shown as the
// game shows its refusals where there is no terminal, and the game ends with status 1. Not for a
// signal handler.
[[noreturn]] void end_refusing(const char *message, size_t length);
[[noreturn]] void end_because_the_display_went_away();
// Before Allegro starts: keeps the stderr the game was started with, for its last line, and ends
// the game with that line when a library crashes because the X server has gone.
void keep_the_real_stderr();
void end_when_a_library_crashes_on_a_lost_display();
