// V2: constants and small component-wise operations over Vec2 that the value type lacks.
// Directions l, r, d, u (x right, y up); O all zeros, I all ones; negInf and posInf all
// infinite; nn ... pp the 9 sign patterns (see SignPatterns.h).
//
// Depends on: platform/values.h, util/SignPatterns.h.
#pragma once

#include <limits>

#include "platform/values.h"
#include "util/SignPatterns.h"

namespace nb {

class V2 {
    static constexpr float kInf = std::numeric_limits<float>::infinity();

  public:
    static constexpr Vec2 l{-1, 0}, r{1, 0}, d{0, -1}, u{0, 1};
    static constexpr Vec2 O{0, 0}, I{1, 1}, negInf{-kInf, -kInf}, posInf{kInf, kInf};
#define NB_V2_SIGN(cx, cy) static constexpr Vec2 cx##cy{NB_SIGN_##cx, NB_SIGN_##cy};
    NB_SIGN_PATTERNS_2(NB_V2_SIGN)
#undef NB_V2_SIGN

    static Vec2 X(Vec2 v, float x); // v with x replaced
    static Vec2 Y(Vec2 v, float y);
    static Vec2 Mul(Vec2 a, Vec2 b); // component-wise
    static Vec2 Div(Vec2 a, Vec2 b); // component-wise; a zero divisor gives infinity or NaN there
};

} // namespace nb
