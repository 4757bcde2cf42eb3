// Presents that do not wait for the refresh: the interval the real window ends up with. Which
// call the driver's extensions lead to is the unit tests' table.
#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"
#include "platform/rules/swap_interval.h"

namespace {

// Under a real X server: attaching the window sets an interval of 0. Xvfb's own software driver
// offers no swap-interval call at all; Mesa's zink over lavapipe, software too, offers
// GLX_EXT_swap_control on any X server, so the window's interval can be read back.
TEST(SwapInterval, AttachedWindowPresentsWithoutWaiting) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("MESA_LOADER_DRIVER_OVERRIDE", "zink", 1);
    ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
    ALLEGRO_DISPLAY *window = al_create_display(480, 360);
    ASSERT_NE(window, nullptr) << "needs an X display";
    platform_attach_display(window);

    using XDisplay = void;
    auto get_display =
        reinterpret_cast<XDisplay *(*)()>(al_get_opengl_proc_address("glXGetCurrentDisplay"));
    auto get_drawable =
        reinterpret_cast<unsigned long (*)()>(al_get_opengl_proc_address("glXGetCurrentDrawable"));
    auto query_drawable = reinterpret_cast<void (*)(XDisplay *, unsigned long, int, unsigned *)>(
        al_get_opengl_proc_address("glXQueryDrawable"));
    auto query_extensions = reinterpret_cast<const char *(*)(XDisplay *, int)>(
        al_get_opengl_proc_address("glXQueryExtensionsString"));
    ASSERT_TRUE(get_display && get_drawable && query_drawable && query_extensions);
    const char *extensions = query_extensions(get_display(), 0);
    std::printf("GLX extensions: %s\n", extensions ? extensions : "(none)");

    // A driver that cannot report it would leave nothing checked: that fails rather than pass
    // unseen.
    ASSERT_EQ(swap_interval_call(extensions), SwapIntervalCall::ext)
        << "the driver cannot report the swap interval (no GLX_EXT_swap_control)";
    constexpr int GLX_SWAP_INTERVAL_EXT = 0x20F1;
    unsigned interval = 99;
    query_drawable(get_display(), get_drawable(), GLX_SWAP_INTERVAL_EXT, &interval);
    EXPECT_EQ(interval, 0u);
    platform_detach_display();
    al_destroy_display(window);
}

}  // namespace
