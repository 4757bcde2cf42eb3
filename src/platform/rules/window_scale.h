// The rule that picks how many times the window enlarges the game's picture, from what the player
// and the desktop say, and the pointer's way back from the window's pixels to the game's.
#pragma once

// The window shows the game's pixels as squares of 1 to 4 screen pixels.
constexpr int MAX_WINDOW_SCALE = 4;

// What there is to go by. Text is as the desktop gives it: null when it says nothing.
struct ScaleWishes {
    int asked = 0;                      // the player's --scale, 1 to 4; 0 when not given
    const char *gdk_scale = nullptr;    // the GDK_SCALE variable
    const char *x_resources = nullptr;  // the X resource database, one "name:\tvalue" a line
    int screen_width = 0;               // the screen the window opens on; 0 when unknown
    int screen_height = 0;
};

// The scale for a picture of width x height: the player's when asked; else GDK_SCALE when it is a
// whole number, else the resource Xft.dpi / 96 rounded, at least 1; at most 4, and stepped down
// until the window fits on the screen. A desktop that says nothing gets 1.
int window_scale(const ScaleWishes &wishes, int width, int height);

// The software renderer draws frames no more than twice enlarged on the calling thread alone:
// waking threads of its own costs more than they save on frames that small, while larger frames
// come sooner with them.
constexpr int LARGEST_SCALE_ON_ONE_THREAD = 2;

// Where a picture sits in a window of any size: enlarged by the largest whole number that fits
// (at least 1, with no upper limit), nearest-neighbour, centred; the window's pixels around it
// are the border. A window smaller than the picture shows its top-left corner.
struct PicturePlace {
    int scale = 1;
    int left = 0, top = 0;  // the picture's top-left corner in the window's pixels
};
PicturePlace place_picture(int window_width, int window_height, int picture_width,
                           int picture_height);

// A window point in the picture's pixels, or nothing (inside false) on the border around it.
struct PicturePoint {
    bool inside;
    int x, y;
};
PicturePoint picture_point(const PicturePlace &place, int picture_width, int picture_height,
                           int window_x, int window_y);

// A window coordinate in the game's pixels. Left of or above the window stays outside it: the
// window's pixel -1 is the game's -1, not its 0.
int game_coordinate(int window_coordinate, int scale);
