/*
 * Draws each debug shape and then inspects the line segments it left in the shared DebugLines
 * list. The shapes are checked by properties that hold for each segment, such as length or
 * distance from the centre, and by the total number of lines, so the order inside a shape mostly
 * does not matter. Since the list is global state, the fixture empties it around each test, and a
 * test that draws several shapes clears it in between.
 */
#include "util/Dbg.h"

#include <gtest/gtest.h>

#include "platform/render/debug_draw.h"

namespace nb {
namespace {

class DbgTest : public ::testing::Test {
  protected:
    // The list outlives a single test, so it is cleared before as well as after; otherwise lines
    // left by other code would upset the exact counts below.
    void SetUp() override { DebugLines::Clear(); }
    void TearDown() override { DebugLines::Clear(); }
    static const std::vector<DebugLine>& Lines() { return DebugLines::Active(); }
};

TEST_F(DbgTest, LinesAndRaysWithTheClearColourDrawBlack) {
    // Color::clear is replaced by black, since a fully transparent line could not be seen.
    Dbg::Line({0, 0, 0}, {1, 0, 0}, Color::clear, 2);
    Dbg::Ray({1, 1, 1}, {0, 2, 0}, Color::red);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(Lines()[0].color == Color::black);
    // No time has passed since the call, so the remaining time is still the full duration of 2.
    EXPECT_EQ(Lines()[0].remaining, 2);
    // The second argument of Ray is an offset, not an end point: (1, 1, 1) + (0, 2, 0) = (1, 3,
    // 1).
    EXPECT_TRUE(Lines()[1].end == Vec3(1, 3, 1));
    EXPECT_TRUE(Lines()[1].color == Color::red);
}

TEST_F(DbgTest, SphereCirclesLieOnTheSphere) {
    const Vec3 centre{1, 2, 3};
    Dbg::Sphere(centre, 2, Color::green);
    // A chord of 36° goes ten times into a full turn, so 30 lines are enough for three circles.
    ASSERT_EQ(Lines().size(), 30u);
    for (const DebugLine& l : Lines()) {
        EXPECT_NEAR((l.start - centre).magnitude(), 2, 1e-5f);
        // A chord spanning an angle a has length 2 * r * sin(a / 2); with r = 2 and a = 36° that
        // is about 1.236.
        EXPECT_NEAR((l.end - l.start).magnitude(), 2 * 2 * std::sin(18 * kDeg2Rad), 1e-4f); // a 36° chord
    }
}

TEST_F(DbgTest, CylinderAndCubeEdges) {
    Dbg::Cylinder({0, 0, 0}, 1, 4);
    ASSERT_EQ(Lines().size(), 30u);
    // Counts the lines that climb the full height of 4. The limit of 3.9 leaves room for rounding,
    // and flat lines add 0. Ten uprights leave 20 of the 30 lines for the rest of the outline.
    int vertical = 0;
    for (const DebugLine& l : Lines())
        vertical += std::fabs(l.end.y - l.start.y) > 3.9f;
    EXPECT_EQ(vertical, 10);

    // Without this the cylinder's 30 lines would be counted with the cube's 12.
    DebugLines::Clear();
    Dbg::Cube({0, 0, 0}, {2, 4, 6});
    ASSERT_EQ(Lines().size(), 12u);
    float total = 0;
    for (const DebugLine& l : Lines())
        total += (l.end - l.start).magnitude();
    // A box has four edges along each axis, so the lengths add up to 4 * 12 = 48. The total also
    // shows that no edge is drawn twice in place of another.
    EXPECT_NEAR(total, 4 * (2 + 4 + 6), 1e-4f);

    DebugLines::Clear();
    // A single number as size gives a cube with all edges equal.
    Dbg::Cube({0, 0, 0}, 1.5f);
    ASSERT_EQ(Lines().size(), 12u);
    for (const DebugLine& l : Lines())
        EXPECT_NEAR((l.end - l.start).magnitude(), 1.5f, 1e-5f);
}

TEST_F(DbgTest, CurveWithPointSpheres) {
    Dbg::Curve({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, Color::white, 0, true, 0.5f, Color::blue);
    // Three points are joined by two lines, and each point gets a sphere of 30 lines: 2 + 90 = 92.
    // The curve comes first, so index 2 is the first sphere line and has the sphere colour.
    ASSERT_EQ(Lines().size(), 2u + 3u * 30u);
    EXPECT_TRUE(Lines()[0].color == Color::white);
    EXPECT_TRUE(Lines()[2].color == Color::blue);
}

} // namespace
} // namespace nb
