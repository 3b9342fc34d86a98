/*
 * Checks the rig that the fighter code reaches into: child order, the components on the parts,
 * effects at rest, the animator's clips and the templates loaded by path. Structure is read
 * straight from built fighters, and clips are sampled into a pose without running any frames.
 * Transitions are tested by setting parameters through the animation controller, running game time
 * and asking the animator which state it is in.
 */
#include "content/fighter_rig.h"

#include "behaviours/animation_controller.h"
#include "behaviours/follow.h"
#include "combat/af_gem.h"
#include "combat/fighter_fixture.h"
#include "content/fighter_templates.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "presentation/hwp.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::FighterTest;

class FighterRigTest : public FighterTest {
  protected:
    // Returns the names in sibling order, so comparing the list checks the order of the children
    // as well as their presence.
    static std::vector<std::string> ChildNames(const Ref<SceneObject>& parent) {
        std::vector<std::string> names;
        for (Transform* child : parent->transform()->children())
            names.push_back(child->sceneObject()->name);
        return names;
    }
    // Samples the state's clip at t, in the same unit as the clip's length, and returns the local
    // rotation it gives the part. The state must exist and its clip must set that part's rotation,
    // since both lookups are dereferenced directly.
    static Quat PartRotation(const char* state, float t, const char* part) {
        Pose pose;
        FighterAnimatorController()->FindState(state)->clip.sample(t, pose);
        return *pose.Find(part)->localRotation;
    }
};

TEST_F(FighterRigTest, TheRigCarriesEveryPartTheFighterUses) {
    Bot* bot = Fighter<Bot>(false);
    EXPECT_EQ(bot->tf()->GetChild(0)->sceneObject()->name, "Body") << "child 0 is bounced";
    // The indexes used below depend on this order: 0 is the amount text, 1 and 2 are the particle
    // effects and 3 is the mesh.
    EXPECT_EQ(ChildNames(bot->shield), (std::vector<std::string>{"Amount", "Hit", "Start", "Model"}));
    EXPECT_NE(Child(bot->shield, 0)->GetComponent<TextMesh>(), nullptr);
    EXPECT_NE(Child(bot->shield, 1)->GetComponent<ParticleSystem>(), nullptr);
    EXPECT_NE(Child(bot->shield, 2)->GetComponent<ParticleSystem>(), nullptr);
    EXPECT_NE(Child(bot->shield, 3)->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(bot->Beelii()->name, "Beelii");
    EXPECT_EQ(bot->Gutal()->name, "Gutal");
    EXPECT_EQ(bot->Sword()->name, "Sword");
    EXPECT_EQ(bot->HealthBar->type, Image::Type::Filled);
    Canvas* barCanvas = bot->HealthBar->GetComponentInParent<Canvas>();
    // Fatal, because the next line asks this canvas for its mode.
    ASSERT_NE(barCanvas, nullptr) << "an image outside any canvas is never drawn";
    EXPECT_TRUE(barCanvas->isWorldSpace());
    EXPECT_EQ(Child(bot->shield, 3)->GetComponent<MeshRenderer>()->sharedMaterial()->renderMode(),
              RenderMode::Fade);
    EXPECT_NE(Popup(bot), nullptr);
    EXPECT_TRUE(bot->healParticle && bot->BloodParticle && bot->animationController);
    EXPECT_TRUE(bot->animationController->rightHandObj);
    EXPECT_EQ(bot->go()->GetComponentInChildren<SkinnedMeshRenderer>()->sharedMesh->blendShapeCount(), 2);
    EXPECT_NE(bot->GetComponent<HWP>(), nullptr);
    EXPECT_EQ(bot->go()->layer(), kIgnoreRaycastLayer) << "presses aimed at blocks pass through fighters";

    ASSERT_TRUE(bot->af);
    EXPECT_EQ(ChildNames(bot->af->go()), (std::vector<std::string>{"Model", "Icon", "Bodol", "Count", "Name"}));
    EXPECT_EQ(bot->af->allGems.size(), 6u);
    EXPECT_GE(bot->af->min, 1);
    EXPECT_FALSE(Fighter<Player>(true)->af) << "only bots carry a badge";

    for (ParticleSystem* effect : bot->go()->GetComponentsInChildren<ParticleSystem>(true))
        EXPECT_FALSE(effect->isPlaying()) << effect->name() << " waits for its action";
}

TEST_F(FighterRigTest, EveryActionClipMovesTheLimbsAwayFromTheGuard) {
    // Pairs each action with one part that its clip has to swing clearly.
    const std::pair<const char*, const char*> moves[] = {
        {"Punch", "ShoulderR"}, {"Kick", "HipR"},    {"Chappa", "ShoulderR"}, {"Sword", "ShoulderR"},
        {"Block", "ShoulderL"}, {"Damage", "Spine"}, {"Walk", "HipR"},        {"Death", "Body"}};
    for (auto [state, part] : moves) {
        const AnimatorStateDef* def = FighterAnimatorController()->FindState(state);
        ASSERT_NE(def, nullptr) << state;
        // Keeps the largest angle from the first Idle pose over five moments of the clip, so a
        // blow that returns to the guard still counts. Angles of 5, 40, 30, 10 and 0 degrees give
        // 40, which passes the limit of 20.
        float largest = 0;
        for (float f : {0.2f, 0.4f, 0.6f, 0.8f, 1.0f})
            largest = std::max(largest, Quat::Angle(PartRotation("Idle", 0, part),
                                                    PartRotation(state, f * def->clip.length, part)));
        EXPECT_GT(largest, 20.0f) << state;
    }
    EXPECT_EQ(FighterAnimatorController()->FindState("Walk")->speedParameter, "speed");
    for (const char* name :
         {"punch", "kick", "chappa", "sword", "block", "damage", "death", "speed", "kickChannel"})
        EXPECT_NE(FighterAnimatorController()->FindParameter(name), nullptr) << name;
}

// The waits add up on one fighter, so each step starts from the state the step before left behind.
TEST_F(FighterRigTest, TheParametersDriveTheGraph) {
    Bot* bot = Ready<Bot>(false);
    Animator* animator = AnimatorOf(bot);
    bot->animationController->Punch();
    Run(0.2f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Punch"));
    // By 0.8 s after the call the punch has gone back to Idle with no further request.
    Run(0.6f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    // A negative speed leads to Walk too, so the transition must not depend on the speed being
    // above zero.
    bot->animationController->SetSpeed(-1);
    Run(0.3f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Walk"));
    // The speed goes back to zero before the death, so walking is no longer asked for when Die is
    // called.
    bot->animationController->SetSpeed(0);
    bot->animationController->Die();
    Run(1.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Death"));
    // Child 0 is the Body, which the Death clip turns. An upright body would be near 0 degrees
    // from identity.
    EXPECT_GT(Quat::Angle(bot->tf()->GetChild(0)->localRotation(), Quat::identity), 80.0f) << "lying down";
}

TEST_F(FighterRigTest, TemplatesAreRegisteredByPath) {
    // Registration has to come before the loads below, which find the templates by these paths.
    RegisterFighterTemplates();
    Bot* original = Resources::Load<Bot>("Main/Bot");
    ASSERT_NE(original, nullptr);
    // The copy is tested rather than the template, and one step runs before its health and badge
    // are read.
    Bot* bot = Instantiate(original, Vec3(0, 0, 30), Quat::identity);
    Step();
    EXPECT_EQ(bot->Health(), 100);
    EXPECT_GE(bot->af->Count, bot->af->min);
    EXPECT_NE(bot->af->spriteRenderer->sprite, nullptr);

    // Without a type argument Load gives the scene object itself. With one, as for Main/Effect
    // below, it gives that component.
    SceneObject* score = Resources::Load("Main/AddScore");
    ASSERT_NE(score, nullptr);
    EXPECT_NE(score->transform()->GetChild(0)->sceneObject()->GetComponent<TextMesh>(), nullptr);
    SceneObject* name = Resources::Load("Main/FollowName");
    ASSERT_NE(name, nullptr);
    EXPECT_NE(name->GetComponent<Follow>(), nullptr);
    EXPECT_NE(name->transform()->GetChild(0)->sceneObject()->GetComponent<TextMesh>(), nullptr);
    ASSERT_NE(Resources::Load<ParticleSystem>("Main/Effect"), nullptr);
}

} // namespace
} // namespace nb
