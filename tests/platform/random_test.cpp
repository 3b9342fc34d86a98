/*
 * Checks the static random generator for repeatable draws, range limits, and the lengths of random
 * vectors and rotations. The generator's state is shared, so each test seeds it first and its
 * draws do not depend on which tests ran before.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace nb {
namespace {

TEST(Random, SameSeedGivesSameDraws) {
    Random::InitState(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 16; ++i)
        first.push_back(Random::NextU32());
    Random::InitState(42);
    for (uint32_t v : first)
        EXPECT_EQ(Random::NextU32(), v);

    // Taken in the middle of a sequence, so the saved state has to capture the position and not
    // just the seed.
    Random::State saved = Random::GetState();
    float a = Random::value();
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), a);
}

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
    Random::InitState(1);
    struct Case {
        int min, max, lowest, highest;
    };
    // Equal bounds give that bound back although the half-open range is empty. Reversed, 5 to 2
    // excludes 2 and yields 3, 4 and 5.
    const Case cases[] = {
        {0, 2, 0, 1},
        {-3, 3, -3, 2},
        {3, 3, 3, 3},
        {5, 2, 3, 5}, // reversed: the second argument is still the excluded one
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // With at most six possible values, 2000 draws miss one with negligible probability.
        for (int i = 0; i < 2000; ++i)
            seen.insert(Random::Range(c.min, c.max));
        EXPECT_EQ(*seen.begin(), c.lowest) << c.min << ".." << c.max;
        EXPECT_EQ(*seen.rbegin(), c.highest) << c.min << ".." << c.max;
        // With both ends matched, a set of this size has no gaps.
        EXPECT_EQ(int(seen.size()), c.highest - c.lowest + 1);
    }
}

TEST(Random, IntRangeSpanningEveryIntDoesNotOverflow) {
    Random::InitState(2);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int.
        int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_NE(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatDrawsStayInsideTheClosedRange) {
    Random::InitState(3);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
        float reversed = Random::Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, SpherePointsAndRotationsHaveTheirLengths) {
    Random::InitState(4);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
        EXPECT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-6f);
        Quat a = Random::rotation(), b = Random::rotationUniform();
        // The dot product of a rotation with itself is its squared length.
        EXPECT_NEAR(Quat::Dot(a, a), 1.0f, 1e-5f);
        EXPECT_NEAR(Quat::Dot(b, b), 1.0f, 1e-5f);
    }
}

} // namespace
} // namespace nb
