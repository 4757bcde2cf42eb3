// The real platform's seed for the random generator: the clock, so each run deals other boards.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/platform.h"

namespace {

// The README's pictures are retaken by a script that needs the same boards on every run: it names
// the seed in PRZESUWANKA_SEED. Players never set it. A value that is not a whole number in
// range is said to be wrong rather than quietly replaced by the clock.
bool seed_from_environment(unsigned *seed) {
    const char *text = std::getenv("PRZESUWANKA_SEED");
    if (!text) {
        return false;
    }
    char *end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (*text < '0' || *text > '9' || *end != '\0' || errno == ERANGE || value > UINT_MAX) {
        std::fprintf(stderr,
                     "przesuwanka: PRZESUWANKA_SEED is not a whole number from 0 to %u; the "
                     "clock seeds the boards instead\n",
                     UINT_MAX);
        return false;
    }
    *seed = static_cast<unsigned>(value);
    return true;
}

}  // namespace

unsigned platform_seed() {
    unsigned seed = 0;
    if (seed_from_environment(&seed)) {
        return seed;
    }
    return static_cast<unsigned>(std::time(nullptr));
}
