// The program's version, as the build names it: the project's version in CMakeLists.txt is its
// one place. --version prints it; the window's title and the log's first line show it.
//
//   Version()   e.g. "0.1.0"
//
// Depends on: nothing. The build defines NB_VERSION for version.cpp alone (cmake/install.cmake),
// so a new version recompiles one file.
#pragma once

namespace nb {

const char* Version();

} // namespace nb
