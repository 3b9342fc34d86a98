/*
 * Runs a MathCompiler frame by frame under the challenge fixture and checks what it announces,
 * fires and places. StopAdded or a board request starts a challenge: an equation copy appears and
 * the power drains from 15, sent out each frame through the board's OnGemSelected until a fight or
 * a pause stops it. Other cases call AssignGem or InsLevel directly to see how the next gem and
 * the next template are picked. Placed equations are found through their Answer components and
 * traced back to a template by name.
 */
#include "challenge/math_compiler.h"

#include "challenge/challenge_fixture.h"
#include "core/game_controller.h"
#include "core/progress.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace nb {
namespace {

using MathCompilerTest = test::ChallengeTest;

// Index of the template an equation copy came from ("Eq7(Clone)" -> 7).
int TemplateIndex(const SceneObject* equation) {
    // The digits lie between the two-letter prefix and the parenthesis: in "Eq12(Clone)" find
    // gives 4, so two characters are taken and 12 comes back. Without a parenthesis npos - 2 is
    // still longer than the name, and substr takes the rest.
    const std::string& name = equation->name;
    return std::stoi(name.substr(2, name.find('(') - 2));
}

// One entry per Answer, not per equation, so the size checks below count equations only while a
// copy holds a single Answer. Callers that use back() count on the newest copy being last.
std::vector<SceneObject*> Equations() {
    std::vector<SceneObject*> found;
    for (Answer* a : FindObjectsOfType<Answer>())
        found.push_back(a->transform()->parent()->sceneObject());
    return found;
}

TEST_F(MathCompilerTest, PowerDrainsFromFifteenAndIsAnnouncedTruncated) {
    MathCompiler* compiler = AddCompiler(16);
    Frame();
    std::vector<int> announced;
    Connection c = board->OnGemSelected += [&](Board*, const GemMatchEventArgs& e) {
        EXPECT_EQ(e.GemType, compiler->curGem);
        announced.push_back(e.Count);
    };
    Frame(5);
    EXPECT_TRUE(announced.empty()) << "idle: nothing is announced";

    compiler->StopAdded();
    EXPECT_TRUE(compiler->isStop);
    EXPECT_EQ(compiler->curPower, 15.0f);
    Frame(12 * 60 + 120); // dt 1/60: frame n announces trunc(15 - n/60)
    struct Check {
        int frame;
        int power;
    };
    // The samples sit beside the whole seconds: frame 59 gives 14.02 and frame 61 gives 13.98,
    // while at frame 60 float rounding alone would settle between 14 and 13. Frame 780 is where
    // the drain meets the floor of 2; unclamped, frame 840 would announce 1.
    const Check checks[] = {{1, 14},  {59, 14}, {61, 13}, {119, 13}, {121, 12}, {659, 4},
                            {661, 3}, {719, 3}, {721, 2}, {780, 2},  {840, 2}};
    // Frame 1 is entry 0, which holds only with one announcement per frame. If one is missing,
    // frame 840 has no entry and at throws.
    for (const Check& check : checks)
        EXPECT_EQ(announced.at(check.frame - 1), check.power) << check.frame;
    EXPECT_EQ(compiler->curPower, 2.0f) << "clamped at the bottom";
}

// The fighters and the locomotion ask for challenges through the board, with no compiler or
// board at hand; only an enabled compiler hears them.
// Calm mode: a quarter of the speed, and the power stops at 8; each right answer tells the
// level's record how long it took.
TEST_F(MathCompilerTest, InCalmModeThePowerDrainsAQuarterAsFastAndStopsAtEight) {
    MathCompiler* compiler = AddCompiler(16);
    Frame();
    std::vector<int> announced;
    Connection c = board->OnGemSelected += [&](Board*, const GemMatchEventArgs& e) { announced.push_back(e.Count); };
    // A static switch that outlives the test, so it goes back to false once the drain has run.
    GameController::IsCalm = true;
    Progress::StartLevel();
    compiler->StopAdded();
    // 1800 frames would bring the power to 15 - 7.5 = 7.5. The floor of 8 is met at frame 1680, so
    // the last 120 frames show the clamp.
    Frame(30 * 60); // frame n announces trunc(15 - n/240), not below 8
    GameController::IsCalm = false;
    const std::pair<int, int> checks[] = {{1, 14},    {239, 14},  {241, 13},  {1199, 10},
                                          {1201, 9},  {1679, 8},  {1681, 8},  {1800, 8}};
    for (const auto& [frame, power] : checks)
        EXPECT_EQ(announced.at(frame - 1), power) << frame;
    EXPECT_EQ(compiler->curPower, 8.0f);
    compiler->MakeFight();
    EXPECT_EQ(Progress::Record().exchanges, 1);
    // The time from StopAdded to MakeFight: 1800 frames at 60 a second are 30 s, with a tolerance
    // of three frames.
    EXPECT_NEAR(Progress::Record().fastestAnswer, 30, 0.05f);
}

TEST_F(MathCompilerTest, TheBoardsRequestsStartAndPauseTheEnabledChallenge) {
    MathCompiler* compiler = AddCompiler(16);
    Frame();
    Board::RequestChallenge();
    EXPECT_TRUE(compiler->isStop);
    EXPECT_EQ(compiler->curPower, 15.0f);
    EXPECT_EQ(Equations().size(), 1u);
    Board::PauseChallenge();
    EXPECT_FALSE(compiler->isStop);

    // A disabled compiler must neither start nor place anything: the one equation counted here is
    // still that of the first request, which the pause left standing.
    compiler->SetEnabled(false);
    Board::RequestChallenge();
    EXPECT_FALSE(compiler->isStop);
    EXPECT_EQ(Equations().size(), 1u);
    compiler->SetEnabled(true);
    Board::RequestChallenge();
    EXPECT_TRUE(compiler->isStop);
}

TEST_F(MathCompilerTest, MakeFightStopsAndFiresWithTheWholePower) {
    MathCompiler* compiler = AddCompiler(16);
    Frame();
    compiler->StopAdded();
    // Half a second of drain leaves 15 - 0.5 = 14.5, which is fired as 14.
    Frame(30);
    std::vector<std::string> fired;
    Connection c = board->OnblockDestroyed += [&](Board*, const GemMatchEventArgs& e) {
        fired.push_back(std::to_string(int(e.GemType)) + ":" + std::to_string(e.Count));
    };
    compiler->MakeFight();
    EXPECT_FALSE(compiler->isStop);
    // Exactly one shot. Its gem is compared with curGem as read afterwards, so MakeFight may not
    // draw a new gem before this point.
    EXPECT_EQ(fired, std::vector<std::string>{std::to_string(int(compiler->curGem)) + ":14"});
    EXPECT_EQ(turns->turn, TurnManager::Turn::Busy);
    const float power = compiler->curPower;
    Frame(30);
    EXPECT_EQ(compiler->curPower, power) << "stopped: no more drain";
}

TEST_F(MathCompilerTest, ProtectNeverComesTwiceInARow) {
    MathCompiler* compiler = AddCompiler(16);
    // next[previous][drawn]
    std::map<GemType, std::map<GemType, int>> next;
    // The gem set before the first draw heads a row too, so it has to be one of the offered kinds;
    // a row of one stray draw would miss the shares below.
    GemType previous = compiler->curGem;
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        compiler->AssignGem();
        ++next[previous][compiler->curGem];
        previous = compiler->curGem;
    }
    const std::set<GemType> offered{GemType::Punch, GemType::Kick, GemType::Protect, GemType::Sword};
    // Protect comes up about one time in five (p = (1 - p) / 4), so its row holds some 8000 draws.
    // The spread of a share there is about 0.005, which leaves room inside the tolerance of 0.02.
    for (auto& [before, drawn] : next) {
        int total = 0;
        for (auto& [gem, n] : drawn) {
            EXPECT_TRUE(offered.count(gem)) << int(gem);
            total += n;
        }
        const bool afterProtect = before == GemType::Protect;
        // Counted before the loop below, because drawn[gem] adds an entry of 0 for a kind that
        // never came.
        EXPECT_EQ(drawn.count(GemType::Protect), afterProtect ? 0u : 1u);
        for (GemType gem : offered) {
            if (afterProtect && gem == GemType::Protect) continue;
            const double expected = afterProtect ? 1 / 3.0 : 1 / 4.0;
            EXPECT_NEAR(double(drawn[gem]) / total, expected, 0.02) << int(before) << " -> " << int(gem);
        }
    }
}

TEST_F(MathCompilerTest, TemplateOrderOnTheFirstLevelsAndRandomFromLevelThree) {
    struct Case {
        int level;
        int startCurLevel;
        std::vector<int> used; // -1: any random index of the allowed range
        int allowedRange;      // for -1 entries and the final curLevel when it is random
    };
    // On levels 1 and 2 the ordered run goes up to template 14, and the index after it is random
    // but below 16, though the compiler has 20 templates: from 12 the copies are 12, 13, 14, then
    // two random ones. Level 3 is random from the first copy on and may use all 20.
    const Case cases[] = {
        {1, 0, {0, 1, 2, 3}, 0},
        {2, 12, {12, 13, 14, -1, -1}, 16},
        {1, 14, {14, -1}, 16},
        {3, 5, {-1, -1, -1}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " from " + std::to_string(c.startCurLevel));
        ExtensionData::Set(Data::Level, c.level);
        MathCompiler* compiler = AddCompiler(20);
        compiler->curLevel = c.startCurLevel;
        for (int expected : c.used) {
            compiler->InsLevel();
            std::vector<SceneObject*> placed = Equations();
            ASSERT_FALSE(placed.empty());
            // Earlier copies of the same case are still standing, so the newest is taken from the
            // end.
            const int index = TemplateIndex(placed.back());
            if (expected >= 0) {
                EXPECT_EQ(index, expected);
            } else {
                EXPECT_LT(index, c.allowedRange);
            }
            // On these levels curLevel names the template just placed. In the ordered run it
            // already points at the next one, as the check after the loop shows.
            if (c.level > 2) {
                EXPECT_EQ(compiler->curLevel, index) << "holds the last random index";
            }
        }
        // Applies to the first case alone, whose list ends on a fixed number: after template 3,
        // curLevel must be 4.
        if (c.level <= 2 && c.used.back() >= 0) {
            EXPECT_EQ(compiler->curLevel, c.used.back() + 1);
        }
        for (SceneObject* eq : Equations())
            DestroyImmediate(eq);
        DestroyImmediate(compiler->go());
    }
}

TEST_F(MathCompilerTest, AfterTheOrderedRunTheNextIndexCoversZeroToFifteen) {
    std::set<int> seen;
    MathCompiler* compiler = AddCompiler(20);
    // If the 16 indices are equally likely, 400 draws miss one of them with a chance of about 16 x
    // (15/16)^400, near 1 in 10 billion.
    for (int i = 0; i < 400; ++i) {
        compiler->curLevel = 14;
        compiler->InsLevel();
        seen.insert(compiler->curLevel);
        for (SceneObject* eq : Equations())
            DestroyImmediate(eq);
    }
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 15);
}

// Lists with repeats are what "my mistakes" plays; a list of one template can only repeat it.
TEST_F(MathCompilerTest, TheSameEquationNeverComesTwiceInARowWhileThereIsAnother) {
    struct Case {
        const char* name;
        std::vector<int> list; // template numbers, in allLevels order
    };
    std::vector<int> distinct(20), alternating, mostlyOne(16, 0), onlyOne(16, 3);
    for (int i = 0; i < 20; ++i)
        distinct[size_t(i)] = i;
    for (int i = 0; i < 18; ++i)
        alternating.push_back(i % 3);
    // Fifteen entries of template 0 and a single 1 at the end. Avoiding a repeat here means
    // alternating 0, 1, 0, 1, so the rare entry has to come up every second time, on level 1 as
    // well as on level 3.
    mostlyOne.back() = 1;
    const Case cases[] = {{"distinct", distinct}, {"rounds of three", alternating}, {"one other", mostlyOne},
                          {"one only", onlyOne}};
    for (int level : {1, 3})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on level " + std::to_string(level));
            ExtensionData::Set(Data::Level, level);
            std::map<int, SceneObject*> made;
            MathCompiler* compiler = SceneObject::Create("MathCompiler")->AddComponent<MathCompiler>();
            for (int n : c.list) {
                // Repeated numbers share one template object, so a repeat in the list is the same
                // pointer again and made.size() is the number of different templates.
                if (!made.count(n)) made[n] = EquationTemplate(n);
                compiler->allLevels.push_back(made[n]);
            }
            int last = -1, repeats = 0;
            for (int i = 0; i < 300; ++i) {
                compiler->InsLevel();
                const int index = TemplateIndex(Equations().back());
                // last begins at -1, which no template has, so the first play never counts: a
                // single template over 300 plays repeats 299 times.
                repeats += index == last;
                last = index;
                for (SceneObject* eq : Equations())
                    DestroyImmediate(eq);
            }
            EXPECT_EQ(repeats, made.size() == 1 ? 299 : 0);
            DestroyImmediate(compiler->go());
        }
}

TEST_F(MathCompilerTest, AnEquationIsPlacedBeforeTheCameraHolderAndParentedToIt) {
    SceneObject* holder = SceneObject::Create("CameraHolder");
    holder->transform()->SetPosition({3, 4, 50});
    holder->transform()->SetRotation(Quat::Euler({0, 30, 0}));
    MathCompiler* compiler = AddCompiler(16);
    compiler->cameraTf = holder->transform();
    Frame();
    compiler->StopAdded();
    std::vector<SceneObject*> placed = Equations();
    ASSERT_EQ(placed.size(), 1u);
    Transform* eq = placed[0]->transform();
    EXPECT_EQ(eq->parent(), holder->transform());
    // The offset is added along the world axes, giving (1.6, 5.525, 28.5). The holder is turned by
    // 30 degrees so that an offset taken along its own axes would land elsewhere and fail.
    const Vec3 expected = Vec3(3, 4, 50) + Vec3(-1.4f, 1.525f, -21.5f);
    EXPECT_NEAR(Vec3::Distance(eq->position(), expected), 0, 1e-4f);
}

TEST_F(MathCompilerTest, TooFewTemplatesIsADesignerError) {
    MathCompiler* compiler = AddCompiler(3);
    // Three templates have the indices 0 to 2, so 3 is the first one past the end.
    compiler->curLevel = 3;
    EXPECT_THROW(compiler->InsLevel(), std::out_of_range);
}

} // namespace
} // namespace nb
