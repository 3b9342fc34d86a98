/*
 * Pins down the curve helpers with small inputs whose results can be worked out by hand: single
 * Bezier points, one Catmull-Rom segment, whole open and closed splines, and resampling at an even
 * distance. Point lists go through one comparison helper with a small tolerance, while sizes are
 * checked exactly because they show which end points a function keeps. Degenerate input has its
 * own cases: empty lists, a single point, and step sizes that could never reach the end.
 */
#include "util/Crv.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using Pnts = std::vector<Vec3>;

void ExpectPoints(const Pnts& actual, const Pnts& expected) {
    // The sizes must match before the loop indexes both lists. A fatal assertion leaves only this
    // helper, so the calling test still runs its remaining checks.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-4f) << i;
    }
}

TEST(Crv, BezierPoints) {
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 * 2
    // = 1.
    ExpectPoints({Crv::QuadraticCurve({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f)}, {{1, 1, 0}});
    // t is clamped to 1, so 1.5 gives the end point rather than a point beyond it.
    ExpectPoints({Crv::QuadraticCurve({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 1.5f)}, {{2, 0, 0}});
    // The weights at 0.5 are 1/8, 3/8, 3/8 and 1/8: x = 3/8 + 1/8 = 0.5 and y = 3/8 + 3/8 = 0.75.
    ExpectPoints({Crv::CubicCurve({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0.5f)}, {{0.5f, 0.75f, 0}});
}

TEST(Crv, CatmullRomSegment) {
    const Vec3 p0{-1, 0, 0}, p1{0, 0, 0}, p2{1, 1, 0}, p3{2, 1, 0};
    // The segment runs from p1 to p2; p0 and p3 only shape it.
    ExpectPoints(
        {Crv::GetCatmullRomPosition(p0, p1, p2, p3, 0), Crv::GetCatmullRomPosition(p0, p1, p2, p3, 1)},
        {p1, p2});
    // Four steps give five points when both ends are kept, so index 2 is t = 0.5. With both flags
    // false only the three inner points remain.
    Pnts segment = Crv::CatmullRomSpline(p0, p1, p2, p3, 4, true, true);
    ASSERT_EQ(segment.size(), 5u);
    ExpectPoints({segment.front(), segment[2], segment.back()},
                 {p1, Crv::GetCatmullRomPosition(p0, p1, p2, p3, 0.5f), p2});
    EXPECT_EQ(Crv::CatmullRomSpline(p0, p1, p2, p3, 4, false, false).size(), 3u);
}

TEST(Crv, SplineThroughPoints) {
    const Pnts five{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 0, 0}};
    Pnts open = Crv::CatmullRomSpline(five, 4, 0, false);
    // An open spline leaves out the first and last control points, which only steer it. Five
    // points give two segments of four steps plus one closing point: 2 * 4 + 1 = 9, with five[2]
    // at index 4.
    ASSERT_EQ(open.size(), 9u);
    ExpectPoints({open.front(), open[4], open.back()}, {five[1], five[2], five[3]});
    // One segment needs four control points, so three give an empty result instead of an error.
    EXPECT_TRUE(Crv::CatmullRomSpline(Pnts(five.begin(), five.begin() + 3), 4, 0, false).empty());

    const Pnts square{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    Pnts closed = Crv::CatmullRomSpline(square, 2, 0, true);
    // Closing the loop makes one segment per control point, 4 * 2 = 8 points. The start is not
    // repeated: the list begins halfway along the first segment and ends on square[0].
    ASSERT_EQ(closed.size(), 8u);
    ExpectPoints({closed[1], closed[3], closed[5], closed[7]}, {square[1], square[2], square[3], square[0]});
    EXPECT_TRUE(Crv::CatmullRomSpline(Pnts{}, 2, 0, true).empty());

    // A spacing above 0.01 resamples the curve evenly.
    Pnts even = Crv::CatmullRomSpline(five, 8, 0.25f, false);
    // The last gap is left out because the end point is added whatever distance remains.
    for (size_t i = 1; i + 1 < even.size(); ++i)
        EXPECT_NEAR((even[i] - even[i - 1]).magnitude(), 0.25f, 1e-3f);
}

TEST(Crv, EvenSpacing) {
    // Steps of 3 along a length of 10 stop at 9, and the true end is then appended, so the last
    // gap is only 1.
    ExpectPoints(Crv::PntsSameDisBetPnts({{0, 0, 0}, {10, 0, 0}}, 3),
                 {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {9, 0, 0}, {10, 0, 0}});
    EXPECT_TRUE(Crv::PntsSameDisBetPnts({}, 3).empty());
    // A single point is both start and end, so it comes back twice.
    ExpectPoints(Crv::PntsSameDisBetPnts({{1, 2, 3}}, 3), {{1, 2, 3}, {1, 2, 3}});
    // The length is the sum of the legs: 5 for the 3-4-5 triangle, then 2 straight along z.
    EXPECT_FLOAT_EQ(Crv::PntsDis({{0, 0, 0}, {3, 4, 0}, {3, 4, 2}}), 7);
    EXPECT_EQ(Crv::PntsDis({{1, 1, 1}}), 0);
}

TEST(Crv, EvenSpacingThatCouldNeverArriveEnds) {
    const Pnts line{{0, 0, 0}, {1, 0, 0}};
    // Zero, negative and NaN steps make no progress towards the end, so the result is just the
    // start and the end.
    for (float dis : {0.0f, -1.0f, NAN})
        ExpectPoints(Crv::PntsSameDisBetPnts(line, dis), line);
    // A step too small to move a point this far out must not spin forever.
    Pnts far = Crv::PntsSameDisBetPnts({{1e7f, 0, 0}, {1e7f + 8, 0, 0}}, 1e-3f);
    // Near 1e7 neighbouring floats are 1 apart, so adding 0.001 rounds back to the same value. The
    // call must still return, and with the exact end point last.
    EXPECT_EQ(far.back().x, 1e7f + 8);
}

} // namespace
} // namespace nb
