/*
 * Checks the list of equations that were answered wrongly: its order, its limit, its form as text,
 * and how play in a scene feeds it. Three tests call Mistakes on local data. The fixture's tests
 * drop blocks through Answer::JudgeRelease, fire actions on the board and read the result back
 * with Mistakes::Load. An entry joins a fact, the printed equation and its digit, to a run of
 * clean answers.
 */
#include "challenge/mistakes.h"

#include "challenge/chose_controller.h"
#include "challenge_fixture.h"
#include "core/extension_data.h"
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nb {
namespace {

Fact F(int i) { return {std::to_string(i) + " + ? = " + std::to_string(i + 1), 1}; }

TEST(Mistakes, AWrongDropListsTheEquationLastOnceAndTwoCleanAnswersInARowTakeItOff) {
    using Step = std::function<void(std::vector<Mistake>&)>;
    // The step holds its own copy of i, so it can run long after the call that built it has
    // returned.
    auto wrong = [](int i) -> Step { return [i](auto& l) { Mistakes::RecordWrong(l, F(i)); }; };
    auto answered = [](int i, bool clean) -> Step {
        return [=](auto& l) { Mistakes::RecordAnswered(l, F(i), clean); };
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<Mistake> list;
    };
    // Follow the fifth case: the drop lists F(1) at 0, a clean answer makes it 1, the second drop
    // puts it back to 0, and the last answer gives 1. Without that reset the run would reach 2 and
    // the entry would be gone.
    const Case cases[] = {
        {"a wrong drop", {wrong(1)}, {{F(1), 0}}},
        {"again: moved last, not twice", {wrong(1), wrong(2), wrong(1)}, {{F(2), 0}, {F(1), 0}}},
        {"one clean answer", {wrong(1), answered(1, true)}, {{F(1), 1}}},
        {"two in a row: gone", {wrong(1), answered(1, true), answered(1, true)}, {}},
        {"a wrong drop between starts the run again",
         {wrong(1), answered(1, true), wrong(1), answered(1, true)},
         {{F(1), 1}}},
        {"an answer after a wrong drop does not count",
         {wrong(1), answered(1, false), answered(1, true)},
         {{F(1), 1}}},
        {"answers of others change nothing", {wrong(1), answered(2, true), answered(2, true)}, {{F(1), 0}}},
    };
    for (const Case& c : cases) {
        std::vector<Mistake> list;
        for (const Step& step : c.steps)
            step(list);
        EXPECT_EQ(list, c.list) << c.what;
    }
}

TEST(Mistakes, KeepsTheFiftyMostRecent) {
    std::vector<Mistake> list;
    // Sixty distinct facts overflow the fifty places by ten, so F(0) to F(9) fall off the front.
    for (int i = 0; i < 60; ++i)
        Mistakes::RecordWrong(list, F(i));
    ASSERT_EQ(list.size(), Mistakes::kKept);
    EXPECT_EQ(list.front().fact, F(10));
    EXPECT_EQ(list.back().fact, F(59));
    Mistakes::RecordWrong(list, F(10)); // the oldest, wrong again: now the newest
    // The repeated fact gives up its old place as it moves, so the size holds and no other entry
    // is pushed out.
    EXPECT_EQ(list.size(), Mistakes::kKept);
    EXPECT_EQ(list.front().fact, F(11));
    EXPECT_EQ(list.back().fact, F(10));
}

TEST(Mistakes, StoredTextReadsBackAndDamagedLinesAreSkipped) {
    const std::vector<Mistake> list{
        {{"3 × ? = 12", 4}, 0}, {{"? + 4 = 7", 3}, 1}, {{"(7 + 8) ÷ 5 = ?", 3}, 0}};
    // A line holds the run, the digit, then the equation, which comes last because it has spaces
    // of its own.
    EXPECT_EQ(Mistakes::Format(list), "0 4 3 × ? = 12\n1 3 ? + 4 = 7\n0 3 (7 + 8) ÷ 5 = ?\n");
    EXPECT_EQ(Mistakes::Parse(Mistakes::Format(list)), list);
    const std::string damaged = "0 4 3 × ? = 12\n"
                                "2 3 ? + 4 = 7\n" // a run that would have left
                                "0 x ? + 1 = 2\n" // an answer that is no digit
                                "0 5 2 + 3 = 5\n" // no slot
                                "0 4\n"           // nothing printed
                                "garbage\n"
                                "0 4 3 × ? = 12\n" // listed once
                                "1 8 7 × ? = 56";  // the last line without its line break
    EXPECT_EQ(Mistakes::Parse(damaged),
              (std::vector<Mistake>{{{"3 × ? = 12", 4}, 0}, {{"7 × ? = 56", 8}, 1}}));
    EXPECT_TRUE(Mistakes::Parse("").empty());
}

// The recorder in a scene: wrong drops through the dragging's release, answers through the
// board's fired action.
class MistakeRecorderTest : public test::ChallengeTest {
  protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        GameController::State = GameState::Playing;
        chose = SceneObject::Create("Chose")->AddComponent<ChoseController>();
        SceneObject::Create("Recorder")->AddComponent<MistakeRecorder>();
        SceneObject* holder = SceneObject::Create("AnswerHolder");
        slot = holder->AddComponent<Answer>();
        slot->answer = 4;
        slot->printed = "3 × ? = 12";
        // Release takes the slot's first child as the thing that was hit, so the holder needs one
        // before a drop.
        holder->CreateChild("Answer");
        Frame();
    }
    // What a release over the slot's collider hands the judge.
    void Release(int digit) {
        SceneObject* block = SceneObject::Create("Block");
        block->AddComponent<Number>()->number = digit;
        RaycastHit hit;
        hit.sceneObject = slot->transform()->GetChild(0)->sceneObject();
        Answer::JudgeRelease({hit}, *block->GetComponent<Number>());
    }
    std::vector<Mistake> Stored() { return Mistakes::Load(); }

    ChoseController* chose = nullptr;
    Answer* slot = nullptr;
};

TEST_F(MistakeRecorderTest, AWrongReleaseOnTheSlotIsRecordedAndARightOneIsNot) {
    std::vector<std::pair<Answer*, int>> heard;
    Connection c = Answer::OnWrongDrop += [&](Answer* a, int n) { heard.push_back({a, n}); };
    Release(4);
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(slot->wrongDrops, 0);
    Release(7);
    EXPECT_EQ(slot->wrongDrops, 1);
    EXPECT_EQ(heard, (std::vector<std::pair<Answer*, int>>{{slot, 7}}));
    // The event carries the dropped 7, while the stored fact carries 4, the digit that would have
    // been right.
    EXPECT_EQ(Stored(), (std::vector<Mistake>{{{"3 × ? = 12", 4}, 0}}));
    Answer::JudgeRelease({}, *slot); // nothing hit, and no Number: no drop at all
    EXPECT_EQ(slot->wrongDrops, 1);
}

TEST_F(MistakeRecorderTest, ARightAnswerCountsOncePerShowingAndOnlyWithoutAWrongDropOnIt) {
    Mistakes::Wrong({"3 × ? = 12", 4});
    chose->answer = slot;
    Release(2); // this showing has had a wrong drop
    // The fired action counts as an answer to chose->answer. With a wrong drop on that slot it is
    // not clean, so the run stays at 0.
    board->FightActioon(GemType::Punch, 5);
    EXPECT_EQ(Stored(), (std::vector<Mistake>{{{"3 × ? = 12", 4}, 0}}));

    SceneObject* again = Instantiate(slot->sceneObject());
    Frame();
    chose->answer = again->GetComponent<Answer>();
    // Cleared by hand because the slot it was copied from has had a wrong drop, and a count above
    // 0 would make this answer unclean.
    again->GetComponent<Answer>()->wrongDrops = 0;
    board->FightActioon(GemType::Punch, 5);
    board->FightActioon(GemType::Punch, 5); // the same showing fires no second answer
    EXPECT_EQ(Stored(), (std::vector<Mistake>{{{"3 × ? = 12", 4}, 1}}));

    SceneObject* third = Instantiate(slot->sceneObject());
    Frame();
    third->GetComponent<Answer>()->wrongDrops = 0;
    chose->answer = third->GetComponent<Answer>();
    // The run stood at 1 after the second showing, so this clean answer is the second and takes
    // the entry off the list.
    board->FightActioon(GemType::Punch, 5);
    EXPECT_TRUE(Stored().empty()) << "two clean answers in a row";
}

} // namespace
} // namespace nb
