/*
 * Checks the constants and component-wise helpers of the float and integer 2D vectors. The two
 * differ on division by zero: floats give infinity, integers give 0.
 */
#include "util/V2.h"
#include "util/V2I.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "util/SignPatternCheck.h"

namespace nb {
namespace {

TEST(V2, SignPatternsAreCompleteAndMatchTheirNames) {
// Builds the name and the value from the same letters, so a constant with a wrong component
// disagrees with its own name.
#define ROW(cx, cy) {#cx #cy, {V2::cx##cy.x, V2::cx##cy.y}},
    test::ExpectFullSignTable({NB_SIGN_PATTERNS_2(ROW)}, 2);
#undef ROW
#define ROW(cx, cy) {#cx #cy, {float(V2I::cx##cy.x), float(V2I::cx##cy.y)}},
    test::ExpectFullSignTable({NB_SIGN_PATTERNS_2(ROW)}, 2);
#undef ROW
    EXPECT_EQ(V2::pn, Vec2(1, -1));
    EXPECT_EQ(V2I::np, Int2(-1, 1));
}

TEST(V2, NamedConstants) {
    EXPECT_EQ(V2::l, Vec2(-1, 0));
    EXPECT_EQ(V2::d, Vec2(0, -1));
    EXPECT_EQ(V2I::u, Int2(0, 1));
    EXPECT_EQ(V2I::I, Int2(1, 1));
    EXPECT_TRUE(std::isinf(V2::negInf.y) && V2::negInf.y < 0);
}

TEST(V2, ComponentReplacementAndProducts) {
    EXPECT_EQ(V2::X({1, 2}, 9), Vec2(9, 2));
    EXPECT_EQ(V2I::Y({1, 2}, 9), Int2(1, 9));
    EXPECT_EQ(V2::Mul({2, 3}, {4, -1}), Vec2(8, -3));
    EXPECT_EQ(V2::Div({1, 6}, {4, 3}), Vec2(0.25f, 2));
    EXPECT_TRUE(std::isinf(V2::Div({1, 0}, {0, 1}).x));
    EXPECT_EQ(V2I::Mul({2, 3}, {4, -1}), Int2(8, -3));
}

TEST(V2I, DivTruncatesTowardZeroAndNeverTraps) {
    EXPECT_EQ(V2I::Div({7, -7}, {2, 2}), Int2(3, -3));
    EXPECT_EQ(V2I::Div({7, 7}, {0, 7}), Int2(0, 1));
    // INT_MIN / -1 does not fit in an int and can trap on the processor; the expected result is
    // INT_MIN itself.
    EXPECT_EQ(V2I::Div({INT_MIN, 5}, {-1, -2}), Int2(INT_MIN, -2));
}

} // namespace
} // namespace nb
