// The game's command line: it plays when given nothing or a window scale, and answers --help and
// --version.
#include "app/command_line.h"

#include <cstring>
#include <string>

#include "platform/rules/window_scale.h"

namespace {

constexpr int STATUS_ANSWERED = 0;
constexpr int STATUS_NOT_WRITTEN = 1;
constexpr int STATUS_REFUSED = 2;

const char USAGE[] =
    "Usage: przesuwanka [--scale N | --help | --version]\n"
    "Przesuwanka, a sliding-tile puzzle. Started with no arguments it opens its window and\n"
    "plays; it reads its picture, fonts and sounds from the working folder.\n"
    "      --scale N  show the game's 480 x 360 pixels N times as large (N = 1, 2, 3 or 4);\n"
    "                 without it the window takes the desktop's scale: GDK_SCALE when it\n"
    "                 is a whole number, else the X resource Xft.dpi / 96, as far as the\n"
    "                 screen holds the window\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n";

const char VERSION[] = "przesuwanka " PRZ_VERSION "\n";

bool is(const char *argument, const char *option) {
    return std::strcmp(argument, option) == 0;
}

// A full disk or a closed pipe must not pass for a written answer.
int write_answer(const char *text, std::FILE *stream, int status) {
    const bool written = std::fputs(text, stream) >= 0;
    if (std::fflush(stream) != 0 || !written || std::ferror(stream)) {
        return STATUS_NOT_WRITTEN;
    }
    return status;
}

// The window's scale as the player writes it: 1 to 4 exactly; 0 for anything else.
int scale_given(const char *text) {
    const bool digit = text[0] >= '1' && text[0] <= '0' + MAX_WINDOW_SCALE && text[1] == '\0';
    return digit ? text[0] - '0' : 0;
}

// One line that names what is wrong, and where to read what is right.
std::string refusal(int argc, char **argv) {
    const std::string first = argv[1];
    const bool scale_apart = first == "--scale";
    const bool scale_joined = first.rfind("--scale=", 0) == 0;
    const bool known =
        scale_apart || scale_joined || first == "--help" || first == "-h" || first == "--version";
    std::string fault;
    if ((scale_apart && argc <= 3) || (scale_joined && argc == 2)) {
        fault = "--scale wants a whole number from 1 to 4";
    } else if (known) {
        fault = std::string("'") + argv[scale_apart ? 3 : 2] + "' is one argument too many";
    } else if (first[0] == '-') {
        fault = "unknown option '" + first + "'";
    } else {
        fault = "unexpected argument '" + first + "'";
    }
    return "przesuwanka: " + fault + "; see przesuwanka --help\n";
}

}  // namespace

CommandLineAnswer answer_command_line(int argc, char **argv, std::FILE *out, std::FILE *err) {
    if (argc <= 1) {
        return {true, STATUS_ANSWERED};
    }
    if (argc == 2 && (is(argv[1], "--help") || is(argv[1], "-h"))) {
        return {false, write_answer(USAGE, out, STATUS_ANSWERED)};
    }
    if (argc == 2 && is(argv[1], "--version")) {
        return {false, write_answer(VERSION, out, STATUS_ANSWERED)};
    }
    const char *scale = nullptr;
    if (argc == 3 && is(argv[1], "--scale")) {
        scale = argv[2];
    } else if (argc == 2 && std::strncmp(argv[1], "--scale=", 8) == 0) {
        scale = argv[1] + 8;
    }
    if (scale && scale_given(scale) > 0) {
        return {true, STATUS_ANSWERED, scale_given(scale)};
    }
    write_answer(refusal(argc, argv).c_str(), err, STATUS_REFUSED);
    return {false, STATUS_REFUSED};
}
