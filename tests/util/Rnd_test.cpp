/*
 * Checks random draws by repeating them many times from a fixed seed. Small integer and enum
 * ranges are collected into sets and compared with the exact set expected, while float draws are
 * only held to their bounds. List picks are checked for size, repetition and the handling of empty
 * input.
 */
#include "util/Rnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace nb {

enum class Suit { Club = 2, Spade = 0, Heart = 1 };
NB_ENUM_LIST(Suit, Club, Spade, Heart)

namespace {

class RndTest : public ::testing::Test {
  protected:
    // Seeds again before each test, so a result does not depend on which tests ran earlier.
    void SetUp() override { Random::InitState(7); }
    static constexpr int kDraws = 3000;

    // Comparing the returned set for equality proves two things at once: no draw left the range,
    // and each expected value was reached. With four equally likely values, missing one in 3000
    // draws is practically impossible.
    template <class F> static std::set<int> Seen(F draw) {
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i)
            seen.insert(draw());
        return seen;
    }
};

TEST_F(RndTest, IntegerDrawsKeepTheirBounds) {
    struct Case {
        const char* name;
        int (*draw)();
        std::set<int> expected;
    };
    // Rng leaves out its upper bound unless both bounds are equal, while RngIn includes it. The
    // second argument of Idx is an index to avoid, with -1 standing for the last one: Idx(3, -1)
    // gives 0 or 1. Idx(1, 0) still gives 0, as there is no other index.
    const Case cases[] = {
        {"Rng(3, 3)", [] { return Rnd::Rng(3, 3); }, {3}},
        {"Rng(0, 2)", [] { return Rnd::Rng(0, 2); }, {0, 1}},
        {"RngIn(0, 2)", [] { return Rnd::RngIn(0, 2); }, {0, 1, 2}},
        {"Idx(1, 0)", [] { return Rnd::Idx(1, 0); }, {0}},
        {"Idx(3, -1)", [] { return Rnd::Idx(3, -1); }, {0, 1}},
        {"Idx(3, 1)", [] { return Rnd::Idx(3, 1); }, {0, 2}},
        {"Idx(4)", [] { return Rnd::Idx(4); }, {0, 1, 2, 3}},
        {"ValI", [] { return Rnd::ValI(); }, {0, 1}},
        {"Val1I", [] { return Rnd::Val1I(); }, {-1, 0, 1}},
        {"Sign", [] { return Rnd::Sign(); }, {-1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Seen(c.draw), c.expected) << c.name;
}

TEST_F(RndTest, RngInReachesTheLargestInt) {
    // Turning the inclusive bound into an exclusive one by adding 1 would overflow int here.
    std::set<int> seen = Seen([] { return Rnd::RngIn(INT_MAX - 1, INT_MAX); });
    EXPECT_EQ(seen, (std::set<int>{INT_MAX - 1, INT_MAX}));
}

TEST_F(RndTest, FloatDrawsStayInTheirClosedRanges) {
    for (int i = 0; i < kDraws; ++i) {
        float val1 = Rnd::Val1(), ang = Rnd::Ang(), rng = Rnd::Rng(-2.5f, 4.0f);
        ASSERT_TRUE(val1 >= -1 && val1 <= 1);
        ASSERT_TRUE(ang >= 0 && ang <= 360);
        ASSERT_TRUE(rng >= -2.5f && rng <= 4.0f);
        // The first corner is the larger one on x and y, so the corners need not be ordered.
        Vec3 p = Rnd::Pos({1, 5, 0}, {0, 4, 0});
        ASSERT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 4 && p.y <= 5 && p.z == 0) << p.x << " " << p.y;
        Color c = Rnd::ColHSV(0, 1, 0.5f, 1, 0.5f, 1, 0.25f, 0.75f);
        ASSERT_TRUE(c.a >= 0.25f && c.a <= 0.75f);
        EXPECT_EQ(Rnd::Col().a, 1.0f);
    }
}

TEST_F(RndTest, ProbabilitiesAtTheirLimits) {
    for (int i = 0; i < kDraws; ++i) {
        ASSERT_FALSE(Rnd::P(0));
        // With a chance of 0 the first alternative, 1.0f, must not come out.
        ASSERT_EQ(Rnd::Select(0.0f, 1.0f, 2.0f), 2.0f);
    }
}

TEST_F(RndTest, OnUnitCircleHasLengthOne) {
    for (int i = 0; i < kDraws; ++i)
        ASSERT_NEAR(Rnd::OnUnitCircle().magnitude(), 1.0f, 1e-5f);
}

TEST_F(RndTest, EnumDrawsEveryDeclaredValue) {
    std::set<Suit> seen;
    for (int i = 0; i < kDraws; ++i)
        seen.insert(Rnd::Enum<Suit>());
    EXPECT_EQ(seen, (std::set<Suit>{Suit::Club, Suit::Spade, Suit::Heart}));
}

TEST_F(RndTest, ListPicks) {
    const std::vector<std::string> two{"x", "y"}, three{"x", "y", "z"};
    EXPECT_TRUE(Rnd::List(three, 0).empty());
    EXPECT_TRUE(Rnd::List(three, -2).empty());
    for (int i = 0; i < 200; ++i) {
        // Asking for more picks than there are elements allows repeats; up to the list's size, the
        // picks below are distinct.
        std::vector<std::string> repeated = Rnd::List(two, 5);
        ASSERT_EQ(repeated.size(), 5u);
        for (const std::string& s : repeated)
            ASSERT_TRUE(s == "x" || s == "y");

        std::vector<std::string> permutation = Rnd::List(three, 3);
        std::sort(permutation.begin(), permutation.end());
        ASSERT_EQ(permutation, three);

        std::vector<std::string> picks = Rnd::List(three, 2);
        ASSERT_EQ(picks.size(), 2u);
        ASSERT_NE(picks[0], picks[1]);
    }
}

TEST_F(RndTest, ListWithTooFewDistinctValuesStillEnds) {
    const std::vector<int> lis{4, 4, 4, 9};
    // Only two distinct values exist for three picks, so insisting on distinct ones would loop
    // forever. Both must appear before one repeats, which rules out 4, 4, 4.
    std::vector<int> picks = Rnd::List(lis, 3);
    ASSERT_EQ(picks.size(), 3u);
    EXPECT_EQ(std::set<int>(picks.begin(), picks.end()), (std::set<int>{4, 9}));
}

TEST_F(RndTest, ListOfNothingIsACallerError) {
    const std::vector<int> empty;
    EXPECT_THROW(Rnd::List(empty), std::out_of_range);
    EXPECT_THROW(Rnd::List(empty, 2), std::out_of_range);
}

} // namespace
} // namespace nb
