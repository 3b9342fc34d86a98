/*
 * Checks the static layer name table and the static layer collision matrix. Both are shared by the
 * whole process, so the first test gives its layers back their empty names and the second resets
 * the matrix before and after its checks.
 */
#include "platform/physics/layers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nb {
namespace {

TEST(LayerMask, NamesAndMasks) {
    LayerMask::SetLayerName(8, "Answer");
    LayerMask::SetLayerName(9, "Blocks");
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), kIgnoreRaycastLayer);
    EXPECT_EQ(LayerMask::NameToLayer("Answer"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1); // unnamed layers are not found by the empty name
    EXPECT_EQ(LayerMask::LayerToName(9), "Blocks");
    EXPECT_EQ(LayerMask::LayerToName(12), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    // An unknown name adds no bit: Default gives bit 0, Answer bit 8 and Nothing none, so the mask
    // is 257.
    EXPECT_EQ(int(LayerMask::GetMask("Default", "Answer", "Nothing")), 1 | 1 << 8);
    EXPECT_EQ(int(LayerMask::GetMask("Blocks")), 1 << 9);
    EXPECT_TRUE(LayerMask(1 << 8).Contains(8));
    EXPECT_FALSE(LayerMask(1 << 8).Contains(9));
    // The mask -1 has all 32 bits set, so the sign bit counts as layer 31.
    EXPECT_TRUE(LayerMask(-1).Contains(31));
    EXPECT_THROW(LayerMask::SetLayerName(32, "x"), std::out_of_range);
    LayerMask::SetLayerName(8, "");
    LayerMask::SetLayerName(9, "");
    EXPECT_EQ(LayerMask::NameToLayer("Answer"), -1);
}

TEST(LayerCollision, MatrixIsSymmetricAndVersioned) {
    LayerCollision::Reset();
    uint64_t v = LayerCollision::Version();
    LayerCollision::Ignore(3, 7);
    EXPECT_GT(LayerCollision::Version(), v);
    EXPECT_TRUE(LayerCollision::IsIgnored(3, 7));
    EXPECT_TRUE(LayerCollision::IsIgnored(7, 3));
    EXPECT_FALSE(LayerCollision::IsIgnored(3, 3));
    // Reset lets all pairs collide, so one ignored pair clears just bit 7 in the row of layer 3.
    EXPECT_EQ(LayerCollision::CollidesWith(3), ~(1u << 7));
    // The pair is given in swapped order to show that either order undoes the same entry.
    LayerCollision::Ignore(7, 3, false);
    EXPECT_FALSE(LayerCollision::IsIgnored(3, 7));
    LayerCollision::Ignore(31, 31);
    EXPECT_TRUE(LayerCollision::IsIgnored(31, 31));
    EXPECT_THROW(LayerCollision::Ignore(0, 32), std::out_of_range);
    EXPECT_THROW(LayerCollision::IsIgnored(-1, 0), std::out_of_range);
    LayerCollision::Reset();
    EXPECT_FALSE(LayerCollision::IsIgnored(31, 31));
}

} // namespace
} // namespace nb
