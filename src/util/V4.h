// V4: constants and small component-wise operations over Vec4. O all zeros, I all ones,
// negInf and posInf all infinite; nnnn ... pppp the 81 sign patterns (see SignPatterns.h).
//
// Depends on: platform/values.h, util/SignPatterns.h.
#pragma once

#include <limits>

#include "platform/values.h"
#include "util/SignPatterns.h"

namespace nb {

class V4 {
    static constexpr float kInf = std::numeric_limits<float>::infinity();

  public:
    static constexpr Vec4 O{0, 0, 0, 0}, I{1, 1, 1, 1};
    static constexpr Vec4 negInf{-kInf, -kInf, -kInf, -kInf}, posInf{kInf, kInf, kInf, kInf};
#define NB_V4_SIGN(cx, cy, cz, cw)                                                                           \
    static constexpr Vec4 cx##cy##cz##cw{NB_SIGN_##cx, NB_SIGN_##cy, NB_SIGN_##cz, NB_SIGN_##cw};
    NB_SIGN_PATTERNS_4(NB_V4_SIGN)
#undef NB_V4_SIGN

    // v with the named components replaced, the values in the order of the letters.
    static Vec4 X(Vec4 v, float x);
    static Vec4 Y(Vec4 v, float y);
    static Vec4 Z(Vec4 v, float z);
    static Vec4 W(Vec4 v, float w);
    static Vec4 Xy(Vec4 v, float x, float y);
    static Vec4 Xz(Vec4 v, float x, float z);
    static Vec4 Xw(Vec4 v, float x, float w);
    static Vec4 Yz(Vec4 v, float y, float z);
    static Vec4 Yw(Vec4 v, float y, float w);
    static Vec4 Zw(Vec4 v, float z, float w);
    static Vec4 Xyz(Vec4 v, float x, float y, float z);
    static Vec4 Xyw(Vec4 v, float x, float y, float w);
    static Vec4 Xzw(Vec4 v, float x, float z, float w);
    static Vec4 Yzw(Vec4 v, float y, float z, float w);

    static Vec4 Mul(Vec4 a, Vec4 b); // component-wise
    static Vec4 Div(Vec4 a, Vec4 b); // component-wise; a zero divisor gives infinity or NaN there
};

} // namespace nb
