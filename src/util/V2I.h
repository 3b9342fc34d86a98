// V2I: constants and small component-wise operations over Int2. Directions l, r, d, u
// (x right, y up); O all zeros, I all ones; nn ... pp the 9 sign patterns (see SignPatterns.h).
//
// Depends on: platform/values.h, util/SignPatterns.h.
#pragma once

#include "platform/values.h"
#include "util/SignPatterns.h"

namespace nb {

class V2I {
  public:
    static constexpr Int2 l{-1, 0}, r{1, 0}, d{0, -1}, u{0, 1};
    static constexpr Int2 O{0, 0}, I{1, 1};
#define NB_V2I_SIGN(cx, cy) static constexpr Int2 cx##cy{NB_SIGN_##cx, NB_SIGN_##cy};
    NB_SIGN_PATTERNS_2(NB_V2I_SIGN)
#undef NB_V2I_SIGN

    static Int2 X(Int2 v, int x); // v with x replaced
    static Int2 Y(Int2 v, int y);
    static Int2 Mul(Int2 a, Int2 b); // component-wise, wrapping
    static Int2 Div(Int2 a, Int2 b); // component-wise, truncated toward zero; a zero divisor gives 0
};

} // namespace nb
