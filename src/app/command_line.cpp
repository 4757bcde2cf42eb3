// The game's command line: it plays when given nothing, and answers --help and --version.
#include "app/command_line.h"

#include <cstring>

namespace {

constexpr int STATUS_ANSWERED = 0;
constexpr int STATUS_NOT_WRITTEN = 1;
constexpr int STATUS_REFUSED = 2;

const char USAGE[] =
    "Usage: przesuwanka [--help | --version]\n"
    "Przesuwanka, a sliding-tile puzzle. Started with no arguments it opens its window and\n"
    "plays; it reads its picture, fonts and sounds from the working folder.\n"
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
    write_answer(USAGE, err, STATUS_REFUSED);
    return {false, STATUS_REFUSED};
}
