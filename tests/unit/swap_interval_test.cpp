// Which call makes presents not wait for the refresh, for the GLX extensions a screen offers.
#include <gtest/gtest.h>

#include "platform/rules/swap_interval.h"

namespace {

struct ExtensionCase {
    const char *extensions;
    SwapIntervalCall call;
};

TEST(SwapInterval, CallFollowsTheExtensionsOnOffer) {
    const ExtensionCase cases[] = {
        {nullptr, SwapIntervalCall::none},
        {"", SwapIntervalCall::none},
        {"GLX_ARB_multisample GLX_SGI_swap_control", SwapIntervalCall::none},
        {"GLX_EXT_swap_control", SwapIntervalCall::ext},
        {"GLX_MESA_swap_control GLX_EXT_swap_control GLX_SGI_swap_control", SwapIntervalCall::ext},
        {"GLX_ARB_create_context GLX_MESA_swap_control", SwapIntervalCall::mesa},
        // Names that merely begin with one of ours are other extensions.
        {"GLX_EXT_swap_control_tear GLX_MESA_swap_control", SwapIntervalCall::mesa},
        {"GLX_EXT_swap_control_tear", SwapIntervalCall::none},
        {"XGLX_EXT_swap_control GLX_MESA_swap_controlled", SwapIntervalCall::none},
    };
    for (const ExtensionCase &c : cases) {
        EXPECT_EQ(swap_interval_call(c.extensions), c.call)
            << "extensions: " << (c.extensions ? c.extensions : "(none)");
    }
}

}  // namespace
