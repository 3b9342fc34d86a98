/*
 * Drives diagnostic and loading helpers of the UI through whole engine frames and compares what
 * they leave behind, such as text colours, GUI draw commands, positions and active flags. The
 * expected numbers rest on the length of a frame, 1/60 s unless RunFrames is given another. The
 * log echo and the time scale are set through static calls, so whoever changes them here puts them
 * back for the next test.
 */
#include "platform/gui.h"
#include "platform/log.h"
#include "platform/render/texture.h"
#include "platform/scene_manager.h"
#include "support/near.h"
#include "ui/exception_handler.h"
#include "ui/format_txt.h"
#include "ui/fps_counter.h"
#include "ui/key_toggle.h"
#include "ui/loading_screen.h"
#include "ui/screens_fixture.h"
#include "ui/show_while_loading.h"
#include "ui/tutorial_hand.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace nb {
namespace {

constexpr test::Near ExpectNear{1e-3f};

using DiagnosticsTest = test::ScreensTest;

TEST_F(DiagnosticsTest, LoadingTextPulsesWithTheGameClock) {
    // A triangle wave with a period of 2 s: alpha climbs from 0 to 1 in one second and falls back
    // in the next. At 4.25 s two periods are over, and 0.25 s into the third gives 0.25.
    const struct {
        float time, alpha;
    } rule[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {1.5f, 0.5f}, {2, 0}, {3, 1}, {4.25f, 0.25f}};
    for (const auto& r : rule)
        EXPECT_FLOAT_EQ(LoadingScreen::Opacity(r.time), r.alpha) << r.time;

    // Through the frame: the text below the component is found at creation.
    SceneObject* layer = CreateUiObject("Loading", canvas->transform());
    Text* text = CreateUiObject("Text", layer->transform())->AddComponent<Text>();
    text->color = {0.2f, 0.3f, 0.4f, 1};
    layer->AddComponent<LoadingScreen>();
    for (float alpha : {0.5f, 1.0f, 0.5f, 0.0f}) { // at 0.5, 1, 1.5 and 2 s
        Frame(30);
        EXPECT_NEAR(text->color.a, alpha, 1e-4f) << "at " << Time::time() << " s";
    }
    EXPECT_EQ(text->color.b, 0.4f);
}

class ExceptionHandlerTest : public DiagnosticsTest {
  protected:
    void SetUp() override {
        DiagnosticsTest::SetUp();
        Log::SetEchoToStderr(false);
        handler = SceneObject::Create("Diagnostics")->AddComponent<ExceptionHandler>();
    }
    void TearDown() override {
        Log::SetEchoToStderr(true);
        DiagnosticsTest::TearDown();
    }
    // The label drawn in the last frame's GUI pass, if any.
    const GUIDrawCommand* Label() const {
        for (const GUIDrawCommand& cmd : GUI::drawList())
            if (cmd.kind == GUIDrawCommand::Kind::Label) return &cmd;
        return nullptr;
    }
    ExceptionHandler* handler = nullptr;
};

TEST_F(ExceptionHandlerTest, AnErrorShowsAtOnceFadesOverThreeSecondsAndANewOneReplacesIt) {
    Frame();
    EXPECT_EQ(Label(), nullptr) << "nothing logged: nothing shown";
    EXPECT_FLOAT_EQ(handler->t, 0);

    std::vector<LogMessage> heard;
    ScopedLogSubscription listen([&](const LogMessage& m) { heard.push_back(m); });
    Log::Exception(std::runtime_error("boom"));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(handler->error, "Exception: " + heard[0].text + "\n" + heard[0].stackTrace);
    EXPECT_NE(heard[0].text.find("boom"), std::string::npos);

    // The fade: 1 − (3x² − 2x³) of the time since the message over 3 s.
    const struct {
        // Frames add up from row to row: 1, 90, 180 and 240 since the message. At 90 frames, 1.5
        // s, x is 0.5 and 1 − (0.75 − 0.25) gives 0.5. The last row runs past the 3 s to show that
        // the opacity stays at 0 and the label is still drawn.
        int frames;
        float opacity;
    } fade[] = {{1, 1}, {89, 0.5f}, {90, 0}, {60, 0}};
    std::shared_ptr<Texture2D> background;
    for (const auto& f : fade) {
        Frame(f.frames);
        EXPECT_NEAR(handler->t, f.opacity, 2e-3f) << f.frames;
        EXPECT_NEAR(handler->style.textColor.a, f.opacity, 2e-3f);
        EXPECT_EQ(handler->style.textColor.r, 1) << "red";
        ASSERT_NE(Label(), nullptr);
        EXPECT_EQ(Label()->text, handler->error);
        EXPECT_TRUE(Label()->style.wordWrap);
        EXPECT_EQ(Label()->style.fontSize, 30);
        // One background texture, refilled with white at the text's opacity.
        if (!background) background = handler->style.background;
        EXPECT_EQ(handler->style.background, background) << "kept, not made anew";
        EXPECT_NEAR(background->appliedRGBA8()[3] / 255.0f, f.opacity, 1 / 255.0f + 2e-3f);
        EXPECT_EQ(background->appliedRGBA8()[0], 255);
    }

    Frame(30);
    Log::Error("first");
    Frame(60); // part-way through its fade
    EXPECT_LT(handler->t, 0.9f);
    Log::Error("second");
    Frame();
    EXPECT_EQ(handler->error.rfind("Error: second\n", 0), 0u) << handler->error;
    EXPECT_NEAR(handler->t, 1, 1e-3f) << "a newer error starts again at full opacity";
}

TEST_F(ExceptionHandlerTest, PlainLogsWarningsAndAssertionsChangeNothing) {
    Log::Error("kept");
    Frame(60);
    // About 0.74 after 60 frames, where x is 1/3; had one of the next three messages been taken
    // for an error, the fade would start again near 1.
    const float t = handler->t;
    Log::Warning("careful");
    Log::Info("hello");
    Log::Assert("odd");
    Frame();
    EXPECT_EQ(handler->error.rfind("Error: kept\n", 0), 0u);
    EXPECT_LT(handler->t, t) << "the fade goes on";

    // No frame runs between these calls, so switching the handler off and on has to take effect at
    // once, and the text of an error has to be taken over while it is being logged.
    handler->SetEnabled(false);
    Log::Error("unheard");
    handler->SetEnabled(true);
    EXPECT_EQ(handler->error.rfind("Error: kept\n", 0), 0u) << "a disabled overlay does not listen";
    Log::Error("heard");
    EXPECT_EQ(handler->error.rfind("Error: heard\n", 0), 0u);

    std::shared_ptr<Texture2D> filled = ExceptionHandler::FillTexture(3, 2, {0, 1, 0, 0.5f});
    ASSERT_EQ(filled->appliedRGBA8().size(), 3u * 2 * 4);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(filled->GetPixels()[i], (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(filled->appliedRGBA8()[1], 255) << "committed";
}

TEST_F(DiagnosticsTest, FrameCounterShowsTheFramesOfEachSecondInRealTime) {
    const struct {
        int fps;
        float timeScale;
    } cases[] = {{60, 1}, {30, 1}, {144, 1}, {60, 0}}; // the last one paused: real time still counts
    for (const auto& c : cases) {
        Text* text = CreateUiObject("Fps", canvas->transform())->AddComponent<Text>();
        auto* formatted = text->sceneObject()->AddComponent<FormatTxt>();
        formatted->txt = text;
        formatted->format = "(data) FPS";
        text->sceneObject()->AddComponent<FpsCounter>()->fps = formatted;
        Time::SetTimeScale(c.timeScale);
        const std::string label = std::to_string(c.fps) + " fps at time scale " + std::to_string(c.timeScale);
        // One frame short of a second: at 144 fps, 143 frames of 1/144 s must leave the text empty
        // and the 144th must write the number.
        engine_->RunFrames(c.fps - 1, 1.0f / float(c.fps));
        EXPECT_EQ(text->text, "") << label << ": not a second yet";
        engine_->RunFrames(1, 1.0f / float(c.fps));
        EXPECT_EQ(text->text, std::to_string(c.fps) + " FPS") << label;
        // Emptied because the next reading is the same number: without this, an update before the
        // second is over would go unnoticed.
        text->text.clear();
        engine_->RunFrames(c.fps - 1, 1.0f / float(c.fps));
        EXPECT_EQ(text->text, "") << label << ": once a second";
        engine_->RunFrames(1, 1.0f / float(c.fps));
        EXPECT_EQ(text->text, std::to_string(c.fps) + " FPS") << label;
        Time::SetTimeScale(1);
        DestroyImmediate(text->sceneObject());
    }
}

TEST_F(DiagnosticsTest, TutorialHandRunsRoundTheSampledLoopInItsObjectsSpace) {
    SceneObject* path = SceneObject::Create("Path");
    // With this offset and scale a local point p lands at (10, 5, 0) + 2p, so a hand that skipped
    // the path's transform would show up as misplaced.
    path->transform()->SetPosition({10, 5, 0});
    path->transform()->SetLocalScale({2, 2, 2});
    SceneObject* handGo = SceneObject::Create("Hand");
    auto* hand = path->AddComponent<TutorialHand>();
    hand->handTf = handGo->transform();
    hand->points = {{0, 0, 0}, {100, 0, 0}};
    hand->speed = 60; // one unit per 1/60 s frame
    Frame();
    const std::vector<Vec3>& lis = hand->lis;
    ASSERT_GE(lis.size(), 20u) << "there and back, every 10 units";
    ExpectNear(lis.back(), Vec3::zero); // a closed loop ends where it starts
    ExpectNear(handGo->transform()->position(), path->transform()->TransformPoint(hand->GetPoint(0)));
    ExpectNear(hand->GetPoint(0), lis[0]);
    // The hand was placed at distance 0 first and moved on by 60 / 60 = 1 afterwards; the other
    // order would have put it at GetPoint(1).
    EXPECT_FLOAT_EQ(hand->dis, 1);

    const int n = int(lis.size());
    // Distance 35 is 3.5 steps of 10, so the point lies half-way between samples 3 and 4. The step
    // from the last sample back to the first counts as 10 too, which makes a round 10n long: 10(n
    // + 2) is one round and 20 more, at sample 2.
    const struct {
        float dis;
        Vec3 at;
    } samples[] = {
        {30, lis[3]},                   // on a sample
        {35, (lis[3] + lis[4]) * 0.5f}, // half-way to the next
        {10.0f * float(n - 1), lis[size_t(n - 1)]},
        {10.0f * float(n - 1) + 5, (lis[size_t(n - 1)] + lis[0]) * 0.5f}, // round the loop
        {10.0f * float(n + 2), lis[2]},                                   // the second time round
    };
    for (const auto& s : samples) {
        ExpectNear(hand->GetPoint(s.dis), s.at);
        hand->dis = s.dis;
        Frame();
        ExpectNear(handGo->transform()->position(), Vec3(10, 5, 0) + s.at * 2.0f);
    }
}

TEST_F(DiagnosticsTest, KeyToggleFlipsItsTargetOnEachPress) {
    SceneObject* counter = CreateUiObject("Fps", canvas->transform());
    counter->SetActive(false);
    // The toggle sits on the canvas, not on the counter, so it stays active while its target is
    // switched off.
    auto* toggle = canvas->AddComponent<KeyToggle>();
    toggle->target = counter;
    for (bool shown : {true, false, true}) {
        Run(InputScript().PressKey(Key::F3));
        EXPECT_EQ(counter->activeSelf(), shown);
    }
    Run(InputScript().PressKey(Key::F4).Type("x"));
    EXPECT_TRUE(counter->activeSelf()) << "another key";
}

TEST_F(DiagnosticsTest, LoadingIsShownOnTheLastPictureBeforeTheSceneIsBuiltAnew) {
    SceneManager::Register("Next", [](Scene&) {});
    SceneObject* loading = CreateUiObject("Loading", canvas->transform());
    loading->SetActive(false);
    canvas->AddComponent<ShowWhileLoading>()->target = loading;
    std::vector<bool> drawnShown;
    // Find passes over inactive objects, so the hook records whether the loading object was
    // showing when the frame was drawn. LoadScene only asks for the change: the next frame is
    // still drawn from the old scene, now with the loading object on, and "Next" is active once
    // that frame is over.
    engine_->AddHook(FrameStage::Render,
                     [&] { drawnShown.push_back(SceneObject::Find("Canvas/Loading") != nullptr); });
    Frame();
    SceneManager::LoadScene("Next");
    Frame();
    EXPECT_EQ(drawnShown, (std::vector<bool>{false, true}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
}

} // namespace
} // namespace nb
