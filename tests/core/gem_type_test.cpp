/*
 * Checks the table of gem actions: which gems a draw offers, what each gem does and how hard it
 * strikes, and what a look-up outside the table returns. Of() finds a record by gem type and
 * Offered() by a number below OfferWeights().
 */
#include "core/gem_type.h"

#include <gtest/gtest.h>

#include <vector>

namespace nb {
namespace {

// Numbers 0 to 3 give four different gems, so each of them holds one unit of the total weight of
// 4.
TEST(GemAction, TheDrawWalksTheWeightsInRecordOrder) {
    ASSERT_EQ(GemAction::OfferWeights(), 4);
    std::vector<GemType> drawn;
    for (int r = 0; r < GemAction::OfferWeights(); ++r)
        drawn.push_back(GemAction::Offered(r).type);
    EXPECT_EQ(drawn, (std::vector<GemType>{GemType::Punch, GemType::Kick, GemType::Protect, GemType::Sword}));
    EXPECT_FALSE(GemAction::Of(GemType::Protect).offeredTwice);
}

// The one place the multipliers are written out: every other test reads them from the records.
TEST(GemAction, StrikesDealTheirPowerTimesTheirMultiplier) {
    struct Case {
        GemType type;
        ActionKind kind;
        float multiplier;
    };
    // Chappa and Heal have records although the draw never offers them. Gems that do not strike
    // have a multiplier of 0.
    for (const Case c : {Case{GemType::Punch, ActionKind::Strike, 4}, Case{GemType::Kick, ActionKind::Strike, 5},
                         Case{GemType::Chappa, ActionKind::Strike, 5}, Case{GemType::Sword, ActionKind::Strike, 6},
                         Case{GemType::Heal, ActionKind::Heal, 0}, Case{GemType::Protect, ActionKind::Protect, 0},
                         Case{GemType::Any, ActionKind::None, 0}}) {
        EXPECT_EQ(GemAction::Of(c.type).kind, c.kind) << int(c.type);
        EXPECT_EQ(GemAction::Of(c.type).multiplier, c.multiplier) << int(c.type);
    }
}

TEST(GemAction, AValueWithoutARecordActsAsAny) {
    const GemAction& unknown = GemAction::Of(GemType(42));
    // Comparing addresses shows that the fallback is the Any record itself, not a copy with equal
    // values.
    EXPECT_EQ(&unknown, &GemAction::Of(GemType::Any));
    EXPECT_EQ(unknown.kind, ActionKind::None);
    EXPECT_FALSE(unknown.landing.any());
    EXPECT_EQ(&GemAction::Offered(GemAction::OfferWeights()), &unknown) << "past the weights";
}

} // namespace
} // namespace nb
