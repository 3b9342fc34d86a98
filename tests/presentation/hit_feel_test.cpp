/*
 * Lands blows on a bot and checks what HitFeel makes of them: a camera jolt, a few held frames,
 * spark effects, and the popup number that goes with the damage. The fixture connects HitFeel to a
 * camera rig and the spark looks; tests then call TakeDamage directly and step the engine frame by
 * frame. Damage is the blow's count times its strength, so the arguments 10 and 6 give 60.
 */
#include "presentation/hit_feel.h"

#include "behaviours/camera_controller.h"
#include "combat/fighter_fixture.h"
#include "content/action_looks.h"
#include "content/camera_rig.h"
#include "content/fighter_templates.h"
#include "core/a.h"
#include "platform/camera.h"
#include "platform/random.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace nb {
namespace {

using test::FighterTest;

class HitFeelTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        RegisterFighterTemplates();
        AddController();
        rig = BuildCameraRig();
        feel = SceneObject::Create("HitFeel")->AddComponent<HitFeel>();
        feel->rig = rig;
        feel->sparks = SparksOfLooks();
        bot = Ready<Bot>(false, {0, 0, 4});
    }

    // Measured locally, so a resting camera reads zero and anything else is the jolt's offset.
    Vec3 CameraAt() const { return A::Cam()->transform()->localPosition(); }
    static int Sparks() {
        int n = 0;
        // Counts the live effect copies by their object name; each match adds one.
        for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
            n += ps->sceneObject()->name == "Effect(Clone)";
        return n;
    }

    CameraController* rig = nullptr;
    HitFeel* feel = nullptr;
    Bot* bot = nullptr;
};

TEST_F(HitFeelTest, JoltAndHitStopGrowWithTheDamage) {
    struct Case {
        int damage;
        bool knockedOut;
        int frames;
    };
    // The pairs 29/30 and 74/75 pin the edges of the first and last steps. A knock-out gets the
    // full 4 frames even at 8 damage, which alone would give none.
    for (const Case c : {Case{10, false, 0}, Case{29, false, 0}, Case{30, false, 2}, Case{50, false, 3},
                         Case{74, false, 3}, Case{75, false, 4}, Case{8, true, 4}})
        EXPECT_EQ(feel->HitStopFrames(c.damage, c.knockedOut), c.frames) << c.damage;
    EXPECT_FLOAT_EQ(HitFeel::JoltMagnitude(10), 0.09f);
    EXPECT_LT(HitFeel::JoltMagnitude(20), HitFeel::JoltMagnitude(60));
    // Large damage meets a ceiling of 0.4.
    EXPECT_FLOAT_EQ(HitFeel::JoltMagnitude(500), 0.4f);
}

// A light blow: the camera swings at once, comes back to rest, the world does not stop, and
// the fight's random draws are untouched (a jolt must not change the game by the frame rate).
TEST_F(HitFeelTest, EveryBlowJoltsTheCameraAndSparksWithoutDrawingFromTheGame) {
    const Random::State before = Random::GetState();
    bot->TakeDamage(GemMatchEventArgs(GemType::Punch, 2), 4);
    EXPECT_EQ(Engine::Current().heldFrames(), 0) << "8 damage is no heavy blow";
    EXPECT_EQ(Sparks(), 1);
    float farthest = 0;
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        // The jolt swings, so a single frame might catch it near rest; the largest offset of four
        // is compared instead.
        farthest = std::max(farthest, CameraAt().magnitude());
    }
    EXPECT_GT(farthest, 0.05f);
    EXPECT_LE(farthest, HitFeel::JoltMagnitude(8) + 1e-5f);
    // Comes on top of the four frames already stepped, so the jolt has surely run out.
    Run(feel->joltDuration);
    EXPECT_EQ(CameraAt(), Vec3::zero) << "back at rest";
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(HitFeelTest, AHeavyBlowStopsTheWorldButNotTheJolt) {
    bot->TakeDamage(GemMatchEventArgs(GemType::Sword, 10), 6);
    EXPECT_EQ(Engine::Current().heldFrames(), 3) << "60 damage";
    // Read after the blow: the three held steps must leave it unchanged, and the fourth must move
    // it.
    const float clock = Time::time();
    std::vector<Vec3> seen;
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        seen.push_back(CameraAt());
    }
    EXPECT_EQ(Time::time(), clock) << "the world stood still";
    EXPECT_NE(seen[0], seen[1]) << "the camera kept swinging";
    EXPECT_NE(seen[1], seen[2]);
    Step();
    EXPECT_GT(Time::time(), clock);
}

TEST_F(HitFeelTest, AKnockOutBurstsThreeTimesAndAShieldedHitShowsTheShield) {
    // The kick does 2 * 5 = 10, more than the 5 health left. Ten damage alone would hold no
    // frames, so the 4 below come from the knock-out.
    bot->SetHealth(5);
    bot->TakeDamage(GemMatchEventArgs(GemType::Kick, 2), 5);
    EXPECT_EQ(Sparks(), 3);
    EXPECT_EQ(Engine::Current().heldFrames(), 4);

    // The two hits differ only in the third value: 0 when the shield took it all, 7 when part of
    // the blow came through.
    HitTaken held{GemType::Punch, 12, 0, false};
    HitTaken through{GemType::Punch, 12, 7, false};
    EXPECT_EQ(feel->SparkColor(through), ActionLook::Of(GemType::Punch).spark);
    EXPECT_EQ(feel->SparkColor(held), feel->shieldSpark);
    EXPECT_NE(feel->SparkColor(held), feel->SparkColor(through));
    held.gemType = GemType::Sword;
    EXPECT_EQ(feel->SparkColor(held), feel->SparkColor({GemType::Kick, 12, 0, false}))
        << "whatever the blow, the shield took it";
}

TEST_F(HitFeelTest, DisabledItFeelsNothing) {
    feel->SetEnabled(false);
    // The same 60-damage blow that holds three frames when HitFeel is enabled.
    bot->TakeDamage(GemMatchEventArgs(GemType::Sword, 10), 6);
    Step();
    EXPECT_EQ(Sparks(), 0);
    EXPECT_EQ(CameraAt(), Vec3::zero);
    EXPECT_EQ(Engine::Current().heldFrames(), 0);
}

// The health-change number rises and fades out over the end of its clip, drawn over the world.
TEST_F(HitFeelTest, TheNumberRisesAndFadesOverEverything) {
    // Emptied first, so the "-12" below (3 * 4) can only come from this blow.
    Popup(bot)->text.clear();
    bot->TakeDamage(GemMatchEventArgs(GemType::Punch, 3), 4);
    TextMesh* number = Popup(bot);
    EXPECT_EQ(number->text, "-12");
    EXPECT_FALSE(number->sharedMaterial()->depthTest());
    Transform* popup = bot->damagaAnimation->transform();
    // Twelve damage holds no frames, so these runs add up on the clip: still opaque at 0.3 s,
    // partly faded at 0.8 s, invisible by 1.2 s.
    Run(0.3f);
    const float early = popup->localPosition().y;
    EXPECT_FLOAT_EQ(number->color.a, 1);
    Run(0.5f);
    EXPECT_GT(popup->localPosition().y, early + 0.3f) << "rising";
    EXPECT_GT(number->color.a, 0.05f);
    EXPECT_LT(number->color.a, 0.9f) << "fading";
    Run(0.4f);
    EXPECT_EQ(number->color.a, 0) << "gone when the clip is over";
    // The popup is reused, so a new number has to restore the alpha that the last fade left at
    // zero.
    bot->Heal(2);
    EXPECT_EQ(number->color, Color(0, 1, 0, 1)) << "the next one is seen whole";
}

} // namespace
} // namespace nb
