// The exception kinds of programming errors. They are thrown and not caught: a message names
// what the caller has to fix.
//
//   nb::CastError    a value of the wrong type (a boxed field value, a persisted key's type)
//   nb::NullError    a missing object (an empty Ref dereferenced, a missing template)
//   nb::FormatError  text that is not a number where one was required
//   nb::UsageError   any other misuse of an engine call (a cycle in SetParent, destroying a
//                    placement, loading a scene that was never registered)
// Indexes out of range throw std::out_of_range.
//
// Depends on: the standard library only.
#pragma once

#include <stdexcept>
#include <string>

namespace nb {

struct CastError : std::logic_error {
    using std::logic_error::logic_error;
};

struct NullError : std::logic_error {
    using std::logic_error::logic_error;
};

struct FormatError : std::logic_error {
    using std::logic_error::logic_error;
};

struct UsageError : std::logic_error {
    using std::logic_error::logic_error;
};

} // namespace nb
