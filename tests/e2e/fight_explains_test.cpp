// The fight explains itself: the first level's captions, the hint after two wrong drops, the
// lost game's screens and the calm-mode offer, played through the pointer.
#include "challenge/hint_glow.h"
#include "core/progress.h"
#include "e2e/game_fixture.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "ui/calm_offer.h"
#include "ui/fight_tips.h"
#include "ui/format_txt.h"
#include "ui/level_bar.h"
#include "ui/power_gauge.h"

#include <algorithm>
#include <vector>

namespace nb {
namespace {

using test::GameTest;
using Tip = FightTips::Tip;

// Shared by the tests here. Lookups ask the engine afresh at each call because Reload replaces the
// scene's objects, so a pointer taken before a Reload must not be used after it.
class FightExplainsTest : public GameTest {
  protected:
    // IsCalm is static and outlives the engine. The calm-mode test turns it on, and without this
    // reset the next test in the same process would start calm.
    void TearDown() override {
        GameController::IsCalm = false;
        GameTest::TearDown();
    }
    FightTips* tips() const { return FindObjectOfType<FightTips>(); }
    // Null means absent or hidden, and the calm test reads it as "not offered".
    template <class T> T* Shown(const char* name) {
        for (T* t : FindObjectsOfType<T>())
            if (t->sceneObject()->name == name && t->sceneObject()->activeInHierarchy()) return t;
        return nullptr;
    }
    // Values put in the store by a test take effect through a newly loaded scene, so tests set
    // them first and then call this. The two frames let the new scene's first runs happen.
    void Reload() {
        engine_->LoadSceneNow(kMainScene);
        Step(2);
    }

    // One tip's stay on screen, in game time.
    struct Seen {
        Tip tip;
        float shownAt;
        float goneAt = -1;
        // Stays 0 when watching stops with the tip still noted as up.
        int exchangesWhenGone = 0;
        float arrowToSubject = 1e9f; // pixels from the arrow to what the tip explains, when shown
    };
    // Plays on, answering each equation `think` seconds after it stands, and notes every tip
    // as it comes and goes, until the tips are over or `seconds` of game time have passed.
    std::vector<Seen> PlayWatchingTips(float think, float seconds) {
        std::vector<Seen> seen;
        // Tip::Count stands for "no tip shown".
        Tip last = Tip::Count;
        float liveSince = -1;
        Answer* lastLive = nullptr;
        // A pass is normally one frame, but a pass that drags takes 14, so more game time than
        // `seconds` can go by.
        for (int frame = 0; frame < int(seconds / kDt) && !tips()->finished(); ++frame) {
            const Tip now = tips()->shown();
            // When one tip gives way directly to the next, both branches run in the same pass, so
            // the old tip's goneAt equals the new one's shownAt. The order test therefore accepts
            // equal times.
            if (now != last) {
                if (last != Tip::Count) {
                    seen.back().goneAt = Time::time();
                    seen.back().exchangesWhenGone = Progress::Record().exchanges;
                }
                if (now != Tip::Count) seen.push_back({now, Time::time(), -1, 0, ArrowToSubject(now)});
                last = now;
            }
            // Null between challenges and once the right answer has gone in, so the thinking time
            // is counted only while an equation waits.
            Answer* live = compiler()->isStop && !chose()->correctGo ? chose()->LiveAnswer() : nullptr;
            if (live != lastLive) {
                lastLive = live;
                liveSince = Time::time();
            }
            // A script that is still playing is left to end before the next drag starts.
            if (live && Time::time() - liveSince >= think && !Input::playing()) {
                DragDigit(*live, live->answer);
                // DragDigit has already stepped the engine for its drag, so the Step below is
                // skipped.
                continue;
            }
            Step();
        }
        // The loop asks finished() before shown(), so it can end with the last tip still open in
        // the list. Its end is written here.
        if (last != Tip::Count) seen.back().goneAt = Time::time();
        return seen;
    }
    // The arrow's distance from the power gauge's left edge or the level bar's lower edge.
    float ArrowToSubject(Tip tip) {
        SceneObject* arrow = SceneObject::Find("TipArrow");
        // A missing arrow counts as very far away, so the tests' limit of 60 pixels fails instead
        // of passing by accident.
        if (!arrow || !arrow->activeInHierarchy()) return 1e9f;
        const Vec2 at = arrow->GetComponent<RectTransform>()->screenRect().center();
        if (tip == Tip::Power) {
            const Rect gauge = FindObjectOfType<PowerGauge>()->body->GetComponent<RectTransform>()->screenRect();
            const Vec2 edge{gauge.xMin(), gauge.center().y};
            return (at - edge).magnitude();
        }
        if (tip == Tip::KnockOuts) { // the level bar, or the knock-out counter when the equation is in the way
            const Rect bar = A::CC()->hudLevelBar->GetComponent<RectTransform>()->screenRect();
            // The counter's rectangle is that of the parent of hudKills, not of the text itself.
            const Rect counter =
                A::CC()->hudKills->transform()->parent()->sceneObject()->GetComponent<RectTransform>()->screenRect();
            // Either place is a right one, so the nearer counts: the middle of the bar's lower
            // edge or the middle of the counter's upper edge.
            return std::min((at - Vec2{bar.center().x, bar.yMin()}).magnitude(),
                            (at - Vec2{counter.center().x, counter.yMax()}).magnitude());
        }
        // The other tips are not measured. Their 0 says only that the arrow was up.
        return 0;
    }
    // The blocks glowing now.
    std::vector<HintGlow*> Glowing() const {
        std::vector<HintGlow*> lit;
        for (HintGlow* glow : FindObjectsOfType<HintGlow>())
            if (glow->glowing()) lit.push_back(glow);
        return lit;
    }
    bool AnswerAfter(float think) {
        Answer* answer = WaitForEquation();
        if (!answer) return false;
        // This comes on top of the 45 pop-in frames inside WaitForEquation: a `think` of 1 s
        // starts the drag about 1.75 s after the equation is found.
        Step(int(think / kDt));
        return DragDigit(*answer, answer->answer);
    }
};

TEST_F(FightExplainsTest, TheFirstLevelsCaptionsComeOneAtATimeInOrderAndGoByActionOrAfterSixSeconds) {
    StartPlay();
    ASSERT_TRUE(AnswerNext()) << "the hand's lesson first";
    const std::vector<Seen> seen = PlayWatchingTips(2.0f, 150);
    // An assertion that stops the test, because the lines below index four entries of both lists.
    ASSERT_EQ(seen.size(), 4u);
    const Tip order[] = {Tip::Power, Tip::Health, Tip::Badge, Tip::KnockOuts};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(FightTips::Caption(order[i]));
        EXPECT_EQ(seen[i].tip, order[i]);
        EXPECT_GT(seen[i].goneAt, seen[i].shownAt);
        // Tips are sampled between steps, so two frames of slack are allowed: about 6.03 s.
        EXPECT_LE(seen[i].goneAt - seen[i].shownAt, 6.0f + 2 * kDt) << "gone after 6 s at the latest";
        if (i > 0) {
            EXPECT_GE(seen[i].shownAt, seen[i - 1].goneAt) << "one at a time";
        }
    }
    // The power caption goes with the answer that it is about, before its 6 s.
    EXPECT_LT(seen[0].goneAt - seen[0].shownAt, 5.0f);
    // The lesson's answer alone would make one exchange, so a count above 1 shows that a further
    // answer had been given.
    EXPECT_GT(seen[0].exchangesWhenGone, 1);
    // The health caption has no action: it stands its 6 s.
    EXPECT_NEAR(seen[1].goneAt - seen[1].shownAt, 6.0f, 0.1f);
    EXPECT_LT(seen[0].arrowToSubject, 60) << "the arrow points at the power gauge";
    EXPECT_LT(seen[3].arrowToSubject, 60) << "the arrow points at the level bar or the knock-out counter";
    EXPECT_TRUE(tips()->finished());
    EXPECT_TRUE(ExtensionData::Get<bool>(Data::IsTipsShown));
}

TEST_F(FightExplainsTest, TheStoredKeyKeepsTheTipsToTheFirstLevelAndShowTipsAgainBringsThemBack) {
    // A fresh store has no IsTipsShown, so here the level alone keeps the tips away. The next case
    // turns this round: level 1 with the key set.
    ExtensionData::Set(Data::Level, 2);
    Reload();
    EXPECT_TRUE(tips()->finished()) << "a player past level 1 who never saw them";
    EXPECT_FALSE(ExtensionData::Get<bool>(Data::IsTipsShown)) << "not shown, so not remembered";

    ExtensionData::Set(Data::Level, 1);
    ExtensionData::Set(Data::IsTipsShown, true);
    Reload();
    EXPECT_TRUE(tips()->finished()) << "seen once";

    ExtensionData::Set(Data::Level, 4);
    // With both keys set, neither the tips nor the hand would come by themselves, so whatever
    // returns below is the button's doing.
    ExtensionData::Set(Data::IsTutorialShown, true);
    Reload();
    TapButton("SettingsButton");
    TapButton("ShowTips");
    EXPECT_EQ(Shown<Button>("ShowTips")->GetComponentInChildren<Text>()->text, "<b>Tips on the next level</b>");
    TapButton("Done");
    EXPECT_FALSE(ExtensionData::Get<bool>(Data::IsTipsShown));
    Reload();
    // IsTipsShown reads false here just as in the level 2 case, which got no tips, so that reading
    // alone does not decide.
    EXPECT_FALSE(tips()->finished()) << "back, at level 4";
    StartPlay();
    ASSERT_NE(WaitForEquation(), nullptr);
    Step(30);
    EXPECT_NE(SceneObject::Find("Canvas/Tutorial/Path/Hand"), nullptr) << "the hand too";
}

TEST_F(FightExplainsTest, AfterTwoWrongDropsTheRightBlockGlowsUntilItIsTaken) {
    // Both lessons are marked as seen to keep the hand and the captions out of this test.
    ExtensionData::Set(Data::IsTutorialShown, true);
    ExtensionData::Set(Data::IsTipsShown, true);
    Reload();
    StartPlay();
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);
    for (int drop = 1; drop <= 2; ++drop) {
        EXPECT_TRUE(Glowing().empty()) << "after " << drop - 1 << " wrong drops";
        // Adding 1 or 2 modulo 10 can't give the right digit: for an answer of 9 the drops are 0
        // and then 1.
        ASSERT_TRUE(DropOnSlot(*answer, (answer->answer + drop) % 10));
        Step(60);
    }
    ASSERT_EQ(answer->wrongDrops, 2);
    const std::vector<HintGlow*> lit = Glowing();
    ASSERT_EQ(lit.size(), 1u) << "one block glows";
    Number* hinted = lit[0]->GetComponent<Number>();
    EXPECT_EQ(hinted->number, answer->answer);
    // Several blocks may show the same digit, so the glowing one must also be one that the player
    // can take.
    EXPECT_TRUE(chose()->CanPick(*hinted));
    MeshRenderer* face = hinted->GetComponentInChildren<MeshRenderer>();
    const Color a = face->material()->color();
    Step(20);
    EXPECT_NE(face->material()->color(), a) << "it pulses";

    ASSERT_TRUE(DropOnSlot(*answer, answer->answer));
    EXPECT_TRUE(Glowing().empty()) << "taken";
    Answer* next = WaitForEquation();
    ASSERT_NE(next, nullptr);
    Step(30);
    EXPECT_TRUE(Glowing().empty()) << "a new equation starts without a hint";
}

// Both screens of a lost game say how it was lost.
TEST_F(FightExplainsTest, ALostGameSaysYouWereKnockedOutOnTheGameOverAndTheNewBestScreens) {
    for (const bool beatsBest : {false, true}) {
        SCOPED_TRACE(beatsBest ? "new best" : "game over");
        // A best of 0 is beaten by any positive score and leads to the new-best screen. A best of
        // 1e6 is out of reach and leads to the game-over screen.
        ExtensionData::Set(Data::Best, beatsBest ? 0.0f : 1e6f);
        Reload();
        StartPlay();
        ASSERT_TRUE(AnswerNext());
        // The drawn action may score nothing, so a counted exchange also ends the wait.
        ASSERT_TRUE(StepUntil([] { return GameController::Score > 0 || Progress::Record().exchanges > 0; }, 10));
        GameController::Score += 1; // a score above 0, whatever the action was
        player()->SetHealth(0);
        const char* screen = beatsBest ? "NewBest" : "GameOverComplete";
        ASSERT_TRUE(StepUntil([&] { return SceneObject::Find(screen) && SceneObject::Find(screen)->activeInHierarchy(); },
                              5));
        Text* knocked = nullptr;
        for (Text* t : SceneObject::Find(screen)->GetComponentsInChildren<Text>())
            if (t->text == "You were knocked out") knocked = t;
        ASSERT_NE(knocked, nullptr);
        if (beatsBest) {
            Text* beat = nullptr;
            for (Text* t : SceneObject::Find(screen)->GetComponentsInChildren<Text>())
                if (t->text == "You beat your best score") beat = t;
            ASSERT_NE(beat, nullptr);
            // Screen y grows upwards, so the larger yMin is the higher line.
            EXPECT_GT(knocked->rectTransform()->screenRect().yMin(), beat->rectTransform()->screenRect().yMin())
                << "above it";
        }
    }
}

// Seconds of thought before each answer, and whether TryCalm should then show.
struct CalmCase {
    float think;
    bool offered;
};

class CalmOfferTest : public FightExplainsTest, public ::testing::WithParamInterface<CalmCase> {};

TEST_P(CalmOfferTest, ALostGameOffersCalmModeOnlyAboveASixSecondMedianAndItsPressPlaysCalmAtOnce) {
    ExtensionData::Set(Data::IsTutorialShown, true);
    ExtensionData::Set(Data::IsTipsShown, true);
    Reload();
    StartPlay();
    // Three answers with the same wait put the median near that wait, whichever of them lies in
    // the middle.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(AnswerAfter(GetParam().think)) << i;
    Step(10);
    player()->SetHealth(0);
    // Replay shows that the lost game's screen is up. Before that, a missing TryCalm would prove
    // nothing.
    ASSERT_TRUE(StepUntil([&] { return Shown<Button>("Replay") != nullptr; }, 5));
    EXPECT_EQ(Shown<Button>("TryCalm") != nullptr, GetParam().offered) << "median " << Progress::MedianAnswer();
    if (!GetParam().offered) return;

    const Ref<GameController> old = FindObjectOfType<GameController>(); // empty once its level is gone
    TapButton("TryCalm");
    // An empty `old` proves that the scene was replaced, so Playing belongs to the new game. No
    // Play button is tapped here: the press must start the game by itself.
    ASSERT_TRUE(StepUntil(
        [&] { return !old && FindObjectOfType<GameController>() && GameController::State == GameState::Playing; },
        1));
    EXPECT_TRUE(GameController::IsCalm);
    EXPECT_TRUE(ExtensionData::Get<bool>(Data::IsCalm));
}

// One case on each side of the six-second limit.
INSTANTIATE_TEST_SUITE_P(Thinking, CalmOfferTest, ::testing::Values(CalmCase{1.0f, false}, CalmCase{7.0f, true}));

} // namespace
} // namespace nb
