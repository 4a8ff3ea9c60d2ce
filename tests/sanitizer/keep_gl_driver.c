/* Sanitizer builds only. Mesa unloads its GL driver when the last context goes, before the leak
 * check runs at exit; what the driver still holds then shows up as leaks from an unnamed module,
 * which no suppression can name. Keeping the driver loaded for the whole process lets the leak
 * report name it, so that the suppression file can. */
#include <dlfcn.h>

__attribute__((constructor)) static void keep_gl_driver(void) {
    dlopen(DRIFTLE_GL_DRIVER, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}
