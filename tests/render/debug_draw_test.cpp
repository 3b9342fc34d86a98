#include "platform/render/debug_draw.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

TEST(DebugLines, LinesLastTheirDurationAndZeroMeansOneFrame) {
    DebugLines::Clear();
    Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::red, 0.1f);
    Debug::DrawRay({0, 0, 0}, {0, 2, 0}, Color::green);
    ASSERT_EQ(DebugLines::Active().size(), 2u);
    EXPECT_EQ(DebugLines::Active()[1].end, Vec3(0, 2, 0));

    const float dt = 0.04f;
    DebugLines::Expire(dt); // after the first frame: the one-frame ray is gone
    ASSERT_EQ(DebugLines::Active().size(), 1u);
    EXPECT_EQ(DebugLines::Active()[0].color, Color::red);
    DebugLines::Expire(dt);
    EXPECT_EQ(DebugLines::Active().size(), 1u); // 0.08 s shown
    DebugLines::Expire(dt);
    EXPECT_TRUE(DebugLines::Active().empty()); // 0.12 s > 0.1 s
}

} // namespace
} // namespace nb
