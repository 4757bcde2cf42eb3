// The window's scale from the player's and the desktop's wishes.
#include "platform/rules/window_scale.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Desktops set their scale in steps of 96 dots per inch: 192 is twice the pixels of 96.
constexpr double PLAIN_DPI = 96.0;

bool blank(char c) {
    return c == ' ' || c == '\t';
}

// GDK_SCALE counts only as a whole number from 1 on, the way GTK programs read it when they
// scale; anything else there is no wish at all. 0 when there is none.
int whole_scale(const char *text) {
    if (!text || *text < '0' || *text > '9') {
        return 0;
    }
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || errno == ERANGE || value < 1) {
        return 0;
    }
    return value > MAX_WINDOW_SCALE ? MAX_WINDOW_SCALE : static_cast<int>(value);
}

// The value of Xft.dpi in the resource database; 0 when it holds none that is a positive number.
double xft_dpi(const char *resources) {
    static const char NAME[] = "Xft.dpi";
    double dpi = 0.0;
    for (const char *line = resources; line && *line;) {
        const char *next = std::strchr(line, '\n');
        const std::string text(line, next ? next - line : std::strlen(line));
        line = next ? next + 1 : nullptr;

        size_t at = 0;
        while (at < text.size() && blank(text[at])) {
            ++at;
        }
        if (text.compare(at, sizeof NAME - 1, NAME) != 0) {
            continue;
        }
        at += sizeof NAME - 1;
        while (at < text.size() && blank(text[at])) {
            ++at;
        }
        if (at == text.size() || text[at] != ':') {
            continue;
        }
        const char *value = text.c_str() + at + 1;
        char *end = nullptr;
        const double read = std::strtod(value, &end);
        while (blank(*end)) {
            ++end;
        }
        // The database holds each name once; a later line would be the one in force.
        dpi = end != value && *end == '\0' && std::isfinite(read) && read > 0.0 ? read : 0.0;
    }
    return dpi;
}

int desktop_scale(const ScaleWishes &wishes) {
    const int gdk = whole_scale(wishes.gdk_scale);
    if (gdk > 0) {
        return gdk;
    }
    const double steps = std::round(xft_dpi(wishes.x_resources) / PLAIN_DPI);
    if (steps < 1) {
        return 1;
    }
    return steps > MAX_WINDOW_SCALE ? MAX_WINDOW_SCALE : static_cast<int>(steps);
}

bool fits(int scale, int width, int height, const ScaleWishes &wishes) {
    const bool known = wishes.screen_width > 0 && wishes.screen_height > 0;
    return !known ||
           (width * scale <= wishes.screen_width && height * scale <= wishes.screen_height);
}

}  // namespace

int window_scale(const ScaleWishes &wishes, int width, int height) {
    if (wishes.asked >= 1 && wishes.asked <= MAX_WINDOW_SCALE) {
        return wishes.asked;
    }
    int scale = desktop_scale(wishes);
    while (scale > 1 && !fits(scale, width, height, wishes)) {
        --scale;
    }
    return scale;
}

PicturePlace place_picture(int window_width, int window_height, int picture_width,
                           int picture_height) {
    PicturePlace place;
    if (picture_width <= 0 || picture_height <= 0) {
        return place;
    }
    const int across = window_width / picture_width;
    const int down = window_height / picture_height;
    place.scale = std::max(1, std::min(across, down));
    // An odd pixel left over goes to the right and the bottom.
    place.left = std::max(0, (window_width - picture_width * place.scale) / 2);
    place.top = std::max(0, (window_height - picture_height * place.scale) / 2);
    return place;
}

PicturePoint picture_point(const PicturePlace &place, int picture_width, int picture_height,
                           int window_x, int window_y) {
    const int x = game_coordinate(window_x - place.left, place.scale);
    const int y = game_coordinate(window_y - place.top, place.scale);
    const bool inside = x >= 0 && x < picture_width && y >= 0 && y < picture_height;
    return {inside, x, y};
}

int game_coordinate(int window_coordinate, int scale) {
    if (scale <= 1) {
        return window_coordinate;
    }
    // Rounded down, not towards zero.
    const int quotient = window_coordinate / scale;
    return quotient * scale > window_coordinate ? quotient - 1 : quotient;
}
