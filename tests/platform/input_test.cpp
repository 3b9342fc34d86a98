/*
 * Drives the pointer and keyboard state the way a frame loop does: feed events, call Input::Poll,
 * then read. Feeds only queue up, and Poll turns the queue into the state of one frame, so edges
 * and typed text last until the next Poll. A scripted sequence is played through the same Poll and
 * read with the same getters. Input and Screen are static, which is why the fixture resets the
 * input around each test.
 */
#include "platform/input.h"

#include "platform/screen.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

struct Sample {
    bool held, down, up;
    Vec2 position;
};

Sample Read() {
    return {Input::pointerHeld(), Input::pointerDown(), Input::pointerUp(), Input::pointerPosition()};
}

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears whatever an earlier test left queued or held. The height of 800 set next is what
        // the top-left conversions below rely on.
        Input::Reset();
        Screen::SetSize(400, 800);
    }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, FeedsApplyAtPollAndEdgesLastOneFrame) {
    Input::FeedPointerDown({10, 20});
    EXPECT_FALSE(Input::pointerHeld()); // nothing until the frame starts
    struct Step {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*feed)();
        bool held, down, up;
    };
    // The rows run in order on one Input without a reset, so each expectation depends on the rows
    // before it; moving a row changes its meaning.
    const Step steps[] = {
        {[] {}, true, true, false}, // the press queued above
        {[] {
             Input::FeedPointerMove({30, 40});
         },
         true, false, false}, // held, no new edge
        {[] {
             Input::FeedPointerUp({35, 45});
         },
         false, false, true},
        {[] {}, false, false, false},
        // a press and release inside one frame reports both edges
        {[] {
             Input::FeedPointerDown({1, 1});
             Input::FeedPointerUp({2, 2});
         },
         false, true, true},
        // a second release without a press is no edge
        {[] {
             Input::FeedPointerUp({2, 2});
         },
         false, false, false},
    };
    for (const Step& s : steps) {
        s.feed();
        Input::Poll();
        Sample now = Read();
        EXPECT_EQ(now.held, s.held);
        EXPECT_EQ(now.down, s.down);
        EXPECT_EQ(now.up, s.up);
    }
    EXPECT_EQ(Input::pointerPosition(), Vec2(2, 2));
}

// A press and a move fed within one frame: the press is known where it went down.
TEST_F(InputTest, APressRemembersWhereItWentDownInItsFrame) {
    Input::FeedPointerDown({10, 20});
    Input::FeedPointerMove({60, 90});
    Input::Poll();
    EXPECT_EQ(Input::pointerDownPosition(), Vec2(10, 20));
    EXPECT_EQ(Input::pointerPosition(), Vec2(60, 90));
    Input::FeedPointerMove({70, 95});
    Input::Poll();
    EXPECT_EQ(Input::pointerDownPosition(), Vec2(70, 95)) << "no press this frame: where it is";
}

TEST_F(InputTest, GuiPositionIsMeasuredFromTheTop) {
    Input::FeedPointerMove({100, 600});
    Input::Poll();
    // The two systems count y from opposite edges: 800 - 600 = 200. The reverse conversion below
    // maps y 0 to 800.
    EXPECT_EQ(Input::guiPointerPosition(), Vec2(100, 200));
    EXPECT_EQ(Input::FromTopLeft({5, 0}), Vec2(5, 800));
}

TEST_F(InputTest, TypedTextAndKeysKeepTheirOrderForOneFrame) {
    Input::FeedText("ab");
    Input::FeedKey(Key::Backspace);
    Input::FeedText("c");
    Input::Poll();
    EXPECT_EQ(Input::typed(),
              (std::vector<TypedInput>{{Key::None, "ab"}, {Key::Backspace, ""}, {Key::None, "c"}}));
    // The string joins only the text entries. Backspace does not remove the "b"; a reader that
    // needs the edits in order has to walk typed().
    EXPECT_EQ(Input::inputString(), "abc");
    EXPECT_TRUE(Input::GetKeyDown(Key::Backspace));
    EXPECT_FALSE(Input::GetKeyDown(Key::Enter));
    Input::Poll();
    EXPECT_TRUE(Input::typed().empty());
}

TEST_F(InputTest, ScriptedDragGoesThroughTheSameState) {
    auto script = std::make_shared<InputScript>();
    script->Drag({0, 0}, {40, 80}, 4).Wait(1).Tap({7, 7}).Type("9");
    Input::Play(script);
    std::vector<Sample> frames;
    std::string typed;
    // The second condition guarantees at least one Poll, whatever playing() says before the first
    // frame. Each turn stands for one frame.
    while (Input::playing() || frames.empty()) {
        Input::Poll();
        frames.push_back(Read());
        typed += Input::inputString();
    }
    ASSERT_EQ(frames.size(), 10u); // press, 4 moves, release, wait, tap (2), type
    EXPECT_TRUE(frames[0].down && frames[0].held);
    // Four moves cover (40, 80) in steps of (10, 20). Frame 0 is the press, so frame 2 is the
    // second move: (20, 40). The target is reached in frame 4 with the pointer still held, and the
    // release gets frame 5 to itself.
    EXPECT_EQ(frames[2].position, Vec2(20, 40));
    EXPECT_TRUE(frames[4].held && !frames[4].up);
    EXPECT_EQ(frames[4].position, Vec2(40, 80));
    EXPECT_TRUE(frames[5].up && !frames[5].held);
    EXPECT_TRUE(frames[7].down && frames[8].up);
    EXPECT_EQ(typed, "9");
}

} // namespace
} // namespace nb
