/*
 * Calls Fight and the equipment methods of a Character directly and checks on a stepped clock when
 * each effect shows. A strike walks the attacker to the midpoint, lands its damage and reports the
 * turn change there, then walks back and raises OnAttackFinished at about 1.4 s. A heal does
 * everything at once, while a protect changes the turn at once but finishes after a count-up of 1
 * s. Pair builds two new bots and hooks the turn change and the finish, so it has to run before
 * the members are used.
 */
#include "combat/character.h"

#include "behaviours/animation_controller.h"
#include "combat/fighter_fixture.h"
#include "content/action_looks.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "support/recorded_cues.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::FighterTest;

class CharacterActionsTest : public FighterTest {
  protected:
    // An attacker at the origin facing +z and a target 4 units ahead, both past their first run.
    void Pair() {
        attacker = Ready<Bot>(false, Vec3::zero);
        victim = Ready<Bot>(false, {0, 0, 4});
        attacker->target = victim;
        // Set by hand so that the tests see the moment Fight reports the turn change, without a
        // TurnManager taking part.
        attacker->TurnChangeAction = [this] { turnChanges.push_back(Time::time()); };
        finished = Count(attacker->OnAttackFinished);
    }

    // Plain pointers: after a loop destroys both bots they dangle until the next Pair sets them
    // again.
    Character* attacker = nullptr;
    Character* victim = nullptr;
    std::vector<float> turnChanges;
    std::shared_ptr<int> finished;
};

TEST_F(CharacterActionsTest, WalkInAttacksHitAtTheirTimeAndComeBack) {
    struct Case {
        GemType type;
        float turnAfter; // seconds after Fight
        const char* state;
    };
    const Case cases[] = {{GemType::Punch, 0.6f, "Punch"},
                          {GemType::Kick, 0.6f, "Kick"},
                          {GemType::Chappa, 0.3f, "Chappa"},
                          {GemType::Sword, 0.6f, "Sword"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // The product is cut to a whole number, the same way the blow's damage is expected to be.
        const int damage = int(5 * GemAction::Of(c.type).multiplier);
        Pair();
        const float start = Time::time();
        attacker->Fight(GemMatchEventArgs(c.type, 5));
        EXPECT_FLOAT_EQ(AnimatorOf(attacker)->GetFloat("speed"), 1);
        // The midpoint is at z = 2, half of the 4 units between the two. Between 1.5 and 2 after
        // 0.25 s means most of the way is covered but the attacker has not arrived, even for the
        // Chappa that lands at 0.3 s.
        Run(0.25f);
        EXPECT_GT(attacker->tf()->position().z, 1.5f) << "approaching the midpoint";
        EXPECT_LT(attacker->tf()->position().z, 2.0f);
        EXPECT_TRUE(turnChanges.empty());
        // Brings the time since Fight to turnAfter plus two frames, so the blow has just landed.
        Run(c.turnAfter - 0.25f + 2 * kDt);
        ASSERT_EQ(turnChanges.size(), 1u);
        EXPECT_NEAR(turnChanges[0] - start, c.turnAfter, 2 * kDt);
        EXPECT_EQ(victim->Health(), 100 - damage);
        EXPECT_FLOAT_EQ(attacker->tf()->position().z, 2.0f) << "at the midpoint";
        EXPECT_EQ(*finished, 0);
        EXPECT_FLOAT_EQ(AnimatorOf(attacker)->GetFloat("speed"), 0) << "standing at the target";
        // The graph may still be blending into the action, in which case the state is the next one
        // and not yet the current one.
        Animator* animator = AnimatorOf(attacker);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(c.state) ||
                    animator->GetNextAnimatorStateInfo().IsName(c.state))
            << "the action's trigger moved the graph";
        // Together with the runs above this stops one frame before 1.4 s, and the six frames after
        // it reach 1.4 s plus five. The total is the same for each strike, although the Chappa
        // lands 0.3 s earlier.
        Run(1.4f - c.turnAfter - 3 * kDt);
        EXPECT_EQ(*finished, 0) << "not before about 1.4 s";
        Run(6 * kDt);
        EXPECT_EQ(*finished, 1);
        EXPECT_EQ(attacker->tf()->position(), Vec3::zero) << "back at the start";
        EXPECT_FLOAT_EQ(AnimatorOf(attacker)->GetFloat("speed"), 0);
        EXPECT_GT(attacker->tf()->forward().z, 0.99f) << "facing the target again";
        // Each case expects exactly one turn change and an untouched victim, so both bots and the
        // recorded times are dropped; Pair makes a new finish counter by itself.
        DestroyImmediate(attacker->go());
        DestroyImmediate(victim->go());
        turnChanges.clear();
    }
}

TEST_F(CharacterActionsTest, NothingHappensWithoutAnActionOrATarget) {
    Pair();
    // Any has no action even with a target at hand: Fight neither reports a turn change nor raises
    // OnAttackFinished, so the caller has to end the turn.
    attacker->Fight(GemMatchEventArgs(GemType::Any, 5));
    Run(2);
    EXPECT_TRUE(turnChanges.empty());
    EXPECT_EQ(*finished, 0);
    // Without a target a strike must not begin at all. The sword is checked too, because with a
    // target Fight shows it in the same call.
    attacker->target = nullptr;
    for (GemType type : {GemType::Punch, GemType::Kick, GemType::Chappa, GemType::Sword}) {
        attacker->Fight(GemMatchEventArgs(type, 5));
        Run(2);
        EXPECT_TRUE(turnChanges.empty()) << int(type);
        EXPECT_EQ(*finished, 0);
        EXPECT_EQ(attacker->tf()->position(), Vec3::zero);
        EXPECT_FALSE(attacker->Sword()->activeSelf());
    }
}

TEST_F(CharacterActionsTest, FightSwitchesTheChargeChannelsOff) {
    Pair();
    attacker->animationController->HandChannel(true);
    attacker->animationController->HandChannelValue(12);
    attacker->animationController->KickChannel(true);
    attacker->animationController->KickChannelValue(12);
    // Any plays no action, so what switches the channels off is Fight itself and not one of the
    // strikes. No time passes before the checks.
    attacker->Fight(GemMatchEventArgs(GemType::Any, 5));
    EXPECT_FALSE(attacker->animationController->isIkActive());
    EXPECT_EQ(attacker->animationController->handWeight(), 0);
    EXPECT_EQ(attacker->animationController->legWeight(), 0);
    EXPECT_FALSE(AnimatorOf(attacker)->GetBool("kickChannel"));
}

TEST_F(CharacterActionsTest, HealActsAtOnce) {
    Pair();
    attacker->SetHealth(50);
    attacker->Fight(GemMatchEventArgs(GemType::Heal, 4));
    // 50 + 4 x 3, reached inside the call to Fight with no frame stepped.
    EXPECT_EQ(attacker->Health(), 62);
    EXPECT_EQ(*finished, 1);
    EXPECT_EQ(turnChanges.size(), 1u);
}

TEST_F(CharacterActionsTest, ProtectCountsUpOverOneSecond) {
    struct Case {
        int before, count, after;
    };
    // Each point of count is worth 3, with a ceiling of 50: 45 + 30 stops at 50, 0 + 30 gives 30
    // and 8 + 6 gives 14.
    for (const Case c : {Case{45, 10, 50}, Case{0, 10, 30}, Case{8, 2, 14}}) {
        SCOPED_TRACE(c.before);
        Pair();
        attacker->SetProtectionAmount(c.before);
        attacker->ShowShield(true); // as the charge display leaves it
        attacker->Fight(GemMatchEventArgs(GemType::Protect, c.count));
        EXPECT_EQ(turnChanges.size(), 1u) << "the turn changes at once";
        EXPECT_TRUE(AnimatorOf(attacker)->GetBool("block"));
        EXPECT_TRUE(Child(attacker->shield, 2)->GetComponent<ParticleSystem>()->isPlaying());
        if (c.before == 0) {
            EXPECT_EQ(attacker->ProtectionAmount(), 1) << "counts from 1";
        }
        int last = attacker->ProtectionAmount();
        // The amount may not drop on the way, and it must hold its final value before
        // OnAttackFinished comes within the two frames that follow.
        for (int frame = 0; frame < 62; ++frame) {
            Step();
            EXPECT_GE(attacker->ProtectionAmount(), last);
            last = attacker->ProtectionAmount();
        }
        EXPECT_EQ(attacker->ProtectionAmount(), c.after);
        EXPECT_EQ(*finished, 0) << "just before 1 s";
        Step(2);
        EXPECT_EQ(*finished, 1);
        EXPECT_TRUE(attacker->isShieldOn());
        DestroyImmediate(attacker->go());
        DestroyImmediate(victim->go());
        turnChanges.clear();
    }
}

TEST_F(CharacterActionsTest, ProtectionChargeRoundsHalvesToEven) {
    Pair();
    attacker->ShowShield(true);
    attacker->addValueToShiel(1); // 1 to 3 + 1 over the second: 2.5 at half time
    Step(31);
    // At 2.5 the even neighbour is 2, where rounding halves up would show 3. The step count
    // matters: a frame later the value is above 2.5 and rounds to 3 either way.
    EXPECT_EQ(attacker->ProtectionAmount(), 2);
}

TEST_F(CharacterActionsTest, GloveAndBootCharge) {
    Pair();
    // Each add call grows the glove by one step of 0.3 whatever the argument: two calls give 1 + 2
    // x 0.3 = 1.6.
    attacker->addWeightToHand(7);
    attacker->addWeightToHand(7);
    EXPECT_EQ(attacker->Beelii()->transform()->localScale(), Vec3::one * 1.6f);
    // Set goes straight to a size of 1 + 14 x 0.3 = 5.2. The add with 0 after it still puts one
    // step of 0.3 on top, giving 5.5.
    attacker->SetWeightToLeg(14);
    EXPECT_EQ(attacker->Gutal()->transform()->localScale(), Vec3::one * 5.2f);
    attacker->addWeightToLeg(0);
    EXPECT_EQ(attacker->Gutal()->transform()->localScale(), Vec3::one * 5.5f);
}

// Only the glove and the boot carry a charge: the shield and the sword keep their size and
// stay shown through a charge and a relax.
TEST_F(CharacterActionsTest, OnlyTheGloveAndTheBootCharge) {
    struct Case {
        Equipment piece;
        bool charges;
    };
    for (const Case c : {Case{Equipment::Glove, true}, Case{Equipment::Boot, true},
                         Case{Equipment::Shield, false}, Case{Equipment::Sword, false}}) {
        SCOPED_TRACE(int(c.piece));
        Pair();
        SceneObject* model = attacker->EquipmentModel(c.piece);
        ASSERT_TRUE(model);
        // Noted before any charge, since the shield and the sword have to be compared with their
        // own size and not with 1.
        const Vec3 size = model->transform()->localScale();
        attacker->ShowEquipment(c.piece, true);
        // For a piece that charges, 5 points give 1 + 5 x 0.3 = 2.5 and the single charge after it
        // gives 2.8.
        attacker->SetCharge(c.piece, 5);
        EXPECT_EQ(model->transform()->localScale(), c.charges ? Vec3::one * 2.5f : size);
        attacker->ChargeEquipment(c.piece);
        EXPECT_EQ(model->transform()->localScale(), c.charges ? Vec3::one * 2.8f : size);
        attacker->RelaxEquipment(c.piece);
        // The relax takes about a second, after which the glove and the boot hide.
        Run(1.1f);
        EXPECT_EQ(model->activeSelf(), !c.charges);
    }
    Pair();
    // The member shield is the parent object; the model is its child 3, beside the particles in
    // child 2.
    EXPECT_EQ(attacker->EquipmentModel(Equipment::Shield), Child(attacker->shield, 3))
        << "the shield's model";
    EXPECT_EQ(attacker->EquipmentModel(Equipment::None), nullptr);
}

TEST_F(CharacterActionsTest, AfterAPunchTheGloveRelaxesThenHides) {
    Pair();
    auto* body = attacker->go()->GetComponentInChildren<SkinnedMeshRenderer>();
    body->SetBlendShapeWeight(0, 80);
    attacker->ShowBeelii(true);
    // Ten points make the glove 1 + 10 x 0.3 = 4 in size, the upper bound used below. Blend shape
    // 0 goes with the hand and has to fall together with it.
    attacker->SetWeightToHand(10);
    attacker->Fight(GemMatchEventArgs(GemType::Punch, 5));
    Run(0.6f + 2 * kDt); // the damage step starts the relax
    const float early = attacker->Beelii()->transform()->localScale().x;
    EXPECT_LT(early, 4.0f);
    EXPECT_GT(early, 1.1f);
    EXPECT_LT(body->GetBlendShapeWeight(0), 80);
    // About half of the relax is over: the glove is still shown, as hiding waits for the end of
    // it. The next half second brings the size to 1 and the blend shape to 0.
    Run(0.5f);
    EXPECT_TRUE(attacker->Beelii()->activeSelf());
    Run(0.5f);
    EXPECT_NEAR(attacker->Beelii()->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(body->GetBlendShapeWeight(0), 0);
    // Hiding follows the end of the relax by a frame or two, so it is not asked for at the moment
    // the size reaches 1.
    Step(2);
    EXPECT_FALSE(attacker->Beelii()->activeSelf());
}

TEST_F(CharacterActionsTest, AfterAKickTheBootRelaxesThenHides) {
    Pair();
    auto* body = attacker->go()->GetComponentInChildren<SkinnedMeshRenderer>();
    body->SetBlendShapeWeight(1, 60);
    attacker->ShowGutal(true);
    // Eight points make the boot 1 + 8 x 0.3 = 3.4 in size, and blend shape 1 goes with the leg.
    attacker->SetWeightToLeg(8);
    attacker->Fight(GemMatchEventArgs(GemType::Kick, 5));
    Run(0.6f + 2 * kDt); // the damage step starts the relax
    const float early = attacker->Gutal()->transform()->localScale().x;
    EXPECT_LT(early, 3.4f);
    EXPECT_GT(early, 1.1f);
    EXPECT_LT(body->GetBlendShapeWeight(1), 60);
    Run(1);
    EXPECT_NEAR(attacker->Gutal()->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(body->GetBlendShapeWeight(1), 0);
    Step(2);
    EXPECT_FALSE(attacker->Gutal()->activeSelf()) << "the boot hides once it has relaxed";
}

// A blow tells its attacker what it deals before the target takes it.
TEST_F(CharacterActionsTest, ABlowIsAnnouncedWithItsDamageBeforeItLands) {
    Pair();
    std::vector<std::pair<int, int>> blows; // (damage, the target's health when announced)
    // The health is read inside the handler. After the run it would show the loss and say nothing
    // about the order of announcement and damage.
    keep_.push_back(attacker->OnBlowLanded += [&](Character*, const BlowArgs& blow) {
        EXPECT_EQ(blow.target, victim);
        blows.push_back({blow.damage, blow.target->Health()});
    });
    victim->SetProtectionAmount(10);
    attacker->Fight(GemMatchEventArgs(GemType::Sword, 3));
    Run(1.5f);
    ASSERT_EQ(blows.size(), 1u);
    // The protection of 10 takes its part of the damage, which the announcement does not subtract.
    // The health sum below holds only while three points of sword deal at least 10.
    const int damage = int(3 * GemAction::Of(GemType::Sword).multiplier);
    EXPECT_EQ(blows[0], (std::pair<int, int>{damage, 100})) << "the shield's share included";
    EXPECT_EQ(victim->Health(), 100 - (damage - 10));
}

TEST_F(CharacterActionsTest, TheSwordHidesBeforeTheWalkBack) {
    Pair();
    attacker->Fight(GemMatchEventArgs(GemType::Sword, 5));
    EXPECT_TRUE(attacker->Sword()->activeSelf());
    // The sword goes at 1.3 s: it is still there two frames before and hidden one frame after,
    // while the walk back ends only at about 1.4 s.
    Run(1.3f - 2 * kDt);
    EXPECT_TRUE(attacker->Sword()->activeSelf());
    Run(3 * kDt);
    EXPECT_FALSE(attacker->Sword()->activeSelf());
    EXPECT_EQ(*finished, 0) << "still walking back";
    EXPECT_NE(attacker->tf()->position(), Vec3::zero);
}

TEST_F(CharacterActionsTest, BadgeTargetsAndLandingActions) {
    Pair();
    // Away from the origin, so that a target given as a fixed point would fail. From (1, 0, 2) the
    // kick adds (0.2, 0.2, 0), the punch (0.2, 1, 0.5) and the sword (0, 2, 0).
    attacker->tf()->SetPosition({1, 0, 2});
    EXPECT_EQ(attacker->GetGoPos(GemType::Kick), Vec3(1.2f, 0.2f, 2));
    EXPECT_EQ(attacker->GetGoPos(GemType::Punch), Vec3(1.2f, 1, 2.5f));
    EXPECT_EQ(attacker->GetGoPos(GemType::Sword), Vec3(1, 2, 2));
    EXPECT_EQ(attacker->GetGoPos(GemType::Protect), attacker->shield->transform()->position());
    // A kind with nothing to do on landing gives back an empty function, so callers must test the
    // result before calling it.
    EXPECT_FALSE(attacker->GetAfterAction(GemType::Chappa));
    EXPECT_FALSE(attacker->GetAfterAction(GemType::Any));

    // A landing shows the glove and charges it by one step, from 1 to 1.3.
    attacker->GetAfterAction(GemType::Punch)();
    EXPECT_TRUE(attacker->Beelii()->activeSelf());
    EXPECT_EQ(attacker->Beelii()->transform()->localScale(), Vec3::one * 1.3f);
    attacker->GetAfterAction(GemType::Protect)();
    EXPECT_TRUE(attacker->isShieldOn());
    // The bounce is animated and needs a frame before the body's scale differs from 1.
    Step();
    EXPECT_GT(attacker->tf()->GetChild(0)->localScale().x, 1.0f) << "the body bounces";
}

TEST_F(CharacterActionsTest, OneTimeActionRunsOnceAfterItsWait) {
    Pair();
    int runs = 0;
    // With a wait of 0.1 s the checks fall at 0.09 s, 0.14 s and 1.14 s; the last one would catch
    // an action that repeats.
    attacker->SetOneTimeAction([&] { ++runs; }, 0.1f);
    Run(0.09f);
    EXPECT_EQ(runs, 0);
    Run(0.05f);
    EXPECT_EQ(runs, 1);
    Run(1);
    EXPECT_EQ(runs, 1);
}

// A strike is heard as its blow lands, not as it starts; a protect and a heal at once. A strike
// and a protect sound as their looks say; a heal is the heal's own sound, whoever heals.
TEST_F(CharacterActionsTest, EachActionIsHeardWhenItTakesEffect) {
    struct Case {
        GemType type;
        float heardAfter; // seconds after Fight
    };
    const Case cases[] = {{GemType::Punch, 0.6f}, {GemType::Kick, 0.6f},   {GemType::Chappa, 0.3f},
                          {GemType::Sword, 0.6f}, {GemType::Protect, 0}, {GemType::Heal, 0}};
    for (const Case& c : cases) {
        // A look without a cue of its own falls back to the heal's sound.
        const Cue cue = ActionLook::Of(c.type).cue.value_or(Cue::Heal);
        SCOPED_TRACE(int(c.type));
        Pair();
        // Created after Pair, so that sounds from setting up the bots are not recorded, and anew
        // in each round, so that the plays of one kind do not mix with the next.
        test::RecordedCues heard;
        // Below full health, so that a heal has something to restore. The exact list checked below
        // also requires this change of health to be silent.
        attacker->SetHealth(50);
        attacker->Fight(GemMatchEventArgs(c.type, 2));
        if (c.heardAfter > 0) {
            // Listens from two frames before the blow to two frames after it. A protect or a heal
            // skips this, as its cue must be there when Fight returns.
            Run(c.heardAfter - 2 * kDt);
            EXPECT_TRUE(heard.plays.empty()) << "heard before the blow landed";
            Run(4 * kDt);
        }
        EXPECT_EQ(heard.plays, std::vector<Cue>{cue}) << "a bot hit loses health unheard";
        DestroyImmediate(attacker->go());
        DestroyImmediate(victim->go());
    }
}

} // namespace
} // namespace nb
