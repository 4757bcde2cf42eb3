// Which call turns off the wait for the refresh, from the extensions the driver offers.
#include "platform/rules/swap_interval.h"

#include <cstring>

namespace {

// A whole name in a space-separated list: GLX_EXT_swap_control_tear alone is not the call we use.
bool offers(const char *list, const char *name) {
    const size_t length = std::strlen(name);
    for (const char *at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

}  // namespace

SwapIntervalCall swap_interval_call(const char *glx_extensions) {
    if (!glx_extensions) {
        return SwapIntervalCall::none;
    }
    if (offers(glx_extensions, "GLX_EXT_swap_control")) {
        return SwapIntervalCall::ext;
    }
    if (offers(glx_extensions, "GLX_MESA_swap_control")) {
        return SwapIntervalCall::mesa;
    }
    return SwapIntervalCall::none;
}
