// V3I: constants and small component-wise operations over Int3. Directions l, r, d, u, b, f
// (x right, y up, z forward); O all zeros, I all ones; nnn ... ppp the 27 sign patterns (see
// SignPatterns.h).
//
// Depends on: platform/values.h, util/SignPatterns.h.
#pragma once

#include "platform/values.h"
#include "util/SignPatterns.h"

namespace nb {

class V3I {
  public:
    static constexpr Int3 l{-1, 0, 0}, r{1, 0, 0}, d{0, -1, 0}, u{0, 1, 0}, b{0, 0, -1}, f{0, 0, 1};
    static constexpr Int3 O{0, 0, 0}, I{1, 1, 1};
#define NB_V3I_SIGN(cx, cy, cz) static constexpr Int3 cx##cy##cz{NB_SIGN_##cx, NB_SIGN_##cy, NB_SIGN_##cz};
    NB_SIGN_PATTERNS_3(NB_V3I_SIGN)
#undef NB_V3I_SIGN

    static Int3 X(Int3 v, int x); // v with x replaced
    static Int3 Y(Int3 v, int y);
    static Int3 Z(Int3 v, int z);
    static Int3 Xy(Int3 v, int x, int y);
    static Int3 Xz(Int3 v, int x, int z);
    static Int3 Yz(Int3 v, int y, int z);
    static Int3 Mul(Int3 a, Int3 b); // component-wise, wrapping
    static Int3 Div(Int3 a, Int3 b); // component-wise, truncated toward zero; a zero divisor gives 0
};

} // namespace nb
