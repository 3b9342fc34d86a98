/*
 * Checks the record kept for a level: its clock, knock-outs, answers, bonuses and coins, together
 * with calm mode and the player's colour. A controller's first run starts the record afresh, its
 * frames move the clock on while the game is Playing, and completing the level turns time left and
 * accuracy into score and then coins. The results go to static game values, the store and the
 * links, so the tests compare all three. The limits matter as much as the sums, because scores,
 * levels and coins may be pushed past what their types or the store can hold.
 */
#include "core/progress.h"

#include "core/a.h"
#include "core/calm_mode.h"
#include "core/core_fixture.h"
#include "core/extension_data.h"
#include "core/type_cast.h"
#include "platform/log.h"
#include "platform/prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace nb {
namespace {

using Strings = std::vector<std::string>;

// The recording links with the clock's pushes too.
class ClockLinks : public test::RecordingLinks {
  public:
    std::vector<float> clock;
    void HudTime(float seconds) override { clock.push_back(seconds); }
};

class ProgressTest : public test::CoreTest {
  protected:
    // The base set-up goes first, so that the links installed here are the ones left in place.
    // Both pointers share one object: links_ serves the inherited helpers, and clockLinks_ reaches
    // the clock's values.
    void SetUp() override {
        CoreTest::SetUp();
        links_ = clockLinks_ = std::make_shared<ClockLinks>();
        GameController::SetLinks(links_);
        CalmMode::requested = false;
    }
    void TearDown() override {
        CalmMode::requested = false;
        CoreTest::TearDown();
    }
    // A controller past its first run, playing, with nothing recorded yet.
    GameController* Playing() {
        GameController* gc = AddController();
        Frame();
        gc->Play();
        links_->calls.clear();
        // Drops the 0 that the first run pushes.
        clockLinks_->clock.clear();
        return gc;
    }

    std::shared_ptr<ClockLinks> clockLinks_;
};

// The level's clock runs on the game controller's frames, only while Playing: a pause or the
// settings panel stops it, and the HUD hears it once a second.
TEST_F(ProgressTest, TheClockRunsOnlyWhilePlayingAndTheHudHearsItEachSecond) {
    AddController();
    Frame();
    ASSERT_EQ(GameController::State, GameState::Starting);
    EXPECT_EQ(clockLinks_->clock, std::vector<float>{0}) << "the first run shows 00:00";
    Frame(60);
    EXPECT_EQ(Progress::Record().seconds, 0) << "not before play";

    A::GC()->Play();
    // A frame is 1/60 s, so 150 of them make 2.5 s, enough for the pushes at 1 s and 2 s but not a
    // third.
    Frame(150);
    EXPECT_NEAR(Progress::Record().seconds, 2.5f, 1e-3f);
    ASSERT_EQ(clockLinks_->clock.size(), 3u) << "0, then once at 1 s and once at 2 s";
    // A push comes on the frame that reaches the whole second, so it may be late by up to a frame,
    // about 0.017 s.
    EXPECT_NEAR(clockLinks_->clock[1], 1, 0.02f);
    EXPECT_NEAR(clockLinks_->clock[2], 2, 0.02f);

    for (GameState stopped : {GameState::Pause, GameState::Settings, GameState::LevelCompleted}) {
        GameController::State = stopped;
        // Two seconds in each state, so a clock that still ran would miss 2.5 by far.
        Frame(120);
        EXPECT_NEAR(Progress::Record().seconds, 2.5f, 1e-3f) << int(stopped);
    }
    GameController::State = GameState::Playing;
    Frame(30);
    EXPECT_NEAR(Progress::Record().seconds, 3.0f, 1e-3f);

    AddController(); // a reload's first run starts the level afresh
    Frame();
    EXPECT_EQ(Progress::Record().seconds, 0);
}

TEST_F(ProgressTest, KnockOutsCountScoreFiftyTimesTheLevelAndFillTheLevelBar) {
    Prefs::SetInt("Level", 3);
    Playing();
    GameController::Score = 10;
    // The bar's total is the knock-outs so far plus the bots left: 1 of 1 + 5, then 2 of 2 + 4,
    // then 3 of 3 + 0. It shrinks to 3 in the last row because the bots left drop by four for one
    // knock-out.
    struct Case {
        int botsLeft;
        const char* bar;
    } cases[] = {{5, "HudLevelBar 3 0.166667 0 '1 / 6' 1"},
                 {4, "HudLevelBar 3 0.333333 0 '2 / 6' 1"},
                 {0, "HudLevelBar 3 1 0 '3 / 3' 1"}}; // the bar counts what still stands
    float score = 10;
    for (const Case& c : cases) {
        links_->calls.clear();
        Progress::KnockOut(c.botsLeft);
        score += 150;
        EXPECT_EQ(GameController::Score, score);
        const std::string kills = "HudKills " + std::to_string(GameController::Kills);
        EXPECT_EQ(links_->calls, (Strings{"HudScore " + ExtensionTypeCast::Str(score), kills, c.bar}));
    }
    EXPECT_EQ(GameController::Kills, 3);
    EXPECT_EQ(Progress::LevelFill(0, 0), 0) << "no bots: an empty bar";
}

TEST_F(ProgressTest, AWonLevelAddsItsTimeAndAccuracyBonusAndStoresItsCoins) {
    // Each whole second under 120 is worth 2, and no wrong drop is worth 100 times the level. At
    // 69.5 s there are 50.5 s left, which count as 50 and give 100. Past par the time bonus is 0,
    // not negative.
    struct Case {
        float seconds;
        int wrongDrops;
        int level;
        float bonus;
    } cases[] = {
        {0, 0, 1, 240 + 100},   // the whole par left, no wrong drop
        {69.5f, 0, 2, 100 + 200}, // 50 whole seconds under 120
        {119.9f, 1, 1, 0},      // under a second left, one wrong drop
        {300, 0, 4, 400},       // over par: accuracy only
    };
    GameController* gc = nullptr;
    for (const Case& c : cases) {
        if (gc) DestroyImmediate(gc->sceneObject());
        Prefs::DeleteAll();
        Prefs::SetInt("Level", c.level);
        Prefs::SetInt("Coin", 7);
        Prefs::SetFloat("Score", 50); // carried in from the level before
        gc = Playing();
        GameController::State = GameState::Playing;
        // Ticks once with the row's time instead of running frames, so the seconds are exact.
        Progress::Tick(c.seconds);
        Progress::AddScore(200); // won in this level before the bonus
        GameController::WrongDrops = c.wrongDrops;
        A::LevelCompleted();
        const LevelRecord& record = Progress::Record();
        EXPECT_TRUE(record.completed);
        EXPECT_EQ(record.timeBonus + record.accuracyBonus, c.bonus) << c.seconds;
        EXPECT_EQ(GameController::Score, 250 + c.bonus) << c.seconds;
        EXPECT_EQ(ExtensionTypeCast::F(Data::Score), 250 + c.bonus) << "stored with its bonus";
        // The 50 carried in counts in the score but earns no coins again. In the first row the
        // score is 50 + 200 + 340 = 590, while the level's own 540 gives 540 / 25 = 21 whole
        // coins.
        EXPECT_EQ(record.levelScore, 200 + c.bonus);
        EXPECT_EQ(record.coins, int((200 + c.bonus) / 25)) << c.seconds;
        EXPECT_EQ(GameController::Coin, 7 + record.coins);
        EXPECT_EQ(ExtensionTypeCast::I(Data::Coin), 7 + record.coins);
        EXPECT_EQ(record.wrongDrops, c.wrongDrops);
    }
}

TEST_F(ProgressTest, TheFastestAnswerAndTheExchangesAreRecorded) {
    Playing();
    EXPECT_EQ(Progress::Record().fastestAnswer, 0) << "none yet";
    // A 0 means no answer yet, so the first answer has to replace it; a plain minimum would stay
    // at 0. After that 2.25 beats 4.5, and 9 changes nothing but the number of exchanges.
    for (float seconds : {4.5f, 2.25f, 9.0f})
        Progress::Answered(seconds);
    EXPECT_EQ(Progress::Record().exchanges, 3);
    EXPECT_EQ(Progress::Record().fastestAnswer, 2.25f);
}

TEST_F(ProgressTest, TheCoinsStayWithinWhatTheStoreTakes) {
    Prefs::SetInt("Coin", 999'999'990);
    Playing();
    // With the bonus of 340 the level scores 1340, worth 53 coins, which would take the total past
    // 999,999,999.
    Progress::AddScore(1000);
    A::LevelCompleted();
    EXPECT_EQ(GameController::Coin, 999'999'999);
    EXPECT_EQ(ExtensionTypeCast::I(Data::Coin), 999'999'999);
}

// A score never reaches infinity, which the store would read back as damage (and so as 0).
TEST_F(ProgressTest, TheScoreSaturatesAtTheLargestFloat) {
    Playing();
    Progress::AddScore(std::numeric_limits<float>::max());
    // An unchecked sum of the two would be infinity.
    Progress::AddScore(std::numeric_limits<float>::max());
    EXPECT_EQ(GameController::Score, std::numeric_limits<float>::max());
}

// A level far past any played one wins a bonus worth more coins than an int holds.
TEST_F(ProgressTest, AVeryLateLevelsCoinsStayWithinWhatTheStoreTakes) {
    Playing();
    // The accuracy bonus alone is about 2.1e11 points, or some 8.6e9 coins, four times what an int
    // holds. The count has to be limited before it is converted.
    GameController::Level = INT_MAX; // as a settings panel may set it
    A::LevelCompleted();
    EXPECT_EQ(Progress::Record().coins, 999'999'999);
    EXPECT_EQ(GameController::Coin, 999'999'999);
}

// Calm mode off is the challenge's drain to the float; on, a quarter of it down to 8.
TEST_F(ProgressTest, CalmModeDrainsAQuarterAsFastDownToEightAndHalvesABotsHeal) {
    float off = 15, plain = 15, on = 15;
    // Runs 40 s in steps of 1/60 s, long enough for both values to reach their floors: 13 s from
    // 15 to 2 with calm mode off, and 28 s from 15 to 8 with it on.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        const float dt = 1 / 60.0f;
        off = CalmMode::Drained(off, dt, 2, 15, false);
        plain = std::clamp(plain - dt, 2.0f, 15.0f);
        // Exact equality, not a near match: with calm mode off the result must be the same float
        // as the plain clamped subtraction.
        ASSERT_EQ(off, plain) << "frame " << frame;
        on = CalmMode::Drained(on, dt, 2, 15, true);
        if (frame == 60 * 4 - 1) {
            EXPECT_NEAR(on, 14, 1e-3f) << "a unit every 4 s";
        }
        if (frame == 60 * 20 - 1) {
            EXPECT_NEAR(on, 10, 1e-3f) << "20 s of thinking still hits with 10";
        }
    }
    EXPECT_EQ(off, 2);
    EXPECT_EQ(on, 8) << "28 s on it stays at the floor";
    // Each row is the heal, then the result with calm mode off and on. Half of 9 is 4.5 and goes
    // to 4, while half of 15 is 7.5 and goes to 8.
    const int heals[][3] = {{6, 6, 3}, {9, 9, 4}, {15, 15, 8}, {18, 18, 9}};
    for (const auto& h : heals) {
        EXPECT_EQ(CalmMode::BotHeal(h[0], false), h[1]);
        EXPECT_EQ(CalmMode::BotHeal(h[0], true), h[2]) << h[0] << ": half, halves to even";
    }
}

TEST_F(ProgressTest, TheCalmSwitchIsStoredAndTheRunsRequestTurnsItOnWithoutStoringIt) {
    AddController();
    Frame();
    EXPECT_FALSE(GameController::IsCalm) << "off by default";
    Prefs::SetInt("IsCalm", 1);
    // The switch is read in a first run, so each change to it needs a new controller.
    AddController();
    Frame();
    EXPECT_TRUE(GameController::IsCalm);
    Prefs::SetInt("IsCalm", 0);
    CalmMode::requested = true;
    AddController();
    Frame();
    EXPECT_TRUE(GameController::IsCalm) << "--calm";
    EXPECT_EQ(Prefs::GetInt("IsCalm", -1), 0) << "the stored switch is left as it is";
}

TEST_F(ProgressTest, ThePlayersColourLoadsFromTheStoreAndADamagedTextGivesTheDesignersColour) {
    GameController* gc = AddController();
    // Set before the first run, which takes it as the fallback when the store has no colour.
    gc->playerCol = Color::blue;
    Frame();
    EXPECT_EQ(GameController::PlayerColor, Color::blue) << "nothing stored: the designer's colour";

    ExtensionData::Set(Data::PlayerColor, Color(0, 1, 0, 1));
    AddController();
    Frame();
    EXPECT_EQ(GameController::PlayerColor, Color(0, 1, 0, 1));

    std::vector<std::string> warnings;
    // Subscribed after the two good loads, so only the damaged one is counted.
    ScopedLogSubscription listen([&](const LogMessage& m) {
        if (m.kind == LogKind::Warning) warnings.push_back(m.text);
    });
    // Written as raw text, since setting a Color through ExtensionData could not produce a broken
    // one.
    Prefs::SetString("PlayerColor", "RGBA(x, 1, 0, 1)");
    gc = AddController();
    Frame();
    EXPECT_EQ(GameController::PlayerColor, gc->playerCol);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("PlayerColor"), std::string::npos) << warnings[0];
}

} // namespace
} // namespace nb
