/*
 * Checks coroutine routines and calls delayed by name, both owned by a component. StartRoutine
 * takes a Routine made by a member function, engine.Step resumes what is due in each frame, and
 * co_await on another Routine runs that one to its end first. Counters in Waiter show how far a
 * routine got. Destroying or deactivating the owner ends its routines, while disabling the
 * component does not. Delayed calls go through the reflected method list, so their names must
 * appear in NB_REFLECT.
 */
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nb {
namespace {

// Counts how far its routines got, frame by frame.
class Waiter : public Behaviour {
  public:
    int steps = 0;
    uint64_t resumedAtFrame = 0;
    int shown = 0, hidden = 0;

    Routine WaitSeconds(float seconds) {
        co_await Seconds{seconds};
        ++steps;
        resumedAtFrame = Time::frameCount();
    }
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            ++steps;
        }
    }
    Routine Inner() {
        co_await NextFrame{};
        ++steps;
        co_await NextFrame{};
        ++steps;
    }
    Routine Outer() {
        co_await Inner();
        steps += 10;
    }
    Routine Failing() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
    // Static, because the test that destroys the waiter still has to read a count afterwards.
    static inline int shownAnywhere = 0;
    void ShowAf() {
        ++shown;
        ++shownAnywhere;
    }
    void Hide() { ++hidden; }

  private:
    NB_REFLECT(Waiter, NB_METHOD(ShowAf) NB_METHOD(Hide))
};

// Members are public because the case lambdas reach them through a RoutineTest&, which protected
// access would not allow from the derived test class.
class RoutineTest : public ::testing::Test {
  public:
    Engine engine;
    SceneObject* go = SceneObject::Create("waiter");
    Waiter* waiter = go->AddComponent<Waiter>();
};

TEST_F(RoutineTest, SecondsWaitScaledTimeAndAlwaysAtLeastOneFrame) {
    struct Case {
        float timeScale, seconds, dt;
        uint64_t framesUntilResume; // 0: never within 100 frames
    };
    // Waiting uses scaled time: 0.3 s at scale 0.5 with 0.1 s frames gains 0.05 s per frame, so it
    // takes 6 frames.
    const Case cases[] = {
        {1, 0.3f, 0.1f, 3},   {0.5f, 0.3f, 0.1f, 6},
        {1, 0, 0.1f, 1},      {0, 0, 0.1f, 1}, // a wait of 0 lasts one frame even when time stands still
        {0, 0.5f, 0.1f, 0},                    // a positive wait never ends while the time scale is 0
        {1, 0.001f, 0.1f, 1},
    };
    for (const Case& c : cases) {
        engine.SetTimeScale(c.timeScale);
        waiter->steps = 0;
        uint64_t startFrame = Time::frameCount();
        RoutineHandle h = waiter->StartRoutine(waiter->WaitSeconds(c.seconds));
        for (int i = 0; i < 100 && waiter->steps == 0; ++i)
            engine.Step(c.dt);
        if (c.framesUntilResume == 0) {
            EXPECT_EQ(waiter->steps, 0) << "scale " << c.timeScale << " wait " << c.seconds;
            // Left alone, this routine would still be waiting when the next case sets the scale
            // back to 1.
            waiter->StopRoutine(h);
        } else {
            EXPECT_EQ(waiter->resumedAtFrame - startFrame, c.framesUntilResume)
                << "scale " << c.timeScale << " wait " << c.seconds;
        }
    }
}

TEST_F(RoutineTest, AwaitedRoutinesRunToTheirEndInside) {
    RoutineHandle h = waiter->StartRoutine(waiter->Outer());
    EXPECT_TRUE(waiter->IsRunning(h));
    engine.Step(0.01f);
    // Inner's first wait has ended, its second has not.
    EXPECT_EQ(waiter->steps, 1);
    engine.Step(0.01f);
    // Inner's second step makes 2 and Outer adds 10 in the same frame, so no frame is lost on the
    // way back.
    EXPECT_EQ(waiter->steps, 12);
    EXPECT_FALSE(waiter->IsRunning(h));
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    struct Case {
        const char* how;
        std::function<void(RoutineTest&)> end;
        bool endsRoutine;
    };
    const Case cases[] = {
        {"destroy", [](RoutineTest& t) { DestroyImmediate(t.waiter); }, true},
        {"deactivate", [](RoutineTest& t) { t.go->SetActive(false); }, true},
        {"deactivate parent",
         [](RoutineTest& t) {
             SceneObject* parent = SceneObject::Create("parent");
             t.go->transform()->SetParent(parent->transform());
             parent->SetActive(false);
         },
         true},
        {"disable only", [](RoutineTest& t) { t.waiter->SetEnabled(false); }, false},
        {"stop all", [](RoutineTest& t) { t.waiter->StopAllRoutines(); }, true},
    };
    for (const Case& c : cases) {
        go = SceneObject::Create("waiter");
        waiter = go->AddComponent<Waiter>();
        Ref<Waiter> ref = waiter;
        waiter->StartRoutine(waiter->Loop());
        engine.Step(0.01f);
        EXPECT_EQ(engine.routines().runningCount(), 1u) << c.how;
        c.end(*this);
        engine.RunFrames(2, 0.01f);
        EXPECT_EQ(engine.routines().runningCount(), c.endsRoutine ? 0u : 1u) << c.how;
        if (ref) {
            // One step came before the end action; a surviving routine adds one in each of the two
            // frames, giving 3. After destroy the Ref is empty and this is skipped.
            EXPECT_EQ(ref->steps, c.endsRoutine ? 1 : 3) << c.how;
            ref->StopAllRoutines();
        }
    }
}

TEST_F(RoutineTest, InactiveObjectsCannotStartRoutines) {
    std::string warning;
    Engine::SetWarningHandler([&](const std::string& w) { warning = w; });
    go->SetActive(false);
    EXPECT_FALSE(waiter->StartRoutine(waiter->Loop()));
    EXPECT_NE(warning.find("waiter"), std::string::npos);
    Engine::SetWarningHandler(nullptr);
}

TEST_F(RoutineTest, AnExceptionInARoutineReachesTheFrame) {
    waiter->StartRoutine(waiter->Failing());
    EXPECT_THROW(engine.Step(0.01f), std::runtime_error);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsByName) {
    waiter->Invoke("ShowAf", 1.0f);
    waiter->Invoke("Hide", 0.5f);
    EXPECT_TRUE(waiter->IsInvoking());
    EXPECT_TRUE(waiter->IsInvoking("ShowAf"));
    // Five frames of 0.1 s reach 0.5 s: Hide is due, ShowAf at 1.0 s is not.
    engine.RunFrames(5, 0.1f);
    EXPECT_EQ(waiter->hidden, 1);
    EXPECT_EQ(waiter->shown, 0);
    waiter->CancelInvoke("ShowAf");
    EXPECT_FALSE(waiter->IsInvoking("ShowAf"));
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(waiter->shown, 0);

    waiter->Invoke("ShowAf", 0.2f);
    waiter->Invoke("Hide", 0.2f);
    waiter->CancelInvoke();
    EXPECT_FALSE(waiter->IsInvoking());
    engine.RunFrames(5, 0.1f);
    // The 1 is the Hide from the first part; neither cancelled call adds to it.
    EXPECT_EQ(waiter->shown + waiter->hidden, 1);
    // The name is checked when Invoke is called, not when the call falls due.
    EXPECT_THROW(waiter->Invoke("Missing", 1), UsageError);
}

TEST_F(RoutineTest, DelayedCallsDieWithTheirOwner) {
    Waiter::shownAnywhere = 0;
    waiter->Invoke("ShowAf", 0.3f);
    Destroy(go); // at the end of this frame, long before the call is due
    engine.RunFrames(5, 0.1f);
    EXPECT_EQ(Waiter::shownAnywhere, 0);
}

} // namespace
} // namespace nb
