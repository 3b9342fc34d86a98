/*
 * Checks the 4D vector's sign-pattern constants, its component replacement and its component-wise
 * arithmetic. Replacement returns a new vector, so one constant input serves all of its cases.
 */
#include "util/V4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "util/SignPatternCheck.h"

namespace nb {
namespace {

TEST(V4, SignPatternsAreCompleteAndMatchTheirNames) {
// Pairs the spelled letters with the constant they name; four letters give 3^4 = 81 rows, which
// the shared check compares in order.
#define ROW(cx, cy, cz, cw)                                                                                  \
    {#cx #cy #cz #cw,                                                                                        \
     {V4::cx##cy##cz##cw.x, V4::cx##cy##cz##cw.y, V4::cx##cy##cz##cw.z, V4::cx##cy##cz##cw.w}},
    test::ExpectFullSignTable({NB_SIGN_PATTERNS_4(ROW)}, 4);
#undef ROW
    EXPECT_EQ(V4::zzzp, Vec4(0, 0, 0, 1));
    EXPECT_EQ(V4::pnzp, Vec4(1, -1, 0, 1));
}

TEST(V4, ComponentReplacementKeepsTheOthers) {
    // Four different values make a component that is swapped or wrongly overwritten show up.
    const Vec4 v{1, 2, 3, 4};
    EXPECT_EQ(V4::Yw(v, 7, 8), Vec4(1, 7, 3, 8));
    EXPECT_EQ(V4::W(v, 9), Vec4(1, 2, 3, 9));
    EXPECT_EQ(V4::Xz(v, 7, 8), Vec4(7, 2, 8, 4));
    EXPECT_EQ(V4::Zw(v, 7, 8), Vec4(1, 2, 7, 8));
    EXPECT_EQ(V4::Xyw(v, 7, 8, 9), Vec4(7, 8, 3, 9));
    EXPECT_EQ(V4::Xzw(v, 7, 8, 9), Vec4(7, 2, 8, 9));
    EXPECT_EQ(V4::Yzw(v, 7, 8, 9), Vec4(1, 7, 8, 9));
    EXPECT_EQ(V4::Xyz(v, 7, 8, 9), Vec4(7, 8, 9, 4));
}

TEST(V4, ComponentWiseProducts) {
    EXPECT_EQ(V4::Mul({1, 2, 3, 4}, {2, 2, -1, 0}), Vec4(2, 4, -3, 0));
    EXPECT_EQ(V4::Div({1, 2, 3, 4}, {2, 2, -1, 4}), Vec4(0.5f, 1, -3, 1));
    // Division is plain floating point without a guard for zero, so 0 / 0 yields NaN.
    EXPECT_TRUE(std::isnan(V4::Div({0, 0, 0, 0}, {1, 1, 1, 0}).w));
    EXPECT_TRUE(std::isinf(V4::posInf.z));
}

} // namespace
} // namespace nb
