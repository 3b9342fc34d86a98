// Fact sets, the missing-number forms, "my mistakes" and challenge codes, played through the
// menu, the settings panel and the pointer.
#include "challenge/challenge_code.h"
#include "challenge/fact_sets.h"
#include "challenge/level_code.h"
#include "challenge/mistakes.h"
#include "combat/af_gem.h"
#include "core/run_state.h"
#include "e2e/game_fixture.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "ui/challenge_menu.h"

#include <algorithm>
#include <tuple>

namespace nb {
namespace {

using test::GameTest;
using Turn = TurnManager::Turn;

// Works the game through scripted taps, typing and drags, then checks the store, the run's values
// and what is on screen. The helpers assert with ASSERT macros, which leave the helper but not the
// test that called it.
class FactsTest : public GameTest {
  protected:
    void TearDown() override {
        // The run's record would otherwise carry a chosen set or level into the next test.
        RunState::Reset();
        GameTest::TearDown();
    }
    // The level built anew, as a reload does.
    void Reload() {
        engine_->LoadSceneNow(kMainScene);
        Step(2);
    }
    // Returns the first object of the type that has the name and is active in the scene, or null.
    // Hidden objects with the same name are passed over, so null also serves to prove that
    // something is not shown.
    template <class T> T* Shown(const char* name) {
        for (T* t : FindObjectsOfType<T>())
            if (t->sceneObject()->name == name && t->sceneObject()->activeInHierarchy()) return t;
        return nullptr;
    }
    // Taps the middle of the widget's rectangle through the input script, then gives the UI three
    // frames to react.
    void Tap(Component& widget) {
        Input::Play(std::make_shared<InputScript>(
            InputScript().Tap(widget.GetComponent<RectTransform>()->screenRect().center())));
        Step(3);
    }
    // Opens the set chooser under `screen` ("Menu", "GameSettings") and taps the set's item.
    void ChooseSet(std::string_view set, const char* screen = "Menu") {
        Dropdown* chooser = nullptr;
        // A set chooser is recognised by having as many options as there are fact sets, which
        // keeps out dropdowns of another length. The walk up through the parents then tells which
        // screen it belongs to.
        for (Dropdown* d : FindObjectsOfType<Dropdown>())
            for (Transform* t = d->transform(); t && d->options.size() == FactSets().size(); t = t->parent())
                if (t->sceneObject()->name == screen) chooser = d;
        ASSERT_NE(chooser, nullptr);
        Tap(*chooser);
        ASSERT_TRUE(chooser->isExpanded());
        // The options stand in the order of the fact sets, so the set's index is also the index of
        // its item in the list.
        Transform* item = chooser->listObject()->transform()->GetChild(0)->GetChild(int(FactSetIndex(set)));
        Tap(*item->sceneObject()->GetComponent<RectTransform>());
        ASSERT_FALSE(chooser->isExpanded());
        ASSERT_EQ(chooser->value(), int(FactSetIndex(set)));
    }
    void TypeCode(const std::string& code) {
        InputField* field = Shown<InputField>("ChallengeCode");
        ASSERT_NE(field, nullptr);
        // The field has to be tapped first, since typed text goes to the focused field.
        Tap(*field);
        Input::Play(std::make_shared<InputScript>(InputScript().Type(code).PressKey(Key::Enter)));
        Step(3);
    }
    // Compares the printed text and the answer together, so an equation from the set with a wrong
    // answer does not count as listed.
    static bool Listed(const Answer& answer, std::string_view set) {
        const std::vector<Fact> facts = FactsOf(set);
        return std::find(facts.begin(), facts.end(), Fact{answer.printed, answer.answer}) != facts.end();
    }
    // A wrong digit held at the drop point and let go there.
    void DragWrong(Answer& answer) {
        // One more than the answer, wrapped to a single digit: 2 gives 3, and 9 gives 0. The
        // result always differs from the answer.
        ASSERT_TRUE(DragDigit(answer, (answer.answer + 1) % 10));
        Step(30); // flown back
    }
};

TEST_F(FactsTest, EachSetIsChosenInTheMenuStoredAndPlayed) {
    for (const FactSetRow& row : FactSets()) {
        const std::string_view set = row.id;
        SCOPED_TRACE(set);
        // The level is built anew for each set, so the chooser starts from the menu and the
        // equations from the first one.
        Reload();
        ChooseSet(set);
        EXPECT_EQ(ExtensionData::Get<std::string>(Data::FactSet), set);
        TapButton("Play");
        for (int exchange = 0; exchange < 2; ++exchange) {
            Answer* answer = WaitForEquation();
            ASSERT_NE(answer, nullptr);
            EXPECT_TRUE(Listed(*answer, set)) << answer->printed;
            if (exchange == 0) {
                EXPECT_EQ(answer->printed, FactsOf(set).front().printed) << "the first levels in order";
            }
            // Declared before the connection because the handler writes to it by reference. Locals
            // are destroyed in reverse order, so the list outlives the connection.
            std::vector<GemMatchEventArgs> fired;
            Connection c = FindObjectOfType<Board>()->OnblockDestroyed +=
                [&](Board*, const GemMatchEventArgs& e) { fired.push_back(e); };
            ASSERT_TRUE(DragDigit(*answer, answer->answer));
            // The drop only hands in the digit; the action fires some frames later. Waiting for it
            // here also keeps the second exchange from starting on the first one's equation.
            ASSERT_TRUE(StepUntil([&] { return !fired.empty(); }, 3)) << answer->printed;
        }
    }
}

// A store written before sets were stored by id holds the set's number (5: times tables 6-9).
TEST_F(FactsTest, ASetStoredAsANumberByAnOlderGameIsPlayedAndStoredAsItsId) {
    Prefs::SetInt("FactSet", 5);
    Reload();
    // Read straight from the preferences, so the check covers the form on disk and not a value
    // converted on the way out. The empty default would show a missing entry.
    EXPECT_EQ(Prefs::GetString("FactSet", ""), "times6-9");
    EXPECT_EQ(FindObjectOfType<ChallengeMenu>()->sets->value(), int(FactSetIndex("times6-9")));
    TapButton("Play");
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->printed, FactsOf("times6-9").front().printed);
}

// "1 + 1 = ?", "1 + ? = 2", "? + 1 = 2": the three forms, in that order on level 1.
TEST_F(FactsTest, TheSlotStandsWhereTheNumberIsMissingAndTheDragJudgesEveryFormAlike) {
    ExtensionData::Set(Data::FactSet, std::string("add10"));
    Reload();
    TapButton("Play");
    for (const char* printed : {"1 + 1 = ?", "1 + ? = 2", "? + 1 = 2"}) {
        SCOPED_TRACE(printed);
        Answer* answer = WaitForEquation();
        ASSERT_NE(answer, nullptr);
        ASSERT_EQ(answer->printed, printed);
        Transform* root = answer->transform()->parent();
        const float slotX = answer->transform()->Find("Answer")->position().x;
        Transform* left = root->Find("Equation");
        Transform* right = root->Find("EquationEnd");
        // With the slot at one end there may be text on one side only: "1 + 1 = ?" needs none on
        // the right. At least one piece must exist, and those that do must stand on their own side
        // of the slot.
        ASSERT_TRUE(left || right);
        EXPECT_TRUE(!left || left->position().x < slotX);
        EXPECT_TRUE(!right || right->position().x > slotX);

        std::vector<GemMatchEventArgs> fired;
        Connection c = FindObjectOfType<Board>()->OnblockDestroyed +=
            [&](Board*, const GemMatchEventArgs& e) { fired.push_back(e); };
        // The wrong digit comes first, so the same equation shows that a refusal leaves it open:
        // nothing fires, no right digit is held, the count of wrong drops is 1, and the right
        // digit is still accepted.
        DragWrong(*answer);
        EXPECT_TRUE(fired.empty()) << "a wrong digit is not taken";
        EXPECT_EQ(chose()->correctGo, nullptr);
        EXPECT_EQ(answer->wrongDrops, 1);
        ASSERT_TRUE(DragDigit(*answer, answer->answer));
        ASSERT_TRUE(StepUntil([&] { return !fired.empty(); }, 3));
        EXPECT_EQ(fired[0].Count, int(compiler()->curPower));
    }
    // Each was dropped wrongly once, then answered: listed, with no right answer in a row yet.
    EXPECT_EQ(Mistakes::Load(),
              (std::vector<Mistake>{{{"1 + 1 = ?", 2}, 0}, {{"1 + ? = 2", 1}, 0}, {{"? + 1 = 2", 1}, 0}}));
}

TEST_F(FactsTest, MyMistakesReplaysThemAndTwoCleanAnswersInARowClearOne) {
    // Stored before the reload, because a level takes its list of mistakes when it begins.
    Mistakes::Wrong({"7 × ? = 56", 8});
    ExtensionData::Set(Data::FactSet, std::string("mistakes"));
    Reload();
    TapButton("Play");
    // A single mistake alternates with mixed's equations, which leave the list alone.
    for (const char* printed : {"7 × ? = 56", "1 + 1 = ?", "7 × ? = 56"}) {
        Answer* answer = WaitForEquation();
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->printed, printed);
        ASSERT_TRUE(DragDigit(*answer, answer->answer));
        // Waits until the answered digit has been let go, so that the next pass meets the next
        // equation and not this one. In this loop the mistake is answered rightly in passes 1 and
        // 3; the mixed equation between them does not break the row, and the list is empty
        // afterwards.
        StepUntil([&] { return chose()->correctGo == nullptr; }, 3);
    }
    EXPECT_TRUE(Mistakes::Load().empty());
    for (const char* printed : {"2 + 3 = ?", "7 × ? = 56"}) {
        Answer* answer = WaitForEquation();
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->printed, printed) << "the level plays the list it began with";
        ASSERT_TRUE(DragDigit(*answer, answer->answer));
        StepUntil([&] { return chose()->correctGo == nullptr; }, 3);
    }
}

TEST_F(FactsTest, TheSettingsChooserPutsTheEquationsOnAnotherSet) {
    Step(2);
    TapButton("SettingsButton");
    ASSERT_EQ(GameController::State, GameState::Settings);
    // The menu has a chooser of its own with the same options, so the screen's name picks the one
    // in the panel.
    ChooseSet("division", "GameSettings");
    EXPECT_EQ(ExtensionData::Get<std::string>(Data::FactSet), "division") << "stored as chosen";
    TapButton("Done");
    EXPECT_EQ(ExtensionData::Get<std::string>(Data::FactSet), "division");
    // The choice has to arrive in three places: the store, the running game and the menu's
    // chooser. Play then proves that the equations follow it.
    EXPECT_EQ(GameController::FactSet, "division");
    Dropdown* menuChooser = FindObjectOfType<ChallengeMenu>()->sets.get();
    EXPECT_EQ(menuChooser->value(), int(FactSetIndex("division"))) << "the menu shows it too";
    TapButton("Play");
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->printed, FactsOf("division").front().printed);
}

// Everything the turns and the actions said, frame by frame, in a level played by autoplay.
struct Exchange {
    // The frame takes part in the comparison, so the same event one frame later counts as a
    // difference.
    uint64_t frame;
    // The offset keeps the two kinds apart in one number: action 1 is recorded as 101, turn 1 as
    // 1.
    int what; // a turn, or 100 + the action fired
    int count;
    // Empty for a turn, which is recorded with count 0 as well.
    std::string equation;
    friend bool operator==(const Exchange&, const Exchange&) = default;
};

class CodeReplayTest : public FactsTest {
  protected:
    // Plays one level from the code in a fresh engine and returns the turns and actions in the
    // order they were reported.
    std::vector<Exchange> Play(const ChallengeCode& code) {
        // The old engine goes first, then the shared state it used, and only then is a new one
        // made. Anything left from an earlier play, including the frame count, could make two
        // equal plays look different.
        engine_.reset();
        Resources::Clear();
        Input::Reset();
        UiSystem::Reset();
        engine_ = std::make_unique<Engine>();
        // Must come before the scene is loaded, since the level is built from the code in use.
        LevelCode::Use(code);
        engine_->LoadSceneNow(kMainScene);
        // Both handlers below append to this list by reference, so it is declared ahead of their
        // connections.
        std::vector<Exchange> seen;
        Autoplay autoplay(*engine_, {.levels = 1, .out = nullptr});
        Step(2);
        auto frame = [&] { return engine_->frameCount(); };
        // Listening starts after the same two frames in each play, so events before that are
        // missing from both recordings alike.
        Connection turns = TurnManager::Instance()->OnTurnChanged += [&](TurnManager*, Turn t) {
            seen.push_back({frame(), int(t), 0, ""});
        };
        Connection fired = FindObjectOfType<Board>()->OnblockDestroyed +=
            [&](Board*, const GemMatchEventArgs& e) {
                seen.push_back({frame(), 100 + int(e.GemType), e.Count, chose()->answer->printed});
            };
        // Stops at whichever comes first, the autoplay's end or the completed level. The check
        // after it catches a play that ran into the time limit.
        StepUntil([&] { return autoplay.finished() || GameController::State == GameState::LevelCompleted; },
                  300);
        EXPECT_TRUE(autoplay.finished() || GameController::State == GameState::LevelCompleted);
        return seen;
    }
};

TEST_F(CodeReplayTest, OneCodePlayedTwiceGivesTheSameExchangesFrameByFrameAndAnotherCodeOthers) {
    // The fields are the seed, the set, calm and the level.
    const ChallengeCode code{1234, "times2-5", false, 3};
    const std::vector<Exchange> first = Play(code);
    // Two recordings with nothing in them would be equal too, so a real number of events is
    // required first.
    ASSERT_GT(first.size(), 20u);
    const std::vector<Exchange> again = Play(code);
    // The sizes must agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], again[i]) << "exchange event " << i << " at frame " << first[i].frame;
    EXPECT_EQ(ExtensionData::Get<int>(Data::Level), 1) << "a practice round: the player's own level stays";

    // Only the seed differs, and by one, so the change in the exchanges comes from the seed.
    const std::vector<Exchange> other = Play({1235, "times2-5", false, 3});
    EXPECT_NE(other, first);
}

// What a code's level shows, in the order it happens: the bots with their first badges, each
// answered equation with the action it fired, and every hit a fighter took.
class CodeTranscriptTest : public FactsTest {
  protected:
    std::vector<std::string> Transcript(const std::string& text) {
        // A code that cannot be read fails the test with the decoder's reason, and the empty
        // transcript returned then keeps the engine from being rebuilt for nothing.
        const DecodedCode read = DecodeCode(text);
        EXPECT_TRUE(read.code) << read.error;
        if (!read.code) return {};
        engine_.reset();
        Resources::Clear();
        Input::Reset();
        UiSystem::Reset();
        engine_ = std::make_unique<Engine>();
        LevelCode::Use(*read.code);
        engine_->LoadSceneNow(kMainScene);
        Autoplay autoplay(*engine_, {.levels = 1, .out = nullptr});
        Step(2);
        std::vector<std::string> lines;
        // Puts a space before the value and cuts it to a whole number, so fractions never reach
        // the transcript.
        auto n = [](auto v) { return " " + std::to_string(int(v)); };
        // Taken before the fight moves on, so these are the first badges. Characters without one
        // are left out. "bot Blackwood 0 4" is a badge of kind 0 with count 4.
        for (const Ref<Character>& c : A::Characters())
            if (c && c->af) lines.push_back("bot " + c->data.name + n(c->af->gemObj.type) + n(c->af->Count));
        // Hits and actions go into one list as they are reported, so the transcript fixes their
        // order relative to each other as well as their values.
        Connection hits = Character::OnHitTaken += [&](Character* fighter, const HitTaken& hit) {
            lines.push_back("hit " + fighter->data.name + n(hit.gemType) + n(hit.damage));
        };
        Connection fired = FindObjectOfType<Board>()->OnblockDestroyed +=
            [&](Board*, const GemMatchEventArgs& e) {
                lines.push_back(chose()->answer->printed + n(e.GemType) + n(e.Count));
            };
        StepUntil([&] { return autoplay.finished() || GameController::State == GameState::LevelCompleted; },
                  300);
        // Stricter than the end of the wait: autoplay finishing in some other state fails here.
        EXPECT_EQ(GameController::State, GameState::LevelCompleted);
        return lines;
    }
};

// AA5DFW (seed 777, subtraction within 10, level 5) as the game played it when codes were first
// printed: a code keeps its level, whatever changed in the game since.
TEST_F(CodeTranscriptTest, ACodeFromAnEarlierGamePlaysTheSameBotsBadgesEquationsAndHits) {
    // An equation line ends with the action's kind and count, a hit line with its kind and damage.
    // "4 - 2 = ? 0 13" followed by "hit Blackwood 0 64" is an action of kind 0 and count 13, then
    // a hit of the same kind for 64. Changing the order of random draws or the damage sums shows
    // up here as a different line.
    const std::vector<std::string> expected{
        "bot Blackwood 0 4",  "bot Wallace 6 5",  "bot Winslow 3 3",    "bot Conrad 2 6",   "bot Vance 6 3",
        "bot Colette 6 5",    "4 - 2 = ? 0 13",   "hit Blackwood 0 64", "hit Player 0 16",  "8 - ? = 4 1 13",
        "hit Blackwood 1 80", "? - 2 = 7 1 13",   "hit Wallace 1 80",   "hit Player 6 30",  "9 - 3 = ? 6 14",
        "hit Wallace 6 108",  "10 - ? = 5 4 13",  "10 - ? = 9 1 13",    "hit Winslow 1 80", "hit Player 2 10",
        "7 - 2 = ? 4 13",     "hit Player 0 24",  "10 - 5 = ? 0 13",    "hit Winslow 0 64", "? - 2 = 3 0 13",
        "hit Conrad 0 64",    "hit Player 2 30",  "? - 3 = 1 6 13",     "hit Conrad 6 96",  "? - 3 = 4 1 13",
        "hit Vance 1 80",     "hit Player 6 18",  "? - 4 = 4 0 13",     "hit Vance 0 64",   "10 - ? = 1 4 13",
        "hit Player 6 30",    "4 - ? = 3 0 13",   "hit Colette 0 64",   "hit Player 0 24",  "7 - 3 = ? 4 13",
        "2 - 2 = ? 1 14",     "hit Colette 1 90",
    };
    EXPECT_EQ(Transcript("AA5DFW"), expected);
}

TEST_F(FactsTest, ABadCodeInTheMenuSaysWhyAndChangesNothing) {
    ExtensionData::Set(Data::FactSet, std::string("add10"));
    Reload();
    const std::string before = LevelCode::Current();
    GameController* level = FindObjectOfType<GameController>();
    const std::string good = EncodeCode({9, "division", false, 2});
    std::string typo = good;
    // Swaps one character for another letter that is sure to differ, leaving the rest of a good
    // code as it was.
    typo[2] = typo[2] == 'A' ? 'B' : 'A';
    for (const std::string& bad : {std::string("HX0K2P"), std::string("ABC"), typo}) {
        SCOPED_TRACE(bad);
        TypeCode(bad);
        Step(5);
        Text* error = Shown<Text>("CodeError");
        ASSERT_NE(error, nullptr) << "the reason is shown";
        // Compared with the decoder's own message, so the wording can change without touching this
        // test.
        EXPECT_EQ(error->text, DecodeCode(bad).error);
        EXPECT_EQ(Shown<Text>("CodeInfo"), nullptr);
        // A rebuilt level would have a new controller, so finding the same object shows that
        // nothing was reloaded.
        EXPECT_EQ(FindObjectOfType<GameController>(), level) << "the level is not built again";
        EXPECT_EQ(ExtensionData::Get<std::string>(Data::FactSet), "add10");
        EXPECT_EQ(ExtensionData::Get<int>(Data::Level), 1);
        EXPECT_EQ(LevelCode::Current(), before);
        // Empties the field so that the next code does not start from this one's text.
        Shown<InputField>("ChallengeCode")->SetText("");
    }
}

TEST_F(FactsTest, AGoodCodeInTheMenuBuildsItsLevelAndTheResultScreensShowIt) {
    ExtensionData::Set(Data::PlayerName, std::string("Ann"));
    Reload();
    // Set in the field while the store still holds "Ann", so the rebuild has to save it or the
    // name would be lost.
    Shown<InputField>("PlayerName")->SetText("Bob");
    const ChallengeCode code{9, "division", true, 2};
    TypeCode(EncodeCode(code));
    Step(5);
    EXPECT_EQ(ExtensionData::Get<std::string>(Data::FactSet), "mixed") << "the player's own set stays";
    EXPECT_EQ(ExtensionData::Get<int>(Data::Level), 1) << "the player's own level stays";
    // The run is on the code's level 2 while the store above still says level 1: the code governs
    // this round without replacing the player's progress.
    EXPECT_EQ(GameController::Level, 2) << "built again from the code";
    EXPECT_TRUE(GameController::IsCalm);
    EXPECT_EQ(LevelCode::Current(), EncodeCode(code));
    EXPECT_EQ(ExtensionData::Get<std::string>(Data::PlayerName), "Bob") << "what was typed is kept";
    Text* info = Shown<Text>("CodeInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->text, "Code " + EncodeCode(code) + ": Division facts, level 2, calm");

    TapButton("Play");
    ASSERT_NE(WaitForEquation(), nullptr);
    // Ends the level directly instead of playing it out, since only the result screen matters
    // here. The screen may take some frames to appear, hence the wait.
    FindObjectOfType<GameController>()->GameOver(true);
    ASSERT_TRUE(StepUntil([&] { return Shown<Text>("Code") != nullptr; }, 3));
    EXPECT_EQ(Shown<Text>("Code")->text, "CODE " + EncodeCode(code));
}

} // namespace
} // namespace nb
