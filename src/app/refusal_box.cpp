// A start-up refusal shown in a message box, through Allegro's dialog add-on loaded on demand.
#include "app/refusal_box.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_native_dialog.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

#include "app/safe_process.h"

namespace {

// The dialog add-on is built on GTK, whose libraries would add their loading time and memory to
// every start of the game; the game is not linked with it but loads it here, when a refusal is
// to be shown, and never lets it go: the game ends once the box is closed.
const char dialog_library[] = "liballegro_dialog.so.5.2";

}  // namespace

void show_refusal_without_terminal(const std::string &refusal) {
    if (isatty(STDERR_FILENO) || std::getenv("PRZESUWANKA_NO_MESSAGE_BOX")) {
        return;
    }
    // The refusals that say there is no display have nowhere to show a box; a display that cannot
    // be reached is found so by the dialog library itself, which then shows nothing.
    const char *x_display = std::getenv("DISPLAY");
    if (!x_display || !*x_display) {
        return;
    }
    // GTK's warnings (a desktop without an accessibility bus, a theme it misses) would follow the
    // refusal's one line on stderr.
    const QuietStderr quiet;
    void *library = dlopen(dialog_library, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        return;
    }
    // The header gives the functions' types; naming the functions outside decltype would link
    // the game with the library after all.
    auto *init = reinterpret_cast<decltype(&al_init_native_dialog_addon)>(
        dlsym(library, "al_init_native_dialog_addon"));
    auto *show = reinterpret_cast<decltype(&al_show_native_message_box)>(
        dlsym(library, "al_show_native_message_box"));
    if (!init || !show) {
        return;
    }
    // The box may be shown before Allegro has started, or where it could not start: the refusal
    // may be that. Once Allegro runs, the add-on is started first, as the library asks.
    if (al_is_system_installed() && !init()) {
        return;
    }
    show(nullptr, "Przesuwanka", "", refusal.c_str(), nullptr, ALLEGRO_MESSAGEBOX_ERROR);
}
