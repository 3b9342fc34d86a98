/*
 * Checks the conversions between layer indices, bit masks and names, including inputs that match
 * no layer.
 */
#include "util/Lyr.h"

#include <gtest/gtest.h>

#include "platform/physics/layers.h"

namespace nb {
namespace {

TEST(Lyr, IndicesMasksAndNames) {
    // The index wraps to its low five bits: 37 acts as 5 and -1 as 31.
    const std::pair<int, int> masks[] = {{0, 1},  {5, 32},  {31, int(0x80000000u)},
                                         {32, 1}, {37, 32}, {-1, int(0x80000000u)}};
    for (auto [layer, mask] : masks)
        EXPECT_EQ(Lyr::LayerLm(layer), mask) << layer;
    // With several bits set the lowest wins, so 32 | 8 gives 3; an empty mask gives -1.
    const std::pair<int, int> layers[] = {{32, 5}, {1, 0}, {int(0x80000000u), 31}, {0, -1}, {32 | 8, 3}};
    for (auto [mask, layer] : layers)
        EXPECT_EQ(Lyr::LmLayer(mask), layer) << mask;

    LayerMask::SetLayerName(9, "Answer");
    EXPECT_EQ(Lyr::NameLayer("Answer"), 9);
    EXPECT_EQ(Lyr::NameLm("Answer"), 512);
    EXPECT_EQ(Lyr::LayerName(9), "Answer");
    EXPECT_EQ(Lyr::LmName(512), "Answer");
    EXPECT_EQ(Lyr::LmName(1), "Default");
    EXPECT_EQ(Lyr::LmName(0), "");
    EXPECT_EQ(Lyr::NameLayer("Nothing"), -1);
    EXPECT_EQ(Lyr::NameLm("Nothing"), 0); // no layer, not layer 31
    EXPECT_EQ(Lyr::LayerName(40), "");
    // The name table outlives the test, so the entry is cleared again.
    LayerMask::SetLayerName(9, "");
}

} // namespace
} // namespace nb
