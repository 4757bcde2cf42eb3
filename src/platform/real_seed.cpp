// The real platform's seed for the random generator: the clock, so each run deals other boards.
#include <ctime>

#include "platform/platform.h"

unsigned platform_seed() {
    return static_cast<unsigned>(std::time(nullptr));
}
