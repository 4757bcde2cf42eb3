// Przesuwanka: the program answers its command line, then hands over to the game's entry routine.
#include <cstdio>

#include "app/command_line.h"
#include "app/run_game.h"
#include "app/safe_process.h"
#include "platform/platform.h"

int main(int argc, char **argv) {
    // Before anything opens a file: a closed stderr must not become the X connection.
    make_process_safe();
    const CommandLineAnswer answer = answer_command_line(argc, argv, stdout, stderr);
    if (!answer.play) {
        return answer.status;
    }
    platform_ask_scale(answer.scale);
    return run_game();
}
