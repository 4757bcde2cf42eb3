// Przesuwanka: the program hands over to the game's entry routine.
#include "app/run_game.h"

int main(int argc, char **argv) {
    return run_game(argc, argv);
}
