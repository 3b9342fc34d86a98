/*
 * Plays out duels between two bots by changing turns on the TurnManager and stepping time, and
 * checks what the bot does and when. On EnemyTurn it waits 1 s, sends out one copy of its badge
 * per point of power, then hands the turn back and acts; once the action is over it schedules
 * StartFighting and ShowAf. Times are measured from turnStart, and with a power of n above 0 the
 * action is due at 1 + (n + 1) x 0.5 / n seconds, the sum behind the waits below. GameController
 * and AfGem also hold static state that outlives a duel.
 */
#include "combat/bot.h"

#include "combat/af_gem.h"
#include "combat/fighter_fixture.h"
#include "core/game_controller.h"
#include "core/turn_manager.h"
#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <set>

namespace nb {
namespace {

using test::FighterTest;
using Turn = TurnManager::Turn;

class BotTest : public FighterTest {
  protected:
    // A bot at z = 3 facing the victim at the origin, with a badge of one kind and power, listening
    // to turns; the turn is Busy.
    void Duel(GemType kind, int count) {
        AddController();
        victim = Fighter<Bot>(false, Vec3::zero);
        bot = Fighter<Bot>(false, {0, 0, 3});
        bot->tf()->SetEulerAngles({0, 180, 0});
        Step();
        GameController::State = GameState::Playing;
        GemObj gem;
        gem.type = kind;
        bot->af->allGems = {gem};
        // max is exclusive, so count to count + 1 leaves one possible power, and a list of one gem
        // leaves one kind: ChangeType draws at random but has a single outcome.
        bot->af->min = count;
        bot->af->max = count + 1;
        bot->af->ChangeType();
        bot->target = victim;
        bot->SubscribeTurn();
        // Busy starts nothing in the bot, so the duel rests until EnemyTurn.
        TurnManager::Instance()->SetTurn(Turn::Busy);
        keep_.push_back(TurnManager::Instance()->OnTurnChanged += [this](TurnManager*, Turn t) {
            // Only the first hand-back is kept. A case that reads the time in a further duel must
            // set playerTurnAt to -1 again, or the old time would stay.
            if (t == Turn::playerTurn && playerTurnAt < 0) playerTurnAt = Time::time() - turnStart;
        });
        finished = Count(bot->OnAttackFinished);
    }
    void EnemyTurn() {
        // Taken before the turn changes, since a listener called from SetTurn measures against it.
        turnStart = Time::time();
        TurnManager::Instance()->SetTurn(Turn::EnemyTurn);
    }
    // The badges in flight: each AfGem found in the scene except the two bots' own.
    std::vector<AfGem*> Copies() const {
        std::vector<AfGem*> copies;
        for (AfGem* gem : FindObjectsOfType<AfGem>())
            if (gem != bot->af.get() && gem != victim->af.get()) copies.push_back(gem);
        return copies;
    }

    // A Ref turns false once its object is destroyed, which the last case relies on.
    Ref<Bot> bot;
    Ref<Bot> victim;
    float turnStart = 0, playerTurnAt = -1;
    std::shared_ptr<int> finished;
};

TEST_F(BotTest, TheBadgeShowsItsDrawnKindAndPower) {
    AddController();
    Bot* one = Ready<Bot>(false);
    AfGem* badge = one->af.get();
    EXPECT_GE(badge->Count, badge->min);
    EXPECT_LT(badge->Count, badge->max);
    EXPECT_EQ(Child(badge->go(), 3)->GetComponent<TextMesh>()->text, std::to_string(badge->Count));
    EXPECT_EQ(badge->spriteRenderer->sprite, badge->gemObj.Sprite);
    EXPECT_EQ(badge->objRendered->material()->color(), badge->gemObj.color);
    EXPECT_TRUE(badge->bodol()->activeSelf());
    std::set<GemType> drawn;
    for (int i = 0; i < 200; ++i) {
        badge->ChangeType();
        drawn.insert(badge->gemObj.type);
    }
    // The sizes can match only while no kind is listed twice in allGems.
    EXPECT_EQ(drawn.size(), badge->allGems.size()) << "every kind comes up";
}

// Fly-ins start waitTime = 0.5 / copies apart and the bot acts one waitTime after the last.
TEST_F(BotTest, CopiesFlyInOneByOneThenTheBotActs) {
    struct Case {
        int count;
        float firstFlyIn, spacing, acts;
    };
    // For four copies the spacing is 0.5 / 4 = 0.125 s and the action comes at 1 + 5 x 0.125 =
    // 1.625 s, two spacings after the last fly-in begins at 1.375 s. For one copy it is 1 + 2 x
    // 0.5 = 2 s.
    for (const Case c : {Case{4, 1, 0.125f, 1.625f}, Case{1, 1, 0.5f, 2}}) {
        SCOPED_TRACE(c.count);
        Duel(GemType::Punch, c.count);
        EnemyTurn();
        // Stops two frames short of the 1 s and then crosses it with Step(2), so copies that
        // appear too early or too late both fail.
        Run(1 - 2 * kDt);
        EXPECT_TRUE(Copies().empty()) << "thinks for 1 s";
        Step(2);
        // Held by Ref because the copies are destroyed on landing, and raw pointers would dangle
        // in the loop below.
        std::vector<Ref<AfGem>> copies;
        for (AfGem* copy : Copies())
            copies.push_back(copy);
        ASSERT_EQ(int(copies.size()), c.count);
        EXPECT_FALSE(bot->af->go()->activeSelf()) << "the badge hides";
        for (auto& copy : copies)
            EXPECT_FALSE(copy->bodol()->activeSelf());

        std::vector<float> flyIns(copies.size(), -1);
        for (int frame = 0; frame < 80; ++frame) {
            // A fly-in is seen by its shrinking: the first frame with a scale under 1 is noted as
            // the start, and -1 marks a copy that has not moved yet. The Ref is tested before the
            // transform is read, as the copy may be gone.
            for (size_t i = 0; i < copies.size(); ++i)
                if (flyIns[i] < 0 && copies[i] && copies[i]->tf()->localScale().x < 1)
                    flyIns[i] = Time::time() - turnStart;
            Step();
        }
        for (size_t i = 0; i < copies.size(); ++i) {
            EXPECT_NEAR(flyIns[i], c.firstFlyIn + i * c.spacing, 1.5f * kDt) << i;
            EXPECT_FALSE(copies[i]) << "landed and gone";
        }
        EXPECT_NEAR(playerTurnAt, c.acts, 1.5f * kDt);
        EXPECT_EQ(bot->Beelii()->transform()->localScale().x > 1, true) << "each landing charged the glove";
        // Copies leaves out only the current bots' badges, so a bot left over from this round
        // would have its badge counted as a copy in the next.
        for (SceneObject* root : engine_->activeScene().GetRootObjects())
            DestroyImmediate(root);
        playerTurnAt = -1;
    }
}

TEST_F(BotTest, TheTurnGoesBackAsTheWalkInStartsBeforeTheBlowLands) {
    Duel(GemType::Kick, 3);
    EnemyTurn();
    // The action is due at 1 + 4 x 0.5 / 3 = 1.667 s, so at 1.75 s the turn is back while the
    // kick, which lands about 0.6 s into the action, has done nothing yet. The next 0.7 s go past
    // 2.267 s.
    Run(1.75f);
    EXPECT_NEAR(playerTurnAt, 1 + 4 * 0.5f / 3, 2 * kDt);
    EXPECT_EQ(victim->Health(), 100);
    Run(0.7f);
    EXPECT_EQ(victim->Health(), 100 - 15) << "count x 5, no further factor";
}

TEST_F(BotTest, AfterAHealTheNextChallengeStartsHalfASecondLater) {
    Duel(GemType::Heal, 1);
    bot->SetHealth(40);
    EnemyTurn();
    // With a power of 1 the heal falls at 2 s and gives 1 x 3 points.
    Run(2 + kDt);
    EXPECT_EQ(bot->Health(), 43);
    EXPECT_EQ(*finished, 1) << "healing is over at once";
    EXPECT_TRUE(bot->IsInvoking("StartFighting"));
    EXPECT_TRUE(bot->IsInvoking("ShowAf"));
    EXPECT_FALSE(bot->af->go()->activeSelf());
    // StartFighting is due 0.5 s after the action and ShowAf 1 s after it, so each of the two
    // waits uses up just one of them.
    Run(0.5f);
    EXPECT_FALSE(bot->IsInvoking("StartFighting"));
    EXPECT_TRUE(bot->IsInvoking("ShowAf"));
    Run(0.5f);
    EXPECT_FALSE(bot->IsInvoking("ShowAf"));
    EXPECT_TRUE(bot->af->go()->activeSelf());
}

TEST_F(BotTest, AProtectingBotFinishesWhenItsProtectionHasCountedUp) {
    Duel(GemType::Protect, 2);
    EnemyTurn();
    // A power of 2 acts at 1 + 3 x 0.25 = 1.75 s and the count-up takes another second, so it is
    // under way here and done at 2.75 s, within the next wait. The final amount is 2 x 3.
    Run(2 + kDt);
    EXPECT_TRUE(bot->isShieldOn());
    EXPECT_EQ(*finished, 0);
    Run(1);
    EXPECT_EQ(*finished, 1);
    EXPECT_EQ(bot->ProtectionAmount(), 6);
}

TEST_F(BotTest, ABadgeWithoutAnActionStillEndsTheTurn) {
    for (auto [kind, count] : {std::pair{GemType::Any, 3}, std::pair{GemType::Punch, 0}}) {
        SCOPED_TRACE(int(kind));
        Duel(kind, count);
        bool nextChallengeDue = false;
        keep_.push_back(bot->OnAttackFinished += [&](Character*, const EventArgs&) {
            // Sampled inside the signal, so StartFighting must be scheduled before
            // OnAttackFinished is raised. Asking after the run would be too late: for the power of
            // 3 the call is due at 1.667 + 0.5 = 2.167 s, before the 2.2 s are up.
            nextChallengeDue = bot->IsInvoking("StartFighting");
        });
        EnemyTurn();
        Run(2.2f);
        // Also fails if the turn never came back, as playerTurnAt is then still -1.
        EXPECT_GE(playerTurnAt, 1);
        EXPECT_EQ(*finished, 1);
        EXPECT_TRUE(nextChallengeDue);
        EXPECT_TRUE(bot->af->go()->activeSelf() || bot->IsInvoking("ShowAf"));
        EXPECT_EQ(victim->Health(), 100);
        for (SceneObject* root : engine_->activeScene().GetRootObjects())
            DestroyImmediate(root);
        playerTurnAt = -1;
    }
}

// The badge is drawn anew once the action is over: the kind and power it then shows come from
// what the badge holds at that moment, not from the action just played.
TEST_F(BotTest, TheBadgeIsDrawnAnewAfterTheAction) {
    Duel(GemType::Punch, 2);
    EnemyTurn();
    Run(1.75f); // the bot has begun its walk-in with the punch
    ASSERT_EQ(*finished, 0);
    GemObj kick;
    kick.type = GemType::Kick;
    bot->af->allGems = {kick};
    bot->af->min = 5;
    bot->af->max = 6;
    // The punch began at about 1.75 s and takes about 1.4 s, so it is over by 3.25 s and the
    // redraw has used the new list and range.
    Run(1.5f);
    ASSERT_EQ(*finished, 1);
    EXPECT_EQ(bot->af->gemObj.type, GemType::Kick);
    EXPECT_EQ(bot->af->Count, 5);
    EXPECT_EQ(Child(bot->af->go(), 3)->GetComponent<TextMesh>()->text, "5");
    EXPECT_EQ(victim->Health(), 100 - int(2 * GemAction::Of(GemType::Punch).multiplier))
        << "the punch drawn before";
}

// A bot knocked out after its action hides its badge, and the badge's scheduled return does
// not bring it back.
TEST_F(BotTest, AKnockedOutBotsBadgeGoesAndStaysAway) {
    Duel(GemType::Punch, 2);
    EnemyTurn();
    Run(3.25f);
    ASSERT_EQ(*finished, 1) << "the action is over and the badge's return is scheduled";
    bot->data.isLive = true; // as handed out
    bot->SetHealth(0);
    EXPECT_FALSE(bot->af->sceneObject()->activeSelf());
    // The action ended at about 3.15 s, so ShowAf was due near 4.15 s. Waiting until 4.75 s passes
    // that moment but stays under the 2 s after which a dead bot is destroyed, so af can still be
    // read.
    Run(1.5f);
    EXPECT_FALSE(bot->af->sceneObject()->activeSelf());
}

// A badge names its action (PUNCH) until a bot has played that kind once in the run; the
// copies that fly in carry no name.
TEST_F(BotTest, ABadgeNamesItsActionUntilABotHasPlayedThatKind) {
    // The record of played kinds is static, so it is emptied before and after; otherwise the order
    // of the tests would decide whether a name shows.
    AfGem::ForgetActed();
    Duel(GemType::Punch, 2);
    Step();
    TextMesh* name = Child(bot->af->go(), 4)->GetComponent<TextMesh>();
    EXPECT_EQ(name->text, "PUNCH");
    EnemyTurn();
    // Past the 1 s of thought but before the second copy sets off at 1.25 s, so there is still a
    // copy to look at. The action follows at 1.75 s.
    Run(1.2f);
    for (AfGem* copy : Copies())
        EXPECT_EQ(Child(copy->go(), 4)->GetComponent<TextMesh>()->text, "") << "a copy";
    Run(0.6f); // the bot acts
    EXPECT_TRUE(AfGem::Acted(GemType::Punch));
    Run(2);
    EXPECT_EQ(name->text, "") << "seen once: the icon alone";
    GemObj heal;
    heal.type = GemType::Heal;
    bot->af->allGems = {heal};
    bot->af->ChangeType();
    EXPECT_EQ(name->text, "HEAL") << "a kind not yet played is named";
    AfGem::ForgetActed();
}

// Its blows are its row's score; its first death is one knock-out: Kills, 50 x the level, and
// a row that is no longer live.
TEST_F(BotTest, ItsBlowsScoreOnItsRowAndItsFirstDeathIsOneKnockOut) {
    Duel(GemType::Kick, 3);
    EnemyTurn();
    Run(2.5f);
    EXPECT_EQ(bot->data.score, 15.0f);
    EXPECT_EQ(victim->Health(), 85);
    // Read after the kick has scored, so the difference below is the knock-out alone. The second
    // death would add another 50 x Level if it counted.
    const float score = GameController::Score;
    EXPECT_EQ(GameController::Kills, 0);
    victim->data.isLive = true; // as handed out
    victim->SetHealth(0);
    victim->SetHealth(-5); // death is not latched; the knock-out is
    EXPECT_EQ(GameController::Kills, 1);
    EXPECT_EQ(GameController::Score, score + 50 * float(GameController::Level));
    EXPECT_FALSE(victim->data.isLive) << "a fallen rival";
}

TEST_F(BotTest, InCalmModeABotHealsHalfAsMuch) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm);
        Duel(GemType::Heal, 3);
        GameController::IsCalm = calm; // after the first run, which reads the stored switch
        bot->SetHealth(40);
        EnemyTurn();
        Run(2 + kDt);
        // The full heal of 9 gives 49. The calm half is 4.5, which goes to the even 4 and gives
        // 44, where rounding halves up would give 45.
        EXPECT_EQ(bot->Health(), calm ? 44 : 49) << "3 x 3, or half of it rounded to even";
        for (SceneObject* root : engine_->activeScene().GetRootObjects())
            DestroyImmediate(root);
    }
    GameController::IsCalm = false;
}

TEST_F(BotTest, OnlyTheEnemyTurnOfALivingBotStartsTheRoutine) {
    Duel(GemType::Punch, 2);
    TurnManager::Instance()->SetTurn(Turn::playerTurn);
    TurnManager::Instance()->SetTurn(Turn::Busy);
    Run(3);
    EXPECT_TRUE(Copies().empty());
    EXPECT_TRUE(bot->af->go()->activeSelf());

    bot->SetHealth(0);
    EXPECT_EQ(TurnManager::Instance()->turn, Turn::playerTurn) << "a dead bot hands the turn back";
    TurnManager::Instance()->SetTurn(Turn::EnemyTurn);
    // 1.9 s is longer than the 1 s of thought, so copies would be out by now if a dead bot still
    // answered the turn.
    Run(1.9f);
    EXPECT_TRUE(Copies().empty());
    EXPECT_TRUE(bot) << "destroyed 2 s after its death";
    Run(0.2f);
    EXPECT_FALSE(bot);
}

} // namespace
} // namespace nb
