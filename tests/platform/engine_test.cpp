/*
 * Steps an engine with chosen frame durations and checks which callbacks run, in what order and
 * how often. Recorders append "name:event" entries to a log, and hooks mark the stages between
 * them. A frame goes from input through first starts, physics steps, the frame and after-frame
 * passes, animation and rendering to the GUI; delayed destruction is settled at its end. Physics
 * steps are 0.02 s by default, so the durations decide whether a physics entry appears in an exact
 * comparison. Time, input, GUI state and execution order are reached through statics, so tests put
 * back what would outlast their engine.
 */
#include "platform/engine.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/resources.h"

#include "recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace nb {
namespace {

using test::CallLog;
using test::Recorder;
using Log = std::vector<std::string>;

TEST(Engine, OneFrameRunsTheCallbacksInFrameOrder) {
    CallLog log; // outlives the engine, whose teardown still reports
    Engine engine;
    std::vector<std::string> stages;
    engine.AddHook(FrameStage::Input, [&] { log.Add("hook:input"); });
    engine.AddHook(FrameStage::Physics, [&] { log.Add("hook:physics"); });
    engine.AddHook(FrameStage::Animation, [&] { log.Add("hook:animation"); });
    engine.AddHook(FrameStage::Render, [&] { log.Add("hook:render"); });
    engine.AddHook(FrameStage::GuiBegin, [&] { log.Add("hook:gui-begin"); });
    engine.AddHook(FrameStage::GuiEnd, [&] { log.Add("hook:gui-end"); });

    // Creation and enabling are reported from inside AddComponent, before any frame; the start
    // waits for the first step.
    SceneObject::Create("a")->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log.entries, (Log{"a:create", "a:enable"}));
    log.Clear();

    engine.Step(0.02f); // exactly one physics step
    // Components take their physics step before the physics hooks, and their GUI callback falls
    // between the two GUI hooks.
    EXPECT_EQ(log.entries, (Log{"hook:input", "a:start", "a:physics", "hook:physics", "a:frame", "a:after",
                                "hook:animation", "hook:render", "hook:gui-begin", "a:gui", "hook:gui-end"}));
}

// Input and the GUI pass are steps of every frame, with or without a camera or a canvas.
TEST(Engine, EveryFramePollsTheInputAndStartsAFreshGuiPass) {
    Engine engine;
    // Input is static and not tied to this engine, so it is cleared here and again at the end for
    // the tests that follow.
    Input::Reset();
    std::vector<bool> downInFrame;
    engine.AddHook(FrameStage::Input, [&] { downInFrame.push_back(Input::pointerDown()); });
    Input::FeedPointerDown({3, 4});
    engine.Step(0.02f);
    engine.Step(0.02f);
    // The press shows as down for a single frame, while the pointer's position stays after it.
    EXPECT_EQ(downInFrame, (std::vector<bool>{true, false})) << "one poll per frame, before the hooks";
    EXPECT_EQ(Input::pointerPosition(), Vec2(3, 4));

    // Drawn and coloured outside a frame; the next step's GUI pass has to discard both.
    GUI::Label({0, 0, 10, 10}, "left from before");
    GUI::color = Color::red;
    engine.Step(0.02f);
    EXPECT_TRUE(GUI::drawList().empty());
    EXPECT_EQ(GUI::color, Color::white);
    Input::Reset();
}

TEST(Engine, PhysicsStepsFollowScaledTime) {
    CallLog log; // outlives the engine, whose teardown still reports
    Engine engine;
    SceneObject::Create("a")->AddComponent<Recorder>(&log, "a");
    auto physicsSteps = [&] { return std::count(log.entries.begin(), log.entries.end(), "a:physics"); };
    struct Case {
        float timeScale, dt;
        int frames;
        long steps;
    };
    // Steps are frames * dt * scale / 0.02: 4 * 0.05 gives 10, 5 * 0.04 * 0.5 gives 5, and 10 *
    // 0.01 * 2 gives 10. The cases share one engine, so each total is a whole number of steps and
    // leaves no remainder for the next case.
    const Case cases[] = {{1, 0.05f, 4, 10}, {0.5f, 0.04f, 5, 5}, {0, 0.1f, 10, 0}, {2, 0.01f, 10, 10}};
    for (const Case& c : cases) {
        log.Clear();
        engine.SetTimeScale(c.timeScale);
        engine.RunFrames(c.frames, c.dt);
        EXPECT_EQ(physicsSteps(), c.steps) << "time scale " << c.timeScale;
    }
}

TEST(Engine, FirstRunsAndFramesFollowExecutionOrderThenCreation) {
    Engine::SetExecutionOrder<test::EarlyRecorder>(-10);
    Engine::SetExecutionOrder<test::LateRecorder>(10);
    CallLog log; // outlives the engine, whose teardown still reports
    Engine engine;
    // Created in an order that differs from the expected one, so creation order alone cannot pass
    // the test.
    SceneObject::Create("late")->AddComponent<test::LateRecorder>(&log, "late");
    SceneObject::Create("plain1")->AddComponent<Recorder>(&log, "plain1");
    SceneObject::Create("early")->AddComponent<test::EarlyRecorder>(&log, "early");
    SceneObject::Create("plain2")->AddComponent<Recorder>(&log, "plain2");
    log.Clear();
    engine.Step(0.01f); // no physics step
    Log starts, frames;
    for (const auto& e : log.entries) {
        if (e.ends_with(":start")) starts.push_back(e.substr(0, e.find(':')));
        if (e.ends_with(":frame")) frames.push_back(e.substr(0, e.find(':')));
    }
    // The two plain recorders share order 0, so their creation decides between them.
    EXPECT_EQ(starts, (Log{"early", "plain1", "plain2", "late"}));
    EXPECT_EQ(frames, starts);
    // The order belongs to the type, not to the engine, and would carry over into later tests.
    Engine::SetExecutionOrder<test::EarlyRecorder>(0);
    Engine::SetExecutionOrder<test::LateRecorder>(0);
}

// Adds a recorder while frames run and destroys a peer at once, to check snapshot iteration.
class Spawner : public Behaviour {
  public:
    explicit Spawner(CallLog* log) : log_(log) {}
    // Has to be set before the first frame, which destroys its target.
    Ref<Recorder> victim;
    void OnFrame() override {
        // Later frames stop here, so the spawn and the destruction happen once.
        if (spawned_) return;
        spawned_ = true;
        SceneObject::Create("spawned")->AddComponent<Recorder>(log_, "spawned");
        // Immediate rather than at frame end, so the victim disappears while the pass is still
        // walking its components.
        DestroyImmediate(victim.get());
    }

  private:
    // Borrowed: the log has to outlive this component.
    CallLog* log_;
    bool spawned_ = false;
};

TEST(Engine, ComponentsAddedOrRemovedDuringAPassAreSafe) {
    CallLog log; // outlives the engine, whose teardown still reports
    Engine engine;
    auto* spawner = SceneObject::Create("spawner")->AddComponent<Spawner>(&log);
    // The victim comes after the spawner in creation order, so it is destroyed before its turn.
    spawner->victim = SceneObject::Create("victim")->AddComponent<Recorder>(&log, "victim");
    // Stands behind the victim in the pass, to show that the walk goes on past the removed entry.
    SceneObject* tail = SceneObject::Create("tail");
    tail->AddComponent<Recorder>(&log, "tail");
    engine.Step(0.01f);
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "victim:frame"), 0);
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "spawned:frame"), 0); // waits a frame
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "tail:frame"), 1);
    log.Clear();
    // The newcomer gets its start in its first whole frame, ahead of its frame callback.
    engine.Step(0.01f);
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "spawned:start"), 1);
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "spawned:frame"), 1);
}

TEST(Engine, DestroyWithDelayCountsScaledTime) {
    CallLog log; // outlives the engine, whose teardown still reports
    Engine engine;
    SceneObject* go = SceneObject::Create("doomed");
    go->AddComponent<Recorder>(&log, "doomed");
    Ref<SceneObject> ref = go;
    engine.SetTimeScale(0.5f);
    Destroy(go, 1.0f); // 1 s of game time = 2 s of real time at half speed
    // 19 * 0.1 * 0.5 is 0.95 s of game time, just short of the delay; the twentieth frame reaches
    // 1 s.
    engine.RunFrames(19, 0.1f);
    EXPECT_TRUE(ref);
    engine.Step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.entries.back(), "doomed:destroy");
}

TEST(Engine, DestroyTakesChildrenAndHappensAtFrameEnd) {
    CallLog log; // outlives the engine, whose teardown still reports
    Engine engine;
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = parent->CreateChild("child");
    child->AddComponent<Recorder>(&log, "child");
    Ref<SceneObject> childRef = child;
    Destroy(parent);
    EXPECT_TRUE(childRef); // still whole until the frame ends
    engine.Step(0.01f);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.activeScene().rootCount(), 0);
    // Only the last two entries matter here; the creation and frame callbacks come before them.
    // Even a child that goes with its parent is disabled before it is destroyed.
    Log tail(log.entries.end() - 2, log.entries.end());
    EXPECT_EQ(tail, (Log{"child:disable", "child:destroy"}));
}

TEST(Engine, DestroyingAComponentLeavesItsObject) {
    CallLog log;
    Engine engine;
    SceneObject* go = SceneObject::Create("a");
    Ref<Recorder> first = go->AddComponent<Recorder>(&log, "first");
    go->AddComponent<Recorder>(&log, "second");
    Destroy(first.get());
    // Two frames of 0.005 s stay below one physics step, which keeps physics out of the exact list
    // below.
    engine.Step(0.005f);
    EXPECT_FALSE(first);
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "first:destroy"), 1);
    log.Clear();
    engine.Step(0.005f);
    // There is no start entry, because the survivor had its start in the first frame.
    EXPECT_EQ(log.entries, (Log{"second:frame", "second:after", "second:gui"}));
}

TEST(Engine, DeactivatedObjectsGetNoCallbacks) {
    CallLog log; // outlives the engine, whose teardown still reports
    Engine engine;
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = parent->CreateChild("child");
    child->AddComponent<Recorder>(&log, "child");
    engine.Step(0.01f);
    log.Clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched; it is inactive through its parent alone.
    EXPECT_TRUE(child->activeSelf());
    // Together with the frame before, this makes 0.04 s, exactly two physics steps.
    engine.RunFrames(3, 0.01f); // leaves no time for a physics step in the next frame
    EXPECT_EQ(log.entries, (Log{"child:disable"}));
    log.Clear();
    parent->SetActive(true);
    engine.Step(0.01f);
    // Coming back brings an enable, but no second create or start.
    EXPECT_EQ(log.entries, (Log{"child:enable", "child:frame", "child:after", "child:gui"}));
}

TEST(Engine, ObjectsCreatedInactiveAreCreatedOnFirstActivation) {
    CallLog log; // outlives the engine, whose teardown still reports
    Engine engine;
    engine.SetFixedDeltaTime(1); // keeps physics steps out of this test
    SceneObject* go = SceneObject::Create("later");
    go->SetActive(false);
    auto* recorder = go->AddComponent<Recorder>(&log, "later");
    engine.Step(0.01f);
    EXPECT_TRUE(log.entries.empty());
    // Disabled before the object is activated, to separate the two: activation brings the create,
    // and the enable waits for the component's own flag.
    recorder->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(log.entries, (Log{"later:create"}));
    recorder->SetEnabled(true);
    engine.Step(0.01f);
    // The log was not cleared, so this also shows that create did not run a second time.
    EXPECT_EQ(log.entries, (Log{"later:create", "later:enable", "later:start", "later:frame", "later:after",
                                "later:gui"}));
}

TEST(Engine, QuitReachesLiveComponentsOnce) {
    CallLog log; // outlives the engine, whose teardown still reports
    Engine engine;
    SceneObject::Create("a")->AddComponent<Recorder>(&log, "a");
    SceneObject* off = SceneObject::Create("off");
    off->AddComponent<Recorder>(&log, "off");
    // Deactivated before the quit, so it must not hear of it.
    off->SetActive(false);
    log.Clear();
    engine.Quit();
    engine.Quit();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(log.entries, (Log{"a:quit"}));
}

TEST(Engine, TimeFollowsScaleAndFixedStepsInsidePhysics) {
    Engine engine;
    engine.SetTimeScale(0.5f);
    engine.RunFrames(10, 0.1f);
    // Ten frames of 0.1 s at half speed: 0.5 s of game time, 1 s of real time.
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 10u);
    // A value no step can have, so the check fails if the hook does not run.
    float dtInPhysics = -1;
    engine.AddHook(FrameStage::Physics, [&] { dtInPhysics = Time::deltaTime(); });
    engine.Step(0.1f);
    // Inside a physics step the frame's 0.05 s gives way to the fixed step, so the same code can
    // read deltaTime in both passes.
    EXPECT_FLOAT_EQ(dtInPhysics, Time::fixedDeltaTime());
    EXPECT_THROW(engine.SetTimeScale(-1), UsageError);
}

TEST(Engine, AHoldStopsTheWorldForItsFramesAndLeavesTheTimeScaleAlone) {
    Engine engine;
    int physicsSteps = 0;
    engine.AddHook(FrameStage::Physics, [&] { ++physicsSteps; });
    engine.RunFrames(2, 0.02f);
    const int stepsBefore = physicsSteps;
    engine.HoldWorld(3);
    engine.HoldWorld(2); // the longer hold wins
    engine.RunFrames(3, 0.02f);
    // The two frames before the hold, and nothing since. Real time counts all five frames: 5 *
    // 0.02 = 0.1.
    EXPECT_NEAR(Time::time(), 0.04f, 1e-5f) << "the game clock stood still";
    EXPECT_NEAR(Time::unscaledTime(), 0.1f, 1e-5f);
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_EQ(physicsSteps, stepsBefore);
    EXPECT_EQ(Time::timeScale(), 1);
    // The fourth frame since the hold began; had the two holds added up, it would still stand.
    engine.Step(0.02f);
    EXPECT_NEAR(Time::deltaTime(), 0.02f, 1e-6f) << "3 frames, then on";

    engine.SetTimeScale(0); // a pause that comes during a hold outlasts it
    engine.HoldWorld(1);
    // One held frame and two more, which stay still because the time scale is 0 and the end of a
    // hold does not restore it.
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST(Engine, HooksRunByOrderAndCanBeRemoved) {
    Engine engine;
    Log calls;
    engine.AddHook(
        FrameStage::Render, [&] { calls.push_back("ui"); }, 10);
    // Registered second but with the lowest order, so it runs first; the two hooks of order 10
    // keep the order of their registration.
    HookId scene3d = engine.AddHook(
        FrameStage::Render, [&] { calls.push_back("3d"); }, 0);
    engine.AddHook(
        FrameStage::Render, [&] { calls.push_back("ui2"); }, 10);
    engine.Step(0.01f);
    EXPECT_EQ(calls, (Log{"3d", "ui", "ui2"}));
    engine.RemoveHook(scene3d);
    calls.clear();
    engine.Step(0.01f);
    EXPECT_EQ(calls, (Log{"ui", "ui2"}));

    // A hook that removes a later one in the same stage: the removed one does not run.
    HookId later;
    // Captures the id by reference, because it is known only once the next line has registered the
    // hook.
    engine.AddHook(FrameStage::Input, [&] { engine.RemoveHook(later); });
    later = engine.AddHook(FrameStage::Input, [&] { calls.push_back("removed"); });
    calls.clear();
    engine.Step(0.01f);
    EXPECT_EQ(calls, (Log{"ui", "ui2"}));
}

TEST(Engine, DestroyingThePlacementAloneIsAnError) {
    Engine engine;
    SceneObject* go = SceneObject::Create("a");
    EXPECT_THROW(Destroy(go->transform()), UsageError);
    // Thrown because the engine above is still alive.
    EXPECT_THROW(Engine(), UsageError); // one engine at a time
}

} // namespace
} // namespace nb

namespace nb {
namespace {

class QuitButton : public Behaviour {
  public:
    // Quits in the middle of the frame pass, so the quit callbacks run while that pass is still
    // under way.
    void OnFrame() override { Engine::Current().Quit(); }
};

TEST(Engine, QuittingFromInsideAFrameCallbackIsSafe) {
    test::CallLog log;
    Engine engine;
    SceneObject::Create("button")->AddComponent<QuitButton>();
    // Created after the button, so their frame callbacks are still due when it quits. Both counts
    // of 50 show that the quit reaches them and that the interrupted pass is finished.
    for (int i = 0; i < 50; ++i)
        SceneObject::Create("r")->AddComponent<test::Recorder>(&log, "r");
    engine.Step(0.01f);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "r:quit"), 50);
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "r:frame"), 50);
}

TEST(Engine, TickTakesFrameDurationsFromTheClock) {
    Engine engine;
    auto clock = std::make_unique<ManualClock>();
    // The engine takes ownership of the clock, so this pointer is good only while the engine keeps
    // it.
    ManualClock* manual = clock.get();
    engine.SetClock(std::move(clock));
    engine.Tick(); // the first tick only starts the clock
    EXPECT_EQ(Time::unscaledDeltaTime(), 0);
    manual->Advance(0.05);
    engine.Tick();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
    manual->Advance(5); // a long stall is capped
    engine.Tick();
    // The cap holds for game time; the unscaled delta still reports the whole stall.
    EXPECT_FLOAT_EQ(Time::deltaTime(), engine.maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5);
}

TEST(Engine, PacedFramesHoldTheTargetFrameRate) {
    struct Case {
        int targetFrameRate;
        double work; // seconds each frame takes before it is paced
        float frameTime;
    };
    const Case cases[] = {
        {50, 0.005, 0.02f}, // short frames wait out the rest of 1/50 s
        {50, 0.03, 0.03f},  // long frames are not delayed further
        {-1, 0.005, 0.005f},
        {0, 0.005, 0.005f},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, so that its first tick starts the clock anew.
        Engine engine;
        auto clock = std::make_unique<ManualClock>();
        ManualClock* manual = clock.get();
        engine.SetClock(std::move(clock));
        engine.SetTargetFrameRate(c.targetFrameRate);
        for (int frame = 0; frame < 4; ++frame) {
            engine.Tick();
            manual->Advance(c.work);
            // Waits on the manual clock: after 0.005 s of work it has to add 0.015 s for the next
            // tick to see 0.02 s. The last tick therefore measures the third frame, pacing
            // included.
            engine.PaceFrame();
        }
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.frameTime) << "target " << c.targetFrameRate;
    }
}

// Each pass visits only the types that override its callback; overrides made in a base
// class or kept private, and those of copies, must still be called.
class FrameInBase : public Behaviour {
  public:
    // The test sets this on the original alone, so the copy can report only if Instantiate carries
    // the pointer over.
    Log* log = nullptr;
    void OnFrame() override { log->push_back(name() + ":frame"); }
};
// Declares no override of its own: the pass has to notice the inherited one.
class FromBase final : public FrameInBase {};
class PrivateCallbacks final : public Behaviour {
  public:
    Log* log = nullptr;

  private:
    void OnPhysicsStep() override { log->push_back(name() + ":physics"); }
    void OnAfterFrame() override { log->push_back(name() + ":after"); }
    void OnGui() override { log->push_back(name() + ":gui"); }
};
// Overrides no per-frame callback, so beyond its start it must leave no entry.
class Quiet final : public Behaviour {
  public:
    Log* log = nullptr;
    void OnStart() override { log->push_back(name() + ":start"); }
};

TEST(Engine, PassesReachInheritedPrivateAndCopiedOverrides) {
    Engine engine;
    Log log;
    SceneObject* a = SceneObject::Create("a");
    a->AddComponent<FromBase>()->log = &log;
    a->AddComponent<PrivateCallbacks>()->log = &log;
    a->AddComponent<Quiet>()->log = &log;
    engine.Step(0.02f);
    EXPECT_EQ(log, (Log{"a:start", "a:physics", "a:frame", "a:after", "a:gui"}));

    SceneObject* copy = Instantiate(a);
    // Renamed before its first step, and callbacks read the name when they run, so the copy's
    // entries all start with "b".
    copy->name = "b";
    log.clear();
    engine.Step(0.02f);
    // The copy has a start of its own although the original had started already, and within each
    // pass the original comes first.
    EXPECT_EQ(log, (Log{"b:start", "a:physics", "b:physics", "a:frame", "b:frame", "a:after", "b:after",
                        "a:gui", "b:gui"}));
}

} // namespace
} // namespace nb
