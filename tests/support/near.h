// Closeness checks for the value types, shared by the test programs.
//
//   constexpr test::Near ExpectNear{1e-4f};   // once per file: its usual tolerance per axis
//   ExpectNear(actual, expected);             // every axis within 1e-4
//   ExpectNear(actual, expected, 1e-2f);      // a case that needs another tolerance
//
// A file picks its own default because the modules differ in how exact they are (value maths
// against physics steps and projections).
//
// Depends on: platform/values.h, GoogleTest.
#pragma once

#include "platform/values.h"

#include <gtest/gtest.h>

namespace nb::test {

struct Near {
    float tolerance;

    void operator()(Vec3 actual, Vec3 expected) const { (*this)(actual, expected, tolerance); }
    void operator()(Vec3 actual, Vec3 expected, float eps) const {
        EXPECT_NEAR(actual.x, expected.x, eps);
        EXPECT_NEAR(actual.y, expected.y, eps);
        EXPECT_NEAR(actual.z, expected.z, eps);
    }
};

} // namespace nb::test
