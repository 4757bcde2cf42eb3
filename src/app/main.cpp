// Przesuwanka: the program answers its command line, then hands over to the game's entry routine.
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/player_picture.h"
#include "app/refusal_box.h"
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
    choose_player_picture(answer.picture);
    // A display with no OpenGL is found by the platform, which tells it as the game tells its
    // own refusals.
    platform_show_refusals_with(show_refusal_without_terminal);
    // The desktop is asked for its scale below, over an X connection of the platform's own: the
    // display lost even then ends the game with its own line.
    platform_prepare();
    platform_ask_scale(answer.scale);
    if (answer.fullscreen) {
        platform_ask_fullscreen();
    }
    // The renderer takes its thread count from the environment when the window loads it. The
    // environment changes here, while the process has no other thread that could read it
    // meanwhile; a player's own setting stands. The game's picture is 480 x 360.
    if (const char *threads = platform_renderer_threads(480, 360)) {
        setenv("LP_NUM_THREADS", threads, 0);
    }
    return run_game();
}
