// One exchange of blows through the real challenge, turns, locomotion and fighters.
#include "challenge/math_compiler.h"
#include "combat/af_gem.h"
#include "combat/fighter_fixture.h"
#include "core/a.h"
#include "core/board.h"
#include "core/turn_manager.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::FighterTest;
using Turn = TurnManager::Turn;

// Owns the equation objects that the compiler is given as its levels, and destroys them before the
// base fixture tears down.
class ExchangeTest : public FighterTest {
  protected:
    void TearDown() override {
        for (SceneObject* equation : equations)
            DestroyImmediate(equation);
        FighterTest::TearDown();
    }
    std::vector<SceneObject*> equations;
};

TEST_F(ExchangeTest, AnswerPlayerBlowBotBlowAndTheNextChallenge) {
    AddController();
    SceneObject::Create("TurnManager")->AddComponent<TurnManager>();
    SceneObject::Create("Board")->AddComponent<Board>();
    auto* compiler = SceneObject::Create("MathCompiler")->AddComponent<MathCompiler>();
    for (int i = 0; i < 16; ++i) {
        equations.push_back(SceneObject::CreateDetached("Equation" + std::to_string(i)));
        compiler->allLevels.push_back(equations.back());
    }
    Bot* bot = Fighter<Bot>(false, {0, 0, 5});
    bot->tf()->SetEulerAngles({0, 180, 0});
    Player* player = Fighter<Player>(true);
    Step();
    GemObj punch;
    punch.type = GemType::Punch;
    // One gem type and a narrow range leave nothing to chance. The badge is drawn again only after
    // all three are set, so it follows them; the blow below counts 2, so max itself is not drawn.
    bot->af->allGems = {punch};
    bot->af->min = 2;
    bot->af->max = 3;
    bot->af->ChangeType();

    std::vector<Turn> turns;
    keep_.push_back(TurnManager::Instance()->OnTurnChanged +=
                    [&](TurnManager*, Turn t) { turns.push_back(t); });
    A::GC()->Play();
    Run(1.5f);
    ASSERT_EQ(bot->target.get(), player) << "arrived";
    ASSERT_TRUE(compiler->isStop) << "the arrival started a challenge";
    // Fixes the offered gem, so that the charge shown and the blow that follows are a punch.
    compiler->curGem = GemType::Punch;
    Run(0.5f);
    EXPECT_TRUE(player->Beelii()->activeSelf()) << "the charge is shown";
    // Read just before the answer, because the damage expected below is worked out from this
    // value.
    const int power = int(compiler->curPower);
    EXPECT_GE(power, 12);
    EXPECT_LE(power, 14);

    compiler->MakeFight(); // the right block has settled
    EXPECT_FALSE(compiler->isStop);
    Run(5);
    const float times = GemAction::Of(GemType::Punch).multiplier;
    // A punch multiplies by 4. At power 14 the player fires a count of 18, which takes 72 and
    // leaves the bot 28; the bot's count of 2 takes 8 and leaves the player 92.
    EXPECT_EQ(bot->Health(), 100 - int(float(Player::FiredCount(power)) * times));
    EXPECT_EQ(player->Health(), 100 - int(2 * times));
    // The answer makes the turn Busy, the player's blow passes it to the enemy, and the bot's blow
    // hands it back.
    EXPECT_EQ(turns, (std::vector<Turn>{Turn::Busy, Turn::EnemyTurn, Turn::playerTurn}));
    EXPECT_TRUE(compiler->isStop) << "the bot started the next challenge";
    EXPECT_TRUE(bot->af->go()->activeSelf()) << "with a new badge";
}

} // namespace
} // namespace nb
