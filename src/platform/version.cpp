/*
 * Returns the NB_VERSION macro the build defines; compilation stops without it.
 */
#include "platform/version.h"

#ifndef NB_VERSION
#error "NB_VERSION comes from the project's version (cmake/install.cmake sets it on this file)"
#endif

namespace nb {

const char* Version() { return NB_VERSION; }

} // namespace nb
