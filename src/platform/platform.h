// The seam between the game and the outside world: time, the screen's flip, input and sound.
// The game links either the real Allegro implementation or, in tests, a scripted one, so that
// whole games replay quickly and deterministically while every drawing call stays real.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include <string>
#include <vector>

#include "platform/game_keys.h"

void platform_rest(double seconds);
// The platform's clock, in seconds: the one presses are timed by.
double platform_now();

// One frame of the window, told rather than drawn: `picture` over the whole window, scaled by
// brightness / 255 (the fades), with rows band_first to band_last of `band` laid over it from
// window row band_top (the info panel opening and closing; none when band_last < band_first).
// `revision` tells apart two frames made of the same pictures drawn differently.
struct WindowFrame {
    ALLEGRO_BITMAP *picture = nullptr;
    int brightness = 255;
    ALLEGRO_BITMAP *band = nullptr;
    int band_first = 0, band_last = -1, band_top = 0;
    unsigned long revision = 0;
};
// Sends a frame to the window. It is drawn only when it reaches the screen, of its pictures as
// they are then, by the routine the game handed over.
void platform_show(const WindowFrame &frame);
// How a frame is drawn onto the window's back buffer, whole: the game's own routine, handed over
// once before the window opens, so that the platform never reaches up into the game's drawing.
using FrameDrawing = void (*)(const WindowFrame &frame);
void platform_draw_frames_with(FrameDrawing draw);
void platform_read_mouse(ALLEGRO_MOUSE_STATE *state);
// The same read, made by a wait that reads again at once until the mouse changes (the wait for
// release): one that would report just what the read before it did may first wait a moment for
// the window's next event, so that the wait keeps no core busy.
void platform_read_mouse_in_a_wait(ALLEGRO_MOUSE_STATE *state);
void platform_read_keyboard(ALLEGRO_KEYBOARD_STATE *state);
// True once Escape has been pressed, at any time since the window opened, as the latest keyboard
// read found it: a tap made during an animation still quits, at the same point as a held Escape.
bool platform_escape_pressed();

// The presses of the game's keys made since the previous call, each once, in the order made.
// Called right after a mouse read, it marks those that came after the click the read reports.
// Only presses made while the window has the focus count; a key held before then counts once it
// is pressed again. The keyboard's repeats of a held arrow or hint come too, but never for a key
// let go.
std::vector<PressedKey> platform_read_presses();
// True while the key is held down, pressed since the window last had the focus.
bool platform_key_held(GameKey key);
// The game was busy: repeats of held keys that came until now are dropped, so that letting go of
// a key stops what it repeats after the move in progress.
void platform_drop_repeats();

// The sound output comes up apart from the window: `bring_up` starts the library's sound and
// loads the samples, and on a desktop it runs on a thread of its own, as a sound server may answer
// slowly or never. Until it has finished every sound is skipped. Called once, with the window open.
void platform_bring_up_sound(void (*bring_up)());
// Waits until the sound's start has finished, before the library shuts down; a sound server that
// never answers holds it only as long as the game's ending allows (platform_end_within).
void platform_wait_for_sound();
// Starts a sample once, centred, with no handle kept; false when it could not start, the sound
// not up yet or the sample missing.
bool platform_play(ALLEGRO_SAMPLE *sample, float gain, float speed);
void platform_stop_sounds();
// Sounds off (what plays stops, nothing new starts) or on again, for this run only.
void platform_mute(bool muted);

// The seed of the game's random generator, taken once at start-up: the clock, in whole seconds,
// on the real platform; whatever the test chose on the scripted one.
unsigned platform_seed();

// Called first, before Allegro starts and before the platform asks the desktop anything: from then
// on losing the X display, at any moment, ends the game with its own line and status 1, and the
// game's last line reaches the stderr it was started with. Calls after the first change nothing.
void platform_prepare();
// Called once Allegro is up, before any window: lets the platform end the game cleanly if the
// desktop goes away.
void platform_start();
// The window opens showing the game's picture enlarged by a whole number: `scale` times (1 to 4)
// as the player asks, or, given 0, as the desktop asks. Told before the game and the library
// start; a platform never told takes the desktop's scale.
void platform_ask_scale(int scale);
// The window starts filling the screen. Told, if at all, before the game and the library start.
void platform_ask_fullscreen();
// How many threads of its own the renderer is to draw the window's frames with, as the variable
// LP_NUM_THREADS of Mesa's software renderer says it, for the size the window starts at with a
// picture of width x height: null to leave it to the renderer. The renderer reads it once, when it
// loads with the window, so the process sets it at its start, after the scale and fullscreen are
// asked.
const char *platform_renderer_threads(int width, int height);
// The size of the window to open for a picture of width x height. From then on the platform shows
// every frame enlarged by the largest whole number that fits the window, whatever size the player
// makes it, centred, and reads the pointer back in the picture's pixels. Called once Allegro is
// up, before the window opens.
struct WindowSize {
    int width, height;
};
WindowSize platform_window_size(int width, int height);
// Called once the window exists: lets the platform watch the window's close button and make
// presents not wait for the screen's refresh.
void platform_attach_display(ALLEGRO_DISPLAY *window);
// Called before the window goes away.
void platform_detach_display();
// True once the player has asked the window manager to close the window.
bool platform_close_requested();
// The game has begun to end with `status` (a quit or a fault): the process ends within `seconds`
// with that status, even when a library's shut-down would wait on a server that does not answer.
// A later call may bring the end nearer, never put it off.
void platform_end_within(double seconds, int status);
// How a start-up refusal the platform itself tells (the display offers no OpenGL) is also shown
// to a player with no terminal: the game's own routine, handed the line's words without the
// game's name, which returns once the player has seen them.
using RefusalShowing = void (*)(const std::string &refusal);
void platform_show_refusals_with(RefusalShowing show);
