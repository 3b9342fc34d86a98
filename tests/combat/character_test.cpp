/*
 * Puts one fighter at a time through healing, hits, shield, bounce, knock-back and knock-out, and
 * compares what is seen and heard with the state it holds. Each test gets its fighter from Ready,
 * which steps one frame so that the first run is past, and then calls Character methods directly.
 * Health, protection, popup text and events change inside the call and are checked at once;
 * movement, scaling and the removal of the burst need stepped frames. The two table tests build a
 * new fighter for each case and destroy it at the end of the loop body.
 */
#include "combat/character.h"

#include "behaviours/animation_controller.h"
#include "combat/fighter_fixture.h"
#include "platform/render/particle_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "support/recorded_cues.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::FighterTest;

class CharacterTest : public FighterTest {};

TEST_F(CharacterTest, InitShowsFullHealthWithTheEquipmentPutAway) {
    Character* fighter = Ready<Bot>(false);
    EXPECT_EQ(fighter->Health(), 100);
    EXPECT_EQ(Popup(fighter)->text, "+100") << "the change from 0";
    EXPECT_FLOAT_EQ(fighter->HealthBar->fillAmount, 1.0f);
    EXPECT_FALSE(fighter->isShieldOn());
    EXPECT_FALSE(fighter->Sword()->activeSelf());
    EXPECT_FALSE(fighter->Beelii()->activeSelf());
    EXPECT_FALSE(fighter->Gutal()->activeSelf());
}

TEST_F(CharacterTest, HealingAtFullHealthShowsTheRequestedChange) {
    Character* fighter = Ready<Bot>(false);
    auto finished = Count(fighter->OnAttackFinished);
    // A heal is worth three health per count, so 10 asks for 30. The popup reports that request
    // even though the clamp at 100 leaves health unchanged, and the raw count becomes the particle
    // rate.
    fighter->Heal(10);
    EXPECT_EQ(fighter->Health(), 100);
    EXPECT_EQ(Popup(fighter)->text, "+30");
    EXPECT_EQ(Popup(fighter)->color, Color(0, 1, 0, 1));
    EXPECT_EQ(fighter->healParticle->emission.rateOverTime, 10.0f);
    EXPECT_EQ(fighter->healParticle->particleCount(), 1);
    EXPECT_EQ(*finished, 1);
}

// Hits on a fighter with 100 health: what protection absorbs and what reaches health.
TEST_F(CharacterTest, ProtectionAbsorbsDamageFirst) {
    // Damage is count times multiplier with the fraction dropped: 3 x 4 and 2 x 6 both give 12,
    // while 3 x 1.5 = 4.5 gives 4. Protection is used up first and only the rest reaches health,
    // so 12 against 5 leaves 7: health 93 and popup "-7". A hit of 40 at 25 health still shows
    // "-40", since the popup is not cut to the health that was left.
    struct Case {
        const char* name;
        int protection, health, count;
        float multiplier;
        GemType type;
        int protectionAfter, healthAfter;
        const char* popup; // nullptr: no new popup
        bool damageTrigger, shaken, shieldOn, burst, blood;
        int deaths;
    };
    const Case cases[] = {
        {"unshielded 12", 0, 100, 3, 4, GemType::Punch, 0, 88, "-12", true, false, false, false, false, 0},
        {"20 absorbs 12", 20, 100, 3, 4, GemType::Punch, 8, 100, nullptr, false, true, true, false, false, 0},
        {"12 breaks on 12", 12, 100, 3, 4, GemType::Punch, 0, 100, nullptr, false, true, false, true, false,
         0},
        {"5 lets 7 through", 5, 100, 3, 4, GemType::Punch, 0, 93, "-7", true, true, false, true, false, 0},
        {"lethal 40 at 25", 0, 25, 10, 4, GemType::Punch, 0, 0, "-40", true, false, false, false, false, 1},
        {"count 0 unshielded", 0, 100, 0, 4, GemType::Punch, 0, 100, nullptr, false, false, false, false,
         false, 0},
        {"sword absorbed", 20, 100, 2, 6, GemType::Sword, 8, 100, nullptr, false, true, true, false, false,
         0},
        {"sword unshielded", 0, 100, 2, 6, GemType::Sword, 0, 88, "-12", true, false, false, false, true, 0},
        {"truncated product", 0, 100, 3, 1.5f, GemType::Kick, 0, 96, "-4", true, false, false, false, false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character* fighter = Ready<Bot>(false, {3, 0, 5});
        fighter->SetHealth(c.health);
        if (c.protection > 0) {
            fighter->ShowShield(true);
            fighter->SetProtectionAmount(c.protection);
        }
        // Init and SetHealth write to the same popup, so a marker text is needed to tell "no new
        // popup" from an old one.
        Popup(fighter)->text = "before";
        auto deaths = Count(fighter->OnDeath);
        // Counted before the hit and compared as a difference, because the fighter has particle
        // systems of its own and a burst outlives the half second that a case runs.
        const size_t bursts = FindObjectsOfType<ParticleSystem>().size();

        fighter->TakeDamage(GemMatchEventArgs(c.type, c.count), c.multiplier);

        EXPECT_EQ(fighter->ProtectionAmount(), c.protectionAfter);
        EXPECT_EQ(fighter->Health(), c.healthAfter);
        EXPECT_EQ(Popup(fighter)->text, c.popup ? c.popup : "before");
        if (c.popup) {
            EXPECT_EQ(Popup(fighter)->color, Color(1, 0, 0, 1));
        }
        EXPECT_EQ(AnimatorOf(fighter)->GetBool("damage"), c.damageTrigger);
        EXPECT_EQ(fighter->isShieldOn(), c.shieldOn);
        EXPECT_EQ(FindObjectsOfType<ParticleSystem>().size() - bursts, c.burst ? 1u : 0u) << "break burst";
        EXPECT_EQ(fighter->BloodParticle->isPlaying(), c.blood);
        EXPECT_EQ(*deaths, c.deaths);
        // The knock-back waits one frame before it moves anything, so the first displacement can
        // be seen only after the second step.
        Step(2);
        const bool moved = fighter->tf()->position() != Vec3(3, 0, 5);
        EXPECT_EQ(moved, c.shaken);
        Run(0.5f);
        EXPECT_EQ(fighter->tf()->position(), Vec3(3, 0, 5)) << "the knock-back comes back";
        DestroyImmediate(fighter->go());
    }
}

TEST_F(CharacterTest, DeathIsNotLatchedAndHandlersSeeTheUnclampedHealth) {
    Character* fighter = Ready<Bot>(false);
    std::vector<int> seen;
    keep_.push_back(fighter->OnDeath +=
                    [&](Character* sender, const EventArgs&) { seen.push_back(sender->Health()); });
    // OnDeath is raised before the clamp, so the handler reads -15, while Health() reads 0 once
    // the call has returned. Setting 0 again raises the event a second time: a listener must cope
    // with repeated deaths.
    fighter->SetHealth(-15);
    fighter->SetHealth(0);
    EXPECT_EQ(seen, (std::vector<int>{-15, 0}));
    EXPECT_EQ(fighter->Health(), 0);
    EXPECT_TRUE(AnimatorOf(fighter)->GetBool("death"));
    EXPECT_FLOAT_EQ(fighter->HealthBar->fillAmount, 0.0f);
    // Clamped to 100, yet the popup shows the requested change, 250 - 0.
    fighter->SetHealth(250);
    EXPECT_EQ(fighter->Health(), 100);
    EXPECT_EQ(Popup(fighter)->text, "+250");
}

TEST_F(CharacterTest, ProtectionIsClampedAndShownOnTheShield) {
    Character* fighter = Ready<Bot>(false);
    fighter->ShowShield(true);
    // Protection is kept within 0 to 50, and the number on the shield is the clamped one. Reaching
    // 0 also switches the shield off and leaves a burst behind.
    fighter->SetProtectionAmount(80);
    EXPECT_EQ(fighter->ProtectionAmount(), 50);
    EXPECT_EQ(Child(fighter->shield, 0)->GetComponent<TextMesh>()->text, "50");
    EXPECT_TRUE(fighter->isShieldOn());
    EXPECT_TRUE(Child(fighter->shield, 3)->activeSelf());
    fighter->SetProtectionAmount(-4);
    EXPECT_EQ(fighter->ProtectionAmount(), 0);
    EXPECT_FALSE(fighter->isShieldOn());
    EXPECT_FALSE(Child(fighter->shield, 3)->activeSelf());
    // The burst is a copy of the hit effect at its place, gone a second later.
    SceneObject* burst = SceneObject::Find("Hit(Clone)");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform()->position(), Child(fighter->shield, 1)->transform()->position());
    EXPECT_TRUE(burst->GetComponent<ParticleSystem>()->isPlaying());
    // 0.95 s rounds to 61 frames (0.953 s) and the next 0.1 s to 6 more (1.047 s in all), so the
    // two checks stand on either side of the one-second lifetime.
    Run(0.95f);
    EXPECT_NE(SceneObject::Find("Hit(Clone)"), nullptr);
    Run(0.1f);
    EXPECT_EQ(SceneObject::Find("Hit(Clone)"), nullptr);
}

TEST_F(CharacterTest, ASecondBounceWhileOneRunsIsIgnored) {
    Character* fighter = Ready<Bot>(false);
    SceneObject* body = fighter->tf()->GetChild(0)->sceneObject();
    body->transform()->SetLocalScale(Vec3::one * 3);
    fighter->Bounce(body, 1.5f);
    EXPECT_EQ(body->transform()->localScale(), Vec3::one) << "starts from unit scale";
    Step(2);
    fighter->Bounce(body, 4);
    float largest = 0;
    // With the two steps above, 14 frames make 16, or 0.25 s, by which time the first bounce has
    // to be over. The scale is sampled before each step so that the peak is caught.
    for (int i = 0; i < 14; ++i) {
        largest = std::max(largest, body->transform()->localScale().x);
        Step();
    }
    // A peak above 1.5 would mean that the second call, asking for 4, had taken over; one below
    // 1.2 would mean that the first had stopped.
    EXPECT_LE(largest, 1.5f);
    EXPECT_GT(largest, 1.2f);
    EXPECT_EQ(body->transform()->localScale(), Vec3::one);
    fighter->Bounce(body, 2);
    Step(3);
    EXPECT_GT(body->transform()->localScale().x, 1.0f) << "a new bounce once the first is over";
}

TEST_F(CharacterTest, KnockBackMovesAgainstTheFacingAndBack) {
    Character* fighter = Ready<Bot>(false, {0, 0, 10});
    fighter->tf()->SetEulerAngles({0, 180, 0}); // facing -z
    fighter->Shake();
    EXPECT_EQ(fighter->tf()->position(), Vec3(0, 0, 10)) << "waits one frame";
    float farthest = 10;
    // Turned by 180 degrees the fighter faces -z, so backwards is towards larger z. The push peaks
    // at about 0.2 and is undone within these 16 frames (0.25 s), ending exactly where it began.
    for (int i = 0; i < 16; ++i) {
        Step();
        farthest = std::max(farthest, fighter->tf()->position().z);
    }
    EXPECT_GT(farthest, 10.15f);
    EXPECT_LE(farthest, 10.2f + 1e-4f);
    EXPECT_EQ(fighter->tf()->position(), Vec3(0, 0, 10));
}

// What a hit sounds like, and what the whole game is told of it (OnHitTaken).
TEST_F(CharacterTest, AHitIsHeardAndAnnouncedAsItWasTaken) {
    struct Case {
        const char* name;
        bool player;
        int protection, health, count;
        std::vector<Cue> heard;
        int announced; // hits announced: 0 or 1
        int toHealth;
        bool knockedOut;
    };
    // The damage is 12 in every case but the last. toHealth is what passes the shield, not what
    // health could still lose: at 10 health it is still 12. knockedOut marks the hit that brings
    // health down to 0, so a player already down gets neither the flag nor the KnockOut cue. A
    // bot's hits play no DamageTaken cue.
    const Case cases[] = {
        {"player unshielded", true, 0, 100, 3, {Cue::DamageTaken}, 1, 12, false},
        {"player shield holds", true, 20, 100, 3, {Cue::ShieldBlock}, 1, 0, false},
        {"player shield breaks", true, 5, 100, 3, {Cue::ShieldBlock, Cue::DamageTaken}, 1, 7, false},
        {"player knocked out", true, 0, 10, 3, {Cue::KnockOut, Cue::DamageTaken}, 1, 12, true},
        {"player already down", true, 0, 0, 3, {Cue::DamageTaken}, 1, 12, false},
        {"bot unshielded", false, 0, 100, 3, {}, 1, 12, false},
        {"bot knocked out", false, 0, 12, 3, {Cue::KnockOut}, 1, 12, true},
        {"count 0", true, 0, 100, 0, {}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast gives both branches a common type; Player* and Bot* have none by themselves.
        Character* fighter = c.player ? static_cast<Character*>(Ready<Player>(true)) : Ready<Bot>(false);
        fighter->SetHealth(c.health);
        if (c.protection > 0) {
            fighter->ShowShield(true);
            fighter->SetProtectionAmount(c.protection);
        }
        std::vector<HitTaken> hits;
        // OnHitTaken belongs to the class, not to one fighter, so the sender is checked as well.
        Connection listen = Character::OnHitTaken += [&](Character* who, const HitTaken& hit) {
            EXPECT_EQ(who, fighter);
            hits.push_back(hit);
        };
        // Created after the health and shield are set up, so that only the cues of the hit itself
        // are compared, in the order they were played.
        test::RecordedCues heard;
        fighter->TakeDamage(GemMatchEventArgs(GemType::Kick, c.count), 4);
        EXPECT_EQ(heard.plays, c.heard);
        // Has to stop the test on a mismatch, since hits[0] is read below.
        ASSERT_EQ(hits.size(), size_t(c.announced));
        if (c.announced) {
            EXPECT_EQ(hits[0].gemType, GemType::Kick);
            EXPECT_EQ(hits[0].damage, 12);
            EXPECT_EQ(hits[0].toHealth, c.toHealth);
            EXPECT_EQ(hits[0].knockedOut, c.knockedOut);
        }
        DestroyImmediate(fighter->go());
    }
}

// The knocked-out fighter's health bar goes down with it and is gone once it lies.
TEST_F(CharacterTest, AKnockOutTakesTheHealthBarAway) {
    Character* fighter = Ready<Bot>(false);
    Transform* bar = fighter->HealthBar->GetComponentInParent<Canvas>()->transform();
    const Vec3 size = bar->localScale();
    fighter->SetHealth(0);
    // 29 frames, about 0.45 s: the bar is still shown but already smaller. The second run brings
    // the total to about 0.95 s, when it is hidden.
    Run(0.45f);
    EXPECT_TRUE(bar->sceneObject()->activeSelf());
    EXPECT_LT(bar->localScale().x, size.x) << "shrinking as it goes";
    Run(0.5f);
    EXPECT_FALSE(bar->sceneObject()->activeSelf());
    EXPECT_EQ(bar->localScale(), size) << "put back as it was, hidden";
}

} // namespace
} // namespace nb
