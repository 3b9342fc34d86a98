/*
 * Plays the game end to end and checks one exchange of blows, the order of turns, the walk to the
 * next bot, a won level, a lost fight, the autoplay and what remains after shutdown. The
 * hand-played tests go from StartPlay to WaitForEquation to a dragged block, then step game time
 * until the effect shows. Where chance would decide the outcome, they set curGem or a fighter's
 * health once the equation stands and before the drag. A Ref turns empty when its object is
 * destroyed, which is how the tests notice a dead bot's removal or a reloaded scene.
 */
#include "content/icon_art.h"
#include "e2e/game_fixture.h"
#include "platform/render/window_icon.h"
#include "platform/version.h"
#include "ui/leader_board.h"

#include <cmath>
#include <vector>

namespace nb {
namespace {

using test::GameTest;
using Turn = TurnManager::Turn;

// The turns from now on.
std::shared_ptr<std::vector<Turn>> RecordTurns(std::vector<Connection>& keep) {
    // The handler and the caller share the list, so it outlives this call. The connection goes
    // into `keep`, which the caller holds for as long as turns are to be recorded.
    auto turns = std::make_shared<std::vector<Turn>>();
    keep.push_back(TurnManager::Instance()->OnTurnChanged +=
                   [turns](TurnManager*, Turn t) { turns->push_back(t); });
    return turns;
}

TEST_F(GameTest, AnExchangeOfBlowsFiresThePowerReachedAtTheSettle) {
    // One frame performs the first runs. Before it there are no listed bots and no target to
    // check.
    Step(1);
    ASSERT_EQ(GameController::State, GameState::Starting);
    // First runs in order: the controller placed the bots, the turns listed them, and then the
    // player took the nearest as its target.
    ASSERT_EQ(TurnManager::Instance()->bots().size(), 6u);
    ASSERT_NE(target(), nullptr);
    EXPECT_FLOAT_EQ(target()->transform()->position().z, 30);
    Step();
    CanvasController* screens = A::CC();
    EXPECT_TRUE(screens->menu->activeInHierarchy());
    EXPECT_FALSE(screens->hud->activeInHierarchy());
    TapButton("Play");
    ASSERT_EQ(GameController::State, GameState::Playing);
    EXPECT_TRUE(screens->hud->activeInHierarchy());
    // The HUD lists the fighters' names that the first run handed out.
    ASSERT_TRUE(screens->hudLeaderBoard);
    // Counts the rows that are visible and have a name. Comparing with the full number of rows
    // makes a single blank one fail.
    int named = 0;
    for (const LeaderBoardUIData& place : screens->hudLeaderBoard->places)
        if (place.nameTxt && place.nameTxt->sceneObject()->activeInHierarchy() && !place.nameTxt->text.empty())
            ++named;
    EXPECT_EQ(named, int(screens->hudLeaderBoard->places.size()));

    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr) << "the player never reached the first bot";
    Bot* bot = target();
    ASSERT_NE(bot, nullptr);
    // The player stops 1.7 short of its target: with the bot at z 30, that is about 28.3.
    EXPECT_NEAR(player()->transform()->position().z, bot->transform()->position().z - 1.7f, 0.5f);
    compiler()->curGem = GemType::Punch; // the draw, fixed

    std::vector<GemMatchEventArgs> fired;
    // -1 means that the blow has not been seen yet, since a real health is 0 or more here.
    int healthAtBlow = -1;
    std::vector<Connection> keep;
    keep.push_back(FindObjectOfType<Board>()->OnblockDestroyed +=
                   [&](Board*, const GemMatchEventArgs& e) { fired.push_back(e); });
    keep.push_back(TurnManager::Instance()->OnTurnChanged += [&](TurnManager*, Turn t) {
        // Taken at the first change to EnemyTurn, when the player's blow has landed and before
        // later turns can alter the bot's health.
        if (t == Turn::EnemyTurn && healthAtBlow < 0) healthAtBlow = bot->Health();
    });
    ASSERT_TRUE(DragDigit(*answer, answer->answer));
    ASSERT_TRUE(StepUntil([&] { return !fired.empty(); }, 3));
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].GemType, GemType::Punch);
    // The fired count is the power with its fraction cut off, so 12.7 fires as 12.
    EXPECT_EQ(fired[0].Count, int(compiler()->curPower)) << "the power at the settle";
    EXPECT_GE(fired[0].Count, 2);
    // The power starts at 15 and has been draining since, so its whole part is 14 at most.
    EXPECT_LE(fired[0].Count, 14);

    ASSERT_TRUE(StepUntil([&] { return healthAtBlow >= 0; }, 3)) << "the blow never landed";
    // The expected damage comes from the game's own formulas, so the test follows a change of
    // balance. What it checks is that the fired count is what reaches the bot.
    const int damage = Character::Damage(GemMatchEventArgs(GemType::Punch, Player::FiredCount(fired[0].Count)),
                                         GemAction::Of(GemType::Punch).multiplier);
    // The bot starts with 100 and its health stops at 0: a damage of 30 leaves 70, and one of 120
    // leaves 0.
    EXPECT_EQ(healthAtBlow, std::max(0, 100 - damage));
}

TEST_F(GameTest, TurnsGoBusyEnemyPlayerAndEachBotActionBringsAFreshChallenge) {
    StartPlay();
    std::vector<Connection> keep;
    auto turns = RecordTurns(keep);
    for (int exchange = 0; exchange < 2; ++exchange) {
        Answer* answer = WaitForEquation();
        ASSERT_NE(answer, nullptr) << "exchange " << exchange;
        // A fresh challenge: the power starts again from 15 (less the frames since).
        EXPECT_GT(compiler()->curPower, 13.0f) << "exchange " << exchange;
        // The gem is set once the challenge stands, so that its draw can't replace the choice. The
        // first exchange protects and the second kicks, and both must give the same order of
        // turns.
        compiler()->curGem = GemType::Protect; // keeps the bot alive and the player standing
        if (exchange == 1) compiler()->curGem = GemType::Kick;
        ASSERT_TRUE(DragDigit(*answer, answer->answer));
    }
    // Waiting for a third challenge also plays the second exchange to its end, which completes the
    // two rounds of three turns compared below.
    ASSERT_TRUE(WaitForEquation()) << "no third challenge";
    ASSERT_GE(turns->size(), 6u);
    // The arrival's playerTurn came before the recording began.
    const std::vector<Turn> expected = {Turn::Busy, Turn::EnemyTurn, Turn::playerTurn,
                                        Turn::Busy, Turn::EnemyTurn, Turn::playerTurn};
    // Only the first six turns are compared, as more may have been recorded by now.
    EXPECT_EQ(std::vector<Turn>(turns->begin(), turns->begin() + 6), expected);
}

TEST_F(GameTest, AKilledBotIsReplacedByTheNextOneAndThePlayerWalksOn) {
    StartPlay();
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);
    // Held as a Ref because the bot is destroyed while the test still asks about it.
    Ref<Bot> first = target();
    ASSERT_TRUE(first);
    const float firstZ = first->transform()->position().z;
    // A known health below full makes the reward visible: 50 becomes 80. The bot's single point
    // lets one punch finish it.
    player()->SetHealth(50);
    first->SetHealth(1);
    compiler()->curGem = GemType::Punch;
    ASSERT_TRUE(DragDigit(*answer, answer->answer));

    ASSERT_TRUE(StepUntil([&] { return first && first->Health() <= 0; }, 3));
    Step();
    Bot* next = target();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first.get());
    EXPECT_NEAR(next->transform()->position().z, firstZ + 10, 0.01f) << "the next bot in z order";
    EXPECT_EQ(player()->Health(), 80) << "+30 for the new target";
    // The dead bot leaves the list at once, 6 down to 5, although its object stays in the scene
    // for about 2 s more.
    EXPECT_EQ(TurnManager::Instance()->bots().size(), 5u);

    // The limit of 2.5 s leaves half a second of slack.
    ASSERT_TRUE(StepUntil([&] { return !first; }, 2.5f)) << "the dead bot is destroyed 2 s later";
    ASSERT_NE(WaitForEquation(), nullptr) << "no challenge at the next bot";
    EXPECT_NEAR(player()->transform()->position().z, firstZ + 10 - 1.7f, 0.5f);
}

TEST_F(GameTest, ALevelCompletedStoresTheNextLevelShowsItsScreenAndReloads) {
    StartPlay();
    const int level = GameController::Level;
    for (int bot = 0; bot < 6; ++bot) {
        Answer* answer = WaitForEquation(30);
        ASSERT_NE(answer, nullptr) << "bot " << bot;
        Ref<Bot> current = target();
        ASSERT_TRUE(current);
        // With one point left, each of the six bots falls to a single punch, so six answers win
        // the level.
        current->SetHealth(1);
        compiler()->curGem = GemType::Punch;
        ASSERT_TRUE(DragDigit(*answer, answer->answer)) << "bot " << bot;
        // The empty Ref is tested first, because the bot may be destroyed during the wait and its
        // health could then not be read.
        ASSERT_TRUE(StepUntil([&] { return !current || current->Health() <= 0; }, 5)) << "bot " << bot;
    }
    ASSERT_TRUE(StepUntil([] { return GameController::State == GameState::LevelCompleted; }, 1));
    EXPECT_EQ(ExtensionData::Get<int>(Data::Level), level + 1);
    EXPECT_TRUE(ExtensionData::Get<bool>(Data::IsWin));
    EXPECT_EQ(GameController::Level, level) << "the shown level waits for the reload";

    CanvasController* screens = A::CC();
    ASSERT_TRUE(StepUntil([&] { return screens->levelCompleted->sceneObject()->activeInHierarchy(); }, 2));
    // Empties when Main is loaded again, which tells a real reload from a mere change of state.
    Ref<GameController> before = A::GC();
    // The screen waits for NEXT, which shows once the level's figures have counted up.
    ASSERT_TRUE(StepUntil([&] { return screens->levelCompleted->next->activeInHierarchy(); }, 3));
    // Two more seconds, to show that the level does not move on without the tap.
    Step(120);
    EXPECT_TRUE(before) << "no reload before NEXT";
    TapButton("Next");
    ASSERT_TRUE(StepUntil([&] { return !before && GameController::State == GameState::Starting; }, 1))
        << "NEXT reloads Main";
    Step();
    EXPECT_EQ(GameController::Level, level + 1);
    EXPECT_EQ(TurnManager::Instance()->bots().size(), 6u);
    int named = 0;
    // Only live entries count, so a Ref left empty by the old scene can't fill up the total. One
    // player and six bots make 7.
    for (const Ref<Character>& fighter : A::Characters())
        named += fighter ? 1 : 0;
    EXPECT_EQ(named, 7) << "the new level's player and bots get their leaderboard rows";
}

TEST_F(GameTest, ALostFightShowsTheGameOverScreen) {
    Prefs::SetFloat("Best", 1e6f); // the blows score: a best out of reach keeps the game-over screen
    StartPlay();
    // One exchange need not end the fight, so up to twelve are played until the state changes.
    for (int exchange = 0; exchange < 12 && GameController::State == GameState::Playing; ++exchange) {
        Answer* answer = WaitForEquation();
        // No equation comes once the game has ended during the wait. The state check after the
        // loop then decides.
        if (!answer) break;
        // Restored before each answer: the player is left one point and no protection, so that a
        // blow will end the game, while the target is refilled so that it does not wear down over
        // the exchanges.
        player()->SetHealth(1);
        player()->SetProtectionAmount(0);
        target()->SetHealth(100);
        compiler()->curGem = GemType::Punch;
        ASSERT_TRUE(DragDigit(*answer, answer->answer));
        // The result is ignored on purpose: running out of time here just means another exchange.
        StepUntil([] { return GameController::State != GameState::Playing; }, 4);
    }
    ASSERT_EQ(GameController::State, GameState::GameOver);
    EXPECT_FALSE(ExtensionData::Get<bool>(Data::IsWin));
    EXPECT_EQ(ExtensionData::Get<float>(Data::Score), 0);
    CanvasController* screens = A::CC();
    ASSERT_TRUE(StepUntil([&] { return screens->gameOverComplete->sceneObject()->activeInHierarchy(); }, 2));
    EXPECT_FALSE(screens->hud->activeInHierarchy());

    Ref<GameController> before = A::GC();
    TapButton("Replay");
    Step();
    EXPECT_FALSE(before) << "Replay reloads Main";
    EXPECT_EQ(GameController::State, GameState::Starting);
}

TEST_F(GameTest, TheGameNamesItsVersionAndShowsItsIconInTheWindow) {
    // Cleared first, so the icon found after the step must have been set by the running game. It
    // is cleared again at the end because it is kept outside the engine.
    WindowIcon::Set(nullptr);
    Step();
    EXPECT_EQ(A::GC()->version, Version());
    EXPECT_EQ(WindowIcon::Get(), GameIcon());
    WindowIcon::Set(nullptr);
}

TEST_F(GameTest, AutoplayCompletesALevel) {
    Autoplay autoplay(*engine_, {.levels = 1, .out = nullptr});
    // The result is not needed, since the assertion on finished() reports a timeout.
    StepUntil([&] { return autoplay.finished(); }, 300);
    ASSERT_TRUE(autoplay.finished());
    ASSERT_EQ(autoplay.results().size(), 1u);
    const LevelResult& result = autoplay.results()[0];
    EXPECT_TRUE(result.completed) << result.Line();
    EXPECT_GE(result.exchanges, 6) << "one blow per bot at least";
    EXPECT_EQ(result.level, 1);
    EXPECT_EQ(ExtensionData::Get<int>(Data::Level), 2);
    EXPECT_EQ(autoplay.exitStatus(), 0);
    // When its levels are done, the autoplay asks the engine to quit, and the test sees only the
    // request.
    EXPECT_TRUE(engine_->quitRequested());
}

// After a game over the autoplay taps Replay and plays on.
TEST_F(GameTest, AutoplayPlaysOnAfterAGameOver) {
    Autoplay autoplay(*engine_, {.levels = 2, .out = nullptr});
    ASSERT_TRUE(StepUntil([] { return GameController::State == GameState::Playing; }, 5));
    // Forces the loss directly, without waiting for a fight to go wrong.
    A::GameOver(false);
    StepUntil([&] { return autoplay.finished(); }, 300);
    // A lost level uses up one of the two asked for, so the second result is the replay.
    ASSERT_EQ(autoplay.results().size(), 2u);
    EXPECT_FALSE(autoplay.results()[0].completed);
    // Lost and stuck are separate outcomes: stuck is kept for a level that ran out of time.
    EXPECT_FALSE(autoplay.results()[0].stuck);
    EXPECT_TRUE(autoplay.results()[1].completed) << autoplay.results()[1].Line();
}

// With replayStuck a level that runs out of time is reported and played again from a reload.
TEST_F(GameTest, AutoplayCanReplayAStuckLevel) {
    // Four seconds are too few to beat six bots, so both tries run out, and both fit in the 20 s
    // allowed below.
    Autoplay autoplay(*engine_, {.levels = 2, .maxSecondsPerLevel = 4, .replayStuck = true, .out = nullptr});
    Ref<GameController> first = A::GC();
    StepUntil([&] { return autoplay.finished(); }, 20);
    ASSERT_EQ(autoplay.results().size(), 2u);
    EXPECT_TRUE(autoplay.results()[0].stuck);
    EXPECT_TRUE(autoplay.results()[1].stuck);
    EXPECT_FALSE(first) << "the stuck level was reloaded";
    // A stuck level gives exit status 1, where the completed run above gives 0.
    EXPECT_EQ(autoplay.exitStatus(), 1);
}

// The engine's end takes every scene object and template the game made with it.
TEST_F(GameTest, ShuttingDownLeavesNoObjectBehind) {
    StartPlay();
    Step(240); // the bots, their name tags and the first challenge stand
    ASSERT_NE(target(), nullptr);
    // Ended here rather than in TearDown, so that the count can be compared. TearDown's own reset
    // then finds an empty pointer.
    engine_.reset();
    // The starting count was taken in SetUp just before the engine was made, so everything counted
    // above it would be the game's.
    EXPECT_EQ(Object::LiveCount(), objectsBeforeEngine_);
}

// A store holding a level no game can reach plays level 1 and stores level 2, as a fresh one.
class StoredLevelTest : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoredLevelTest, AutoplayPlaysLevelOneAndStoresTwo) {
    ExtensionData::Set(Data::Level, GetParam()); // before the scene's first run reads it
    Autoplay autoplay(*engine_, {.levels = 1, .out = nullptr});
    StepUntil([&] { return autoplay.finished(); }, 300);
    ASSERT_EQ(autoplay.results().size(), 1u);
    const LevelResult& result = autoplay.results()[0];
    EXPECT_TRUE(result.completed) << result.Line();
    // Searching backwards from position 0 can match only at the start, so this tests the line's
    // prefix.
    EXPECT_EQ(result.Line().rfind("level 1: completed", 0), 0u) << result.Line();
    EXPECT_EQ(ExtensionData::Get<int>(Data::Level), 2);
    // Reads the raw key as well. Its default of 0 would expose a level that was never written.
    EXPECT_EQ(Prefs::GetInt("Level", 0), 2);
}

// The largest 32-bit int, to which 1 can't be added without overflow, and two values below the
// first level.
INSTANTIATE_TEST_SUITE_P(GameTest, StoredLevelTest, ::testing::Values(2147483647, -5, 0));

} // namespace
} // namespace nb
