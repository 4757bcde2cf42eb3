// The command line read in-process: what plays, what is answered and on which stream, what is
// refused, and an answer that cannot be written.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// The text a stream holds from its start.
std::string text_of(std::FILE *stream) {
    // Flushes first so buffered writes reach the temporary file, then rewinds to read it from its
    // start.
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    for (int c; (c = std::fgetc(stream)) != EOF;) {
        text += static_cast<char>(c);
    }
    return text;
}

// The parsed answer, with everything written to standard output and to standard error.
struct Answered {
    CommandLineAnswer answer;
    std::string out, err;
};

// Calls the parser the way main would: the program's name goes first as argv[0], and argv ends
// with a null pointer. When `out` is given, answers go there and the result's out stays empty.
Answered answer(std::vector<std::string> arguments, std::FILE *out = nullptr) {
    arguments.insert(arguments.begin(), "przesuwanka");
    std::vector<char *> argv;
    for (std::string &argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::FILE *own_out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    // A braced initializer evaluates its parts left to right, so both streams are read only after
    // the parser has written to them.
    Answered result{answer_command_line(static_cast<int>(arguments.size()), argv.data(),
                                        out ? out : own_out, err),
                    text_of(own_out), text_of(err)};
    std::fclose(own_out);
    std::fclose(err);
    return result;
}

// Quotes each argument for failure messages, so an empty argument shows as '' and an empty list as
// (nothing).
std::string shown(const std::vector<std::string> &arguments) {
    std::string text;
    for (const std::string &argument : arguments) {
        text += " '" + argument + "'";
    }
    return text.empty() ? " (nothing)" : text;
}

TEST(CommandLine, NothingOrAScaleFromOneToFourPlaysInSilence) {
    const struct {
        std::vector<std::string> arguments;
        int scale;
        std::string picture;
    } cases[] = {{{}, 0, ""},
                 {{"--scale", "1"}, 1, ""},
                 {{"--scale", "4"}, 4, ""},
                 {{"--scale=2"}, 2, ""},
                 {{"--scale=3"}, 3, ""},
                 // Any other word names a picture, read (or refused) when the game starts.
                 {{"level3"}, 0, "level3"},
                 {{"--scale", "2", "photo.jpg", "--fullscreen"}, 2, "photo.jpg"},
                 {{"/home/ala/Zdjęcia/kot 1.png"}, 0, "/home/ala/Zdjęcia/kot 1.png"}};
    // A scale of 0 in the answer stands for no --scale given. The picture may also sit between
    // options.
    for (const auto &c : cases) {
        const Answered got = answer(c.arguments);
        EXPECT_TRUE(got.answer.play) << shown(c.arguments);
        EXPECT_EQ(got.answer.scale, c.scale) << shown(c.arguments);
        EXPECT_EQ(got.answer.picture, c.picture) << shown(c.arguments);
        EXPECT_EQ(got.out + got.err, "") << shown(c.arguments);
    }
}

TEST(CommandLine, HelpAndVersionAreAnsweredOnStandardOutput) {
    const struct {
        std::vector<std::string> arguments;
        const char *begins;
    } cases[] = {{{"--help"}, "Usage: przesuwanka "},
                 {{"-h"}, "Usage: przesuwanka "},
                 {{"--version"}, "przesuwanka " PRZ_VERSION "\n"}};
    for (const auto &c : cases) {
        const Answered got = answer(c.arguments);
        EXPECT_FALSE(got.answer.play) << shown(c.arguments);
        EXPECT_EQ(got.answer.status, 0) << shown(c.arguments);
        // rfind from position 0 can match only at the start, so this checks that the output begins
        // with the expected text.
        EXPECT_EQ(got.out.rfind(c.begins, 0), 0u) << shown(c.arguments) << " wrote " << got.out;
        EXPECT_EQ(got.err, "") << shown(c.arguments);
    }
}

TEST(CommandLine, AnythingElseIsRefusedOnStandardErrorWithStatusTwo) {
    // Refused are unknown or miscased options, options with a single dash, a second picture, an
    // empty argument, help or version with anything else, and a scale that is missing or repeated.
    std::vector<std::vector<std::string>> cases = {{"--bogus"},
                                                   {"a.png", "b.png"},
                                                   {""},
                                                   {"--help", "--version"},
                                                   {"--version", "x"},
                                                   {"--Help"},
                                                   {"-help"},
                                                   {"--scale"},
                                                   {"--scale", "2", "--scale", "2"},
                                                   {"--scale", "2", "--help"},
                                                   {"--help", "--scale", "2"},
                                                   {"-scale", "2"}};
    // The window's scale is a whole number from 1 to 4, written as one digit.
    for (const char *scale : {"0", "5", "-1", "", " 2", "2.0", "02", "two", "1x"}) {
        // Each bad value is tried in both forms, as a separate word and after =. That adds 18
        // cases to the 12 above.
        cases.push_back({"--scale", scale});
        cases.push_back({std::string("--scale=") + scale});
    }
    for (const auto &arguments : cases) {
        const Answered got = answer(arguments);
        EXPECT_FALSE(got.answer.play) << shown(arguments);
        EXPECT_EQ(got.answer.status, 2) << shown(arguments);
        EXPECT_EQ(got.out, "") << shown(arguments);
        EXPECT_NE(got.err, "") << shown(arguments);
    }
}

// A full disk must not pass for a written answer.
TEST(CommandLine, AnAnswerThatCannotBeWrittenFailsWithStatusOne) {
    for (const char *option : {"--help", "--version"}) {
        // On Linux, /dev/full opens but fails every write with no space left, so printing the
        // answer cannot succeed.
        std::FILE *full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        const Answered got = answer({option}, full);
        // Closed only after the answer, since the parser writes to it.
        std::fclose(full);
        EXPECT_FALSE(got.answer.play) << option;
        EXPECT_EQ(got.answer.status, 1) << option;
    }
}

}  // namespace
