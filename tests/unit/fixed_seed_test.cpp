// The seed a script may fix for the README's pictures: taken only when it is a whole number in
// range, the clock otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/platform.h"

namespace {

struct SeedCase {
    const char *value;  // null: the variable is not set
    bool fixed;
    unsigned seed;
};

TEST(FixedSeed, TakenOnlyWhenItIsAWholeNumberInRange) {
    const SeedCase cases[] = {
        {"2026", true, 2026},
        {"0", true, 0},
        {"4294967295", true, 4294967295u},
        {nullptr, false, 0},
        {"", false, 0},
        {"4294967296", false, 0},
        {"18446744073709551616", false, 0},
        {"-1", false, 0},
        {" 7", false, 0},
        {"+7", false, 0},
        {"12x", false, 0},
    };
    for (const SeedCase &c : cases) {
        if (c.value) {
            setenv("PRZESUWANKA_SEED", c.value, 1);
        } else {
            unsetenv("PRZESUWANKA_SEED");
        }
        const auto before = static_cast<unsigned>(std::time(nullptr));
        const unsigned seed = platform_seed();
        const auto after = static_cast<unsigned>(std::time(nullptr));
        if (c.fixed) {
            EXPECT_EQ(seed, c.seed) << (c.value ? c.value : "(unset)");
        } else {
            EXPECT_TRUE(seed >= before && seed <= after)
                << (c.value ? c.value : "(unset)") << " gave " << seed;
        }
    }
    unsetenv("PRZESUWANKA_SEED");
}

}  // namespace
