// Sanitizer builds only: keeps Mesa's software GL driver loaded until the process has ended.
// Mesa unloads the driver when the X connection closes, before LeakSanitizer looks, and the
// driver's own leaks would then come from no known library: they could not be told from the
// game's. Kept loaded, they stay named and are suppressed by name like the other libraries'.
#include <dlfcn.h>

namespace {

__attribute__((constructor)) void keep_gl_driver() {
    dlopen(PRZ_GL_DRIVER, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
}

}  // namespace
