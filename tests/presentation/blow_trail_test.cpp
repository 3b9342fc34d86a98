#include "presentation/blow_trail.h"

#include "combat/fighter_fixture.h"
#include "content/action_looks.h"
#include "content/camera_rig.h"
#include "platform/animation.h"
#include "platform/random.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace nb {
namespace {

using test::FighterTest;

class BlowTrailTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        BuildCameraRig();
    }
    void Pair() {
        attacker = Ready<Bot>(false, Vec3::zero);
        victim = Ready<Bot>(false, {0, 0, 4});
        attacker->target = victim;
    }

    // The trail that follows the state the action's trigger starts.
    BlowTrail* TrailOf(GemType type) const {
        std::string state = GemAction::Of(type).trigger;
        state[0] = char(std::toupper(static_cast<unsigned char>(state[0])));
        for (BlowTrail* trail : attacker->go()->GetComponents<BlowTrail>())
            if (trail->state == state) return trail;
        return nullptr;
    }

    Character* attacker = nullptr;
    Character* victim = nullptr;
};

// The punch leaves its fist trail and the kick its boot arc: each follows its own piece of
// equipment, only while that blow travels, stops at the piece's rim and fades.
TEST_F(BlowTrailTest, APunchAndAKickLeaveTheirStreaksOnlyWhileTheBlowTravels) {
    for (const GemType type : {GemType::Punch, GemType::Kick}) {
        SCOPED_TRACE(int(type));
        Pair();
        BlowTrail* trail = TrailOf(type);
        ASSERT_TRUE(trail);
        EXPECT_EQ(trail->follows.get(), attacker->EquipmentModel(GemAction::Of(type).equipment)->transform());
        EXPECT_EQ(trail->look.width, ActionLook::Of(type).trail.width);
        BlowTrail* other = TrailOf(type == GemType::Punch ? GemType::Kick : GemType::Punch);
        const Mesh& streak = *trail->streak->mesh();

        attacker->SetCharge(GemAction::Of(type).equipment, 4);
        attacker->Fight(GemMatchEventArgs(type, 3));
        size_t most = 0, drawnFrames = 0;
        float nearest = 1e9f; // the streak's middle nearest the piece's centre, as a share of its rim
        for (int frame = 0; frame < int(1.5f / kDt); ++frame) {
            Step();
            most = std::max(most, trail->points());
            EXPECT_EQ(other->points(), 0u) << "the other blow's streak stays still";
            if (streak.vertexCount() == 0) continue;
            ++drawnFrames;
            const Vec3 centre = trail->follows->position();
            const float rim = trail->look.rim * trail->follows->lossyScale().x;
            const std::vector<Vec3>& vertices = streak.vertices();
            for (size_t middle = 2; middle < vertices.size(); middle += 5) {
                const Vec3 at = trail->streak->transform()->TransformPoint(vertices[middle]);
                nearest = std::min(nearest, (at - centre).magnitude() / rim);
            }
        }
        EXPECT_GE(most, 6u) << "a point a frame while the blow travels";
        EXPECT_GT(drawnFrames, 6u);
        EXPECT_GE(nearest, 0.99f) << "the streak stops at the piece's rim";
        EXPECT_EQ(trail->points(), 0u) << "faded once the blow is over";
        EXPECT_EQ(streak.vertexCount(), 0);
        DestroyImmediate(attacker->go());
        DestroyImmediate(victim->go());
    }
}

// The same fight with and without the streaks makes the same random draws: they draw from no
// generator the fight depends on.
TEST_F(BlowTrailTest, TheStreaksLeaveTheFightsRandomDrawsAlone) {
    std::vector<Random::State> after;
    for (const bool streaks : {true, false}) {
        Random::InitState(11);
        Pair();
        for (BlowTrail* trail : attacker->go()->GetComponents<BlowTrail>())
            trail->SetEnabled(streaks);
        attacker->Fight(GemMatchEventArgs(GemType::Punch, 3));
        Run(1.6f);
        attacker->Fight(GemMatchEventArgs(GemType::Kick, 3));
        Run(1.6f);
        EXPECT_EQ(TrailOf(GemType::Kick)->points(), 0u);
        after.push_back(Random::GetState());
        DestroyImmediate(attacker->go());
        DestroyImmediate(victim->go());
    }
    EXPECT_EQ(after[0], after[1]);
}

} // namespace
} // namespace nb
