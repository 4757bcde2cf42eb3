// Picks the font files out of Debian's Liberation and DejaVu folders.
#include "font_files.h"

font_files fonts_in(const std::string &liberation_dir, const std::string &dejavu_dir) {
    return {liberation_dir + "/LiberationSans-Regular.ttf",
            liberation_dir + "/LiberationSans-Bold.ttf", dejavu_dir + "/DejaVuSans-Bold.ttf",
            dejavu_dir + "/DejaVuSansCondensed-Bold.ttf", dejavu_dir + "/DejaVuSerif-Bold.ttf"};
}
