/*
 * Checks that gem actions are found by type and by weighted draw, and that both lookups fall back
 * to the record of Any.
 */
#include "core/gem_type.h"

#include <gtest/gtest.h>

#include <vector>

namespace nb {
namespace {

TEST(GemAction, TheDrawWalksTheWeightsInRecordOrder) {
    ASSERT_EQ(GemAction::OfferWeights(), 4);
    std::vector<GemType> drawn;
    // Four weights give four different types, so each of these records takes one step of the draw.
    for (int r = 0; r < GemAction::OfferWeights(); ++r)
        drawn.push_back(GemAction::Offered(r).type);
    EXPECT_EQ(drawn, (std::vector<GemType>{GemType::Punch, GemType::Kick, GemType::Protect, GemType::Sword}));
    EXPECT_FALSE(GemAction::Of(GemType::Protect).offeredTwice);
}

TEST(GemAction, AValueWithoutARecordActsAsAny) {
    const GemAction& unknown = GemAction::Of(GemType(42));
    EXPECT_EQ(&unknown, &GemAction::Of(GemType::Any));
    EXPECT_EQ(unknown.kind, ActionKind::None);
    EXPECT_FALSE(unknown.landing.any());
    EXPECT_EQ(&GemAction::Offered(GemAction::OfferWeights()), &unknown) << "past the weights";
}

} // namespace
} // namespace nb
