/* Preloaded into the sanitizer runs by scripts/test-sanitize: keeps Mesa's GL drivers loaded
 * until the process ends, so that LeakSanitizer sees the memory they still hold as reachable.
 *
 * Why: Mesa keeps allocations made while a GL context is set up (eglInitialize, reached from
 * SDL_CreateWindow) in the driver's own globals and never frees them. At eglTerminate it
 * unloads the driver (dlclose of dri/swrast_dri.so), the only pointers go with it, and LSan
 * then reports 128 to 240 bytes per GL test, from stacks that end in the unloaded module.
 * How it was proven (gcc 12 ASan, Mesa 22.3.6, SDL's offscreen driver):
 *  - run under LD_DEBUG=files, every frame of every report lies in swrast_dri.so's mapping
 *    (from package libgl1-mesa-dri), and with ASAN_OPTIONS=fast_unwind_on_malloc=0 the stacks
 *    reach libEGL_mesa.so.0 and SDL_CreateWindow from nb::Window::Open: none of the memory is
 *    allocated by our code;
 *  - with the driver kept loaded, the same runs report nothing: the blocks are still pointed
 *    at by the driver.
 * A suppression file cannot name them: the module is gone when LSan symbolises the stacks, and
 * the slow unwinder that would reach a loaded frame is too slow to use: the GL tests, 1.2 s
 * with the fast one, had not ended after 5 minutes.
 * Only libraries under a ".../dri/" folder are kept; every other dlclose goes through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>

int dlclose(void* handle) {
    static int (*next)(void*);
    if (!next) next = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
    struct link_map* map = NULL;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && strstr(map->l_name, "/dri/"))
        return 0;
    return next(handle);
}
