// nb::FormatError: text that was expected to hold a number does not.
//
// Depends on: the standard library only.
#pragma once

#include <stdexcept>

namespace nb {

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace nb
