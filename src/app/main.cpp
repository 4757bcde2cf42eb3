// Przesuwanka: the program hands over to the game's entry routine.
#include "app/run_game.h"
#include "app/safe_process.h"

int main(int argc, char **argv) {
    make_process_safe();
    return run_game(argc, argv);
}
