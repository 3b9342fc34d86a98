// A fresh folder of a test's own under the system's temporary folder ($TMPDIR or /tmp), made
// with mkdtemp, so that two runs of the suite at once (two build trees, two users, a loaded CI
// machine running both) never share one.
//
//   dir_ = test::MakeTempFolder("nb_core_");        /tmp/nb_core_Xa81Qz, empty
//   std::filesystem::remove_all(dir_);              the fixture's TearDown
//
// Throws std::runtime_error when no folder can be made.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace nb::test {

inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder " + pattern + ": " + std::strerror(errno));
    return pattern;
}

} // namespace nb::test
