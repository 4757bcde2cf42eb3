// The call that makes presents not wait for the refresh, chosen from the GLX extensions the
// window's screen offers.
#pragma once

enum class SwapIntervalCall { none, ext, mesa };
// `glx_extensions` is a space-separated list of names; null when the driver cannot say.
SwapIntervalCall swap_interval_call(const char *glx_extensions);
