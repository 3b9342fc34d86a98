/*
 * Checks the AList helpers on small lists with known answers, including lists that are empty, hold
 * NaN or hold a type without a distance.
 */
#include "util/AList.h"

#include <gtest/gtest.h>

#include <string>

namespace nb {

// Declared out of value order, so that sorting by value (-1, 2, 5) differs from the order written.
enum class Tier { High = 5, Low = -1, Mid = 2 };
NB_ENUM_LIST(Tier, High, Low, Mid)

namespace {

TEST(AList, NearestIndex) {
    EXPECT_EQ(AList::GetNearIdx(std::vector<int>{5, 2, 9, 2}, 1), 1); // the first of two equals
    EXPECT_EQ(AList::GetNearIdx(std::vector<int>{}, 1), -1);
    // Strings have no distance here, so even an equal element is not found.
    EXPECT_EQ(AList::GetNearIdx(std::vector<std::string>{"a"}, std::string("a")), -1);
    EXPECT_EQ(AList::GetNearIdx(std::vector<Int3>{{0, 0, 9}, {3, 0, 0}, {0, 1, 0}}, Int3{0, 0, 0}), 2);
    EXPECT_EQ(AList::GetNearIdx(std::vector<float>{NAN, 1.0f}, 0.0f), 1);
    EXPECT_EQ(AList::GetPosNearIdx(std::vector<Vec3>{{5, 0, 0}, {1, 1, 0}}, Vec3{1, 0, 0}), 1);
    EXPECT_EQ(AList::GetPosNearIdx(std::vector<int>{1, 2}, Vec3{1, 0, 0}), -1);
}

TEST(AList, DistanceSort) {
    const std::vector<int> l{5, 2, 9};
    // The distances to 6 are 1, 4 and 3, which gives 5, 9, 2; the source list must stay as it was.
    EXPECT_EQ(AList::DisSort(l, 6), (std::vector<int>{5, 9, 2}));
    EXPECT_EQ(l, (std::vector<int>{5, 2, 9}));
    EXPECT_FALSE(AList::DisSort(std::vector<int>{}, 6).has_value());
    EXPECT_FALSE(AList::DisSort(std::vector<std::string>{"a"}, std::string("b")).has_value());
    // NaN compares false with every number, so it needs a fixed place, the end, for the order to
    // be well defined.
    std::vector<float> withNan = *AList::DisSort(std::vector<float>{NAN, 3.0f, 1.0f}, 0.0f);
    EXPECT_EQ(withNan[0], 1.0f);
    EXPECT_EQ(withNan[1], 3.0f);
    EXPECT_TRUE(std::isnan(withNan[2]));
}

TEST(AList, Add2ListExtendsAndReturnsTheFirstList) {
    std::vector<int> a{1};
    std::vector<int>& result = AList::Add2List(a, std::vector<int>{2, 3});
    EXPECT_EQ(&result, &a);
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));
    // Appending a list to itself: growth may move the very elements being copied, and the result
    // must still be right.
    AList::Add2List(a, a);
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

TEST(AList, ShuffleKeepsTheElementsAndFollowsTheDraws) {
    Random::InitState(11);
    std::vector<int> lis{0, 1, 2, 3, 4, 5, 6, 7};
    AList::Shuffle(lis);
    std::vector<int> sorted = lis;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // Position i is exchanged with a position drawn over the whole list, in order.
    Random::InitState(11);
    std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
    // The same seed replays the same draws, so a narrower range or an extra draw in Shuffle would
    // change the result.
    for (size_t i = 0; i < expected.size(); ++i)
        std::swap(expected[i], expected[size_t(Rnd::Idx(8))]);
    EXPECT_EQ(lis, expected);
}

TEST(AList, EnumListsFollowTheUnderlyingValues) {
    EXPECT_EQ(AList::EnumArr<Tier>(), (std::vector<Tier>{Tier::Low, Tier::Mid, Tier::High}));
    EXPECT_EQ(AList::EnumStrArr<Tier>(), (std::vector<std::string>{"Low", "Mid", "High"}));
}

} // namespace
} // namespace nb
