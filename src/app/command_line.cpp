// The game's command line: it plays when given nothing, a window scale, fullscreen or a picture,
// and answers --help and --version.
#include "app/command_line.h"

#include <cstring>
#include <string>

#include "platform/rules/window_scale.h"

namespace {

// The process's exit statuses: 0 for play or a written answer, 1 when an answer could not be
// written, 2 for a refused command line.
constexpr int STATUS_ANSWERED = 0;
constexpr int STATUS_NOT_WRITTEN = 1;
constexpr int STATUS_REFUSED = 2;

const char USAGE[] =
    "Usage: przesuwanka [--scale N] [--fullscreen] [PICTURE] | --help | --version\n"
    "Przesuwanka, a sliding-tile puzzle. Started with no arguments it opens its window and\n"
    "plays; it reads its sprite sheet, fonts and sounds from the working folder.\n"
    "  PICTURE        play this picture (PNG, JPEG, BMP, TGA, PCX or WebP, at least 300 x 300\n"
    "                 pixels) in place of the numbers: its middle square is cut into the\n"
    "                 tiles, each with its number in a corner; T turns the numbers off and on\n"
    "      --scale N  show the game's 480 x 360 pixels N times as large (N = 1, 2, 3 or 4);\n"
    "                 without it the window takes the desktop's scale: GDK_SCALE when it\n"
    "                 is a whole number, else the X resource Xft.dpi / 96, as far as the\n"
    "                 screen holds the window\n"
    "      --fullscreen\n"
    "                 start in a window that fills the screen; F11 or Alt+Enter toggles\n"
    "                 it while playing, and the window can be resized and maximised\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "Play with the mouse, or from the keyboard: the arrow keys (the keypad's too) slide the\n"
    "tile beside the empty cell in their direction; 1, 2 and 3 pick the level; N or F2 deals\n"
    "a new board; F1, held, shows the description; H slides the next tile of a solution;\n"
    "Ctrl+Z, U or Backspace takes the last slide back and Ctrl+Y, Ctrl+Shift+Z or R slides\n"
    "it again; M turns the sounds off and on, and T a picture's numbers; Escape quits.\n";

// PRZ_VERSION must be a string literal defined at build time, since it is pasted between the two
// literals here.
const char VERSION[] = "przesuwanka " PRZ_VERSION "\n";

bool is(const char *argument, const char *option) {
    return std::strcmp(argument, option) == 0;
}

// A full disk or a closed pipe must not pass for a written answer.
int write_answer(const char *text, std::FILE *stream, int status) {
    // The stream is flushed even when fputs already failed; ferror then also catches an error left
    // on the stream by an earlier write, so any one of the three failures gives
    // STATUS_NOT_WRITTEN.
    const bool written = std::fputs(text, stream) >= 0;
    if (std::fflush(stream) != 0 || !written || std::ferror(stream)) {
        return STATUS_NOT_WRITTEN;
    }
    return status;
}

// The window's scale as the player writes it: 1 to 4 exactly; 0 for anything else.
int scale_given(const char *text) {
    // Only a single character from '1' to '0' + MAX_WINDOW_SCALE followed by the end passes: "3"
    // gives 3, while "03" or "12" give 0. An empty text fails the first test, so text[1] is never
    // read.
    const bool digit = text[0] >= '1' && text[0] <= '0' + MAX_WINDOW_SCALE && text[1] == '\0';
    return digit ? text[0] - '0' : 0;
}

// One line that names what is wrong, and where to read what is right.
void refuse(const std::string &fault, std::FILE *err) {
    // The status write_answer gives back is dropped: the caller returns STATUS_REFUSED whether or
    // not the line was written.
    write_answer(("przesuwanka: " + fault + "; see przesuwanka --help\n").c_str(), err,
                 STATUS_REFUSED);
}

}  // namespace

CommandLineAnswer answer_command_line(int argc, char **argv, std::FILE *out, std::FILE *err) {
    // No arguments: play with the defaults, scale 0, windowed and no picture.
    if (argc <= 1) {
        return {true, STATUS_ANSWERED};
    }
    if (argc == 2 && (is(argv[1], "--help") || is(argv[1], "-h"))) {
        return {false, write_answer(USAGE, out, STATUS_ANSWERED)};
    }
    if (argc == 2 && is(argv[1], "--version")) {
        return {false, write_answer(VERSION, out, STATUS_ANSWERED)};
    }
    // Only argv[1] is tested here, and argv[2] exists whenever this is true, because argc == 2
    // returned above. A --help given later, as in "--scale 2 --help", reaches the loop and is
    // refused there as an unknown option.
    const bool stands_alone =
        is(argv[1], "--help") || is(argv[1], "-h") || is(argv[1], "--version");
    if (stands_alone) {
        refuse(std::string("'") + argv[2] + "' is one argument too many", err);
        return {false, STATUS_REFUSED};
    }
    CommandLineAnswer answer{true, STATUS_ANSWERED};
    // The first argument that sets a fault ends the loop with its one-line refusal, so later
    // arguments are not looked at.
    for (int at = 1; at < argc; ++at) {
        const std::string argument = argv[at];
        std::string fault;
        if (argument == "--fullscreen") {
            fault = answer.fullscreen ? "--fullscreen is given twice" : "";
            answer.fullscreen = true;
        } else if (argument == "--scale" || argument.rfind("--scale=", 0) == 0) {
            const bool apart = argument == "--scale";
            // "--scale 3" takes the next argument as its value and steps past it; a trailing
            // "--scale" has no value (null). "--scale=3" points just past the 8 characters of
            // "--scale=".
            const char *value = apart ? (at + 1 < argc ? argv[++at] : nullptr) : argv[at] + 8;
            // A repeat is checked before the value, so "--scale 2 --scale x" is refused as given
            // twice.
            if (answer.scale != 0) {
                fault = "--scale is given twice";
            } else if (!value || scale_given(value) == 0) {
                fault = "--scale wants a whole number from 1 to 4";
            } else {
                answer.scale = scale_given(value);
            }
        } else if (argument[0] == '-') {
            fault = "unknown option '" + argument + "'";
        } else if (argument.empty()) {
            fault = "an empty name names no picture";
        } else if (!answer.picture.empty()) {
            fault = "'" + argument + "' is one picture too many";
        } else {
            answer.picture = argument;
        }
        if (!fault.empty()) {
            refuse(fault, err);
            return {false, STATUS_REFUSED};
        }
    }
    // play stays true, carrying whatever scale, fullscreen and picture were gathered.
    return answer;
}
