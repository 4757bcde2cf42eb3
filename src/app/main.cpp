// Przesuwanka: the program answers its command line, then hands over to the game's entry routine.
#include <cstdio>

#include "app/command_line.h"
#include "app/run_game.h"

int main(int argc, char **argv) {
    const CommandLineAnswer answer = answer_command_line(argc, argv, stdout, stderr);
    if (!answer.play) {
        return answer.status;
    }
    return run_game(argc, argv);
}
