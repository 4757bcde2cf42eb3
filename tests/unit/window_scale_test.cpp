// The window's scale: the player's option, GDK_SCALE, the desktop's Xft.dpi and the screen's size.
#include <gtest/gtest.h>

#include "platform/rules/window_scale.h"

namespace {

// A case to report by name: the inputs window_scale reads and the scale expected for a 480 x 360
// game picture.
struct ScaleCase {
    const char *name;
    ScaleWishes wishes;
    int scale;
};

// Fills ScaleWishes in field order; an asked scale of 0 lets GDK_SCALE and then Xft.dpi decide,
// and a screen left at 0 by 0 sets no size limit, since such cases still reach 4.
ScaleWishes wishes(int asked, const char *gdk_scale, const char *x_resources, int screen_width = 0,
                   int screen_height = 0) {
    return {asked, gdk_scale, x_resources, screen_width, screen_height};
}

// What desktops put in their resource database, with Xft.dpi among other resources.
constexpr const char *DPI_96 = "Xft.antialias:\t1\nXft.dpi:\t96\nXft.hinting:\t1\n";
constexpr const char *DPI_192 = "Xcursor.size:\t48\nXft.dpi:\t192\n";

TEST(WindowScaleTest, FollowsThePlayerThenGdkScaleThenXftDpiWithinTheScreen) {
    // A scale fits the screen when 480 times it is no wider and 360 times it no higher: 288 dpi
    // asks 3, which needs 1440 x 1080, so 1024 x 768 steps down to 2 (960 x 720); GDK_SCALE 4 on
    // 1366 x 768 steps through 3 to 2 the same way.
    const ScaleCase cases[] = {
        {"a desktop that says nothing", wishes(0, nullptr, nullptr), 1},
        {"an empty resource database", wishes(0, nullptr, ""), 1},
        {"96 dpi", wishes(0, nullptr, DPI_96, 1920, 1080), 1},
        {"192 dpi", wishes(0, nullptr, DPI_192, 2048, 1536), 2},
        {"192 dpi, the last line without a newline", wishes(0, nullptr, "Xft.dpi:\t192"), 2},
        {"192 dpi written with spaces", wishes(0, nullptr, "  Xft.dpi :  192  \n"), 2},
        {"192.0 dpi", wishes(0, nullptr, "Xft.dpi:\t192.0\n"), 2},
        {"120 dpi rounds down", wishes(0, nullptr, "Xft.dpi:\t120\n"), 1},
        {"144 dpi, half way, rounds up", wishes(0, nullptr, "Xft.dpi:\t144\n"), 2},
        {"288 dpi", wishes(0, nullptr, "Xft.dpi:\t288\n", 3840, 2160), 3},
        {"48 dpi is still the game's own size", wishes(0, nullptr, "Xft.dpi:\t48\n"), 1},
        {"960 dpi stops at 4", wishes(0, nullptr, "Xft.dpi:\t960\n"), 4},
        {"a dpi that is no number", wishes(0, nullptr, "Xft.dpi:\tlarge\n"), 1},
        {"a dpi with more after it", wishes(0, nullptr, "Xft.dpi:\t192 dots\n"), 1},
        {"a negative dpi", wishes(0, nullptr, "Xft.dpi:\t-192\n"), 1},
        {"another program's dpi", wishes(0, nullptr, "Xft.dpiX:\t192\nMyApp.dpi:\t192\n"), 1},
        {"GDK_SCALE before Xft.dpi", wishes(0, "1", DPI_192), 1},
        {"GDK_SCALE on a plain desktop", wishes(0, "3", DPI_96), 3},
        {"GDK_SCALE above 4", wishes(0, "8", nullptr), 4},
        {"GDK_SCALE not whole", wishes(0, "1.5", DPI_192), 2},
        {"GDK_SCALE 0", wishes(0, "0", DPI_192), 2},
        {"GDK_SCALE empty", wishes(0, "", DPI_192), 2},
        {"GDK_SCALE a word", wishes(0, "two", nullptr), 1},
        {"GDK_SCALE signed", wishes(0, "+2", nullptr), 1},
        {"the player's 1 on a 192 dpi desktop", wishes(1, "2", DPI_192, 2048, 1536), 1},
        {"the player's 3 on a plain desktop", wishes(3, nullptr, nullptr, 1920, 1080), 3},
        {"GDK_SCALE 3 on 1920 x 1080 fits exactly", wishes(0, "3", nullptr, 1920, 1080), 3},
        // The player's choice is taken as given, even where the screen is smaller.
        {"the player's 4 on a small screen", wishes(4, nullptr, nullptr, 1024, 768), 4},
        {"288 dpi on 1024 x 768 steps down to 2", wishes(0, nullptr, "Xft.dpi:\t288\n", 1024, 768),
         2},
        {"exactly the screen's width", wishes(0, "2", nullptr, 960, 1000), 2},
        {"a pixel too narrow", wishes(0, "2", nullptr, 959, 1000), 1},
        {"a pixel too low", wishes(0, "2", nullptr, 1000, 719), 1},
        {"a screen too small even at 1", wishes(0, "4", nullptr, 320, 240), 1},
        {"GDK_SCALE steps down too", wishes(0, "4", nullptr, 1366, 768), 2},
    };
    for (const ScaleCase &c : cases) {
        // Every case uses the same 480 x 360 game picture.
        EXPECT_EQ(window_scale(c.wishes, 480, 360), c.scale) << c.name;
    }
}

TEST(WindowScaleTest, WindowPixelsAreReadBackAsTheGamePixelsTheyEnlarge) {
    struct Case {
        int window, scale, game;
    };
    // The expected values divide rounding toward minus infinity: 1 / 2 gives 0 but -1 / 2 gives -1
    // and -3 / 2 gives -2, so each block of `scale` window pixels reads as one game pixel on both
    // sides of zero.
    const Case cases[] = {
        {0, 1, 0},   {479, 1, 479},  {-1, 1, -1},   {0, 2, 0},      {1, 2, 0},
        {2, 2, 1},   {959, 2, 479},  {960, 2, 480}, {-1, 2, -1},    {-2, 2, -1},
        {-3, 2, -2}, {1439, 3, 479}, {-1, 4, -1},   {1919, 4, 479},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(game_coordinate(c.window, c.scale), c.game)
            << c.window << " at scale " << c.scale;
    }
}

TEST(WindowScaleTest, AWindowOfAnySizeShowsThePictureAtTheLargestWholeScaleCentred) {
    struct Case {
        const char *name;
        int width, height;
        PicturePlace place;
    };
    // The expected places take the smaller of width / 480 and height / 360, at least 1, and centre
    // the picture with the halved leftover rounded down: 1000 x 800 gives scale 2, a 960 x 720
    // picture, left 40 / 2 = 20 and top 80 / 2 = 40; for a 4K screen 2160 / 360 = 6 wins over 3840
    // / 480 = 8, so left is (3840 - 2880) / 2 = 480.
    const Case cases[] = {
        {"the game's own size", 480, 360, {1, 0, 0}},
        {"a pixel short of twice, across", 959, 720, {1, 239, 180}},
        {"a pixel short of twice, down", 960, 719, {1, 240, 179}},
        {"exactly twice", 960, 720, {2, 0, 0}},
        {"a pixel short of three times", 1439, 1080, {2, 239, 180}},
        {"exactly three times", 1440, 1080, {3, 0, 0}},
        {"a pixel short of four times", 1920, 1439, {3, 240, 179}},
        {"1000 x 800", 1000, 800, {2, 20, 40}},
        {"odd sizes leave the odd pixel right and below", 963, 725, {2, 1, 2}},
        {"a full-HD screen", 1920, 1080, {3, 240, 0}},
        {"a 4K screen, beyond the largest scale asked for", 3840, 2160, {6, 480, 0}},
        {"very wide", 5000, 361, {1, 2260, 0}},
        {"very tall", 481, 4000, {1, 0, 1820}},
        {"smaller than the picture: its top-left corner", 300, 200, {1, 0, 0}},
    };
    for (const Case &c : cases) {
        const PicturePlace place = place_picture(c.width, c.height, 480, 360);
        EXPECT_EQ(place.scale, c.place.scale) << c.name;
        EXPECT_EQ(place.left, c.place.left) << c.name;
        EXPECT_EQ(place.top, c.place.top) << c.name;
    }
}

TEST(WindowScaleTest, ThePointerIsReadThroughTheSameScaleAndOffsetAndTheBorderIsNothing) {
    struct Case {
        const char *name;
        PicturePlace place;
        int window_x, window_y;
        PicturePoint point;
    };
    // The places place_picture gives for a 1000 x 800 window and for a 1920 x 1080 screen.
    const PicturePlace in_1000_x_800{2, 20, 40};
    const PicturePlace full_hd{3, 240, 0};
    // Each expected point is the offset taken off and the result divided by the scale rounding
    // down, inside only within 0..479 and 0..359: the window's corner gives (0 - 20) / 2 = -10 and
    // (0 - 40) / 2 = -20, and on full HD 1919 gives (1919 - 240) / 3 = 559, past the picture's
    // right edge.
    const Case cases[] = {
        {"the top-left pixel's first square", in_1000_x_800, 20, 40, {true, 0, 0}},
        {"the same square's last pixel", in_1000_x_800, 21, 41, {true, 0, 0}},
        {"the border just left of it", in_1000_x_800, 19, 40, {false, -1, 0}},
        {"the border just above it", in_1000_x_800, 20, 39, {false, 0, -1}},
        {"the window's corner", in_1000_x_800, 0, 0, {false, -10, -20}},
        {"the bottom-right pixel's last square", in_1000_x_800, 979, 759, {true, 479, 359}},
        {"the border just right of it", in_1000_x_800, 980, 759, {false, 480, 359}},
        {"the border just below it", in_1000_x_800, 979, 760, {false, 479, 360}},
        {"a tile's enlarged centre", full_hd, 240 + 3 * 200 + 1, 3 * 150 + 1, {true, 200, 150}},
        {"the right border of a full-HD screen", full_hd, 1919, 540, {false, 559, 180}},
        {"at the game's own size, the pixel itself", {1, 0, 0}, 479, 0, {true, 479, 0}},
    };
    for (const Case &c : cases) {
        // The outside points still carry their coordinates, so a border point's distance from the
        // picture can be read back from the cases.
        const PicturePoint point = picture_point(c.place, 480, 360, c.window_x, c.window_y);
        EXPECT_EQ(point.inside, c.point.inside) << c.name;
        EXPECT_EQ(point.x, c.point.x) << c.name;
        EXPECT_EQ(point.y, c.point.y) << c.name;
    }
}

}  // namespace
