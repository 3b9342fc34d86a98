// Engine: owns the scenes, runs the frame, keeps the time, and destroys objects at frame end.
//
//   Engine engine;                 // one at a time; it becomes Engine::Current()
//   engine.Step(1 / 60.0f);        // one frame of the given real (unscaled) duration
//   engine.RunFrames(30, 0.02f);   // tests and the headless runner
//   engine.Tick();                 // one frame timed by the clock (SteadyClock by default)
//   engine.PaceFrame();            // waits on the clock to hold Time::targetFrameRate() (window loop)
//   engine.Quit();                 // OnQuit to live components; the window loop then stops
// Destroying the engine destroys every scene, then the built templates (resources.h), with
// OnDisable/OnDestroy, but sends no OnQuit.
//
// One frame (Engine::Step, written once in engine.cpp):
//   1. Input::Poll(), then the input hooks (FrameStage::Input)
//   2. first runs (OnStart) of components that have not run yet
//   3. fixed physics steps of Time::fixedDeltaTime() while the scaled accumulated time allows:
//      OnPhysicsStep callbacks, then the physics hooks (FrameStage::Physics)
//   4. first runs of components created since step 2, then OnFrame callbacks
//   5. routines and delayed calls whose wait is over
//   6. OnAfterFrame callbacks, then the animation hooks (FrameStage::Animation, with IK)
//   7. render hooks (FrameStage::Render: 3D, then UI canvas), then the GUI pass:
//      GUI::BeginPass(), FrameStage::GuiBegin hooks, OnGui callbacks, FrameStage::GuiEnd hooks
//   8. deferred destroys that are due, then a requested scene load
//
// Hooks are how backends and subsystems join the frame without the engine knowing them:
//   HookId id = engine.AddHook(FrameStage::Physics, [&] { world.Step(Time::fixedDeltaTime()); });
//   engine.RemoveHook(id);
// Within a stage hooks run by `order` (lower first), then in registration order.
//
// Callback order between components: Engine::SetExecutionOrder<T>(order) (default 0, lower
// first, then creation order); usually set at start-up, it applies from the next pass on.
// The game controller, turn manager and player fighter rely on it for their first-run order.
// Every pass iterates over a snapshot: components added during a pass wait for the next one,
// components destroyed during a pass are skipped.
//
// Destroy(obj, delay) marks an object (with its children) or a component for destruction at the
// end of the first frame whose scaled game time reaches now + delay; Refs read empty afterwards.
// DestroyImmediate does it at once (tests, templates). DontDestroyOnLoad(go) moves go's root
// into the scene that survives scene loads.
//
// Time (static, reads the current engine; defaults when there is none):
//   deltaTime() (scaled; the fixed step inside physics steps), unscaledDeltaTime(), timeScale(),
//   time() (scaled game clock; the fixed clock inside physics steps), unscaledTime(),
//   fixedDeltaTime() (0.02), frameCount() (frames begun), targetFrameRate() (-1: unpaced).
//   HoldWorld(n) (a hit-stop): the next n frames run with a scaled delta of 0 whatever the time
//   scale, so the game clock, physics, animation and scaled waits stand still while unscaled
//   time (the UI) runs on; the time scale itself is left alone, so a pause during a hold stays
//   a pause. Holds do not add up: the longer wins.
//
// Engine warnings (a routine started on an inactive object, a missing template, ...) go to the
// application log as warnings, unless Engine::SetWarningHandler installs another handler.
//
// Depends on: scene_object.h, scene.h, component.h, routine.h, log.h, values.h; input.h and gui.h
// for the steps of the frame they own.
#pragma once

#include "platform/component.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace nb {

class RoutineScheduler;

enum class FrameStage { Input, Physics, Animation, Render, GuiBegin, GuiEnd, Count };

struct HookId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

// Where frame durations come from in Engine::Tick, and how Engine::PaceFrame waits.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double Now() = 0;                    // seconds
    virtual void SleepUntil(double seconds) = 0; // returns once Now() has reached `seconds`
};

class SteadyClock final : public Clock {
  public:
    double Now() override;
    void SleepUntil(double seconds) override;
};

// A clock that moves only when told: Tick() then sees exactly the advanced time, and a paced
// wait moves it on at once.
class ManualClock final : public Clock {
  public:
    double Now() override { return now_; }
    void SleepUntil(double seconds) override { now_ = seconds > now_ ? seconds : now_; }
    void Advance(double seconds) { now_ += seconds; }

  private:
    double now_ = 0;
};

class Engine {
  public:
    Engine();
    ~Engine(); // destroys every scene (OnDisable/OnDestroy); OnQuit only comes from Quit()
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current(); // nb::NullError when no engine exists
    static Engine* TryCurrent() { return current_; }

    // --- running frames
    void Step(float unscaledDeltaTime);
    void RunFrames(int frames, float unscaledDeltaTime);
    void Tick();
    void PaceFrame();
    void SetClock(std::unique_ptr<Clock> clock);

    // Asks the application to stop: OnQuit goes to every live component once; the window
    // loop reads quitRequested().
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // --- hooks
    HookId AddHook(FrameStage stage, std::function<void()> hook, int order = 0);
    void RemoveHook(HookId id);

    // --- scenes
    Scene& activeScene() { return *activeScene_; }
    Scene& survivingScene() { return *survivingScene_; }
    std::vector<Scene*> loadedScenes() { return {activeScene_.get(), survivingScene_.get()}; }
    // Replaces the active scene with a fresh one built by the named builder (scene_manager.h):
    // Request* does it at the end of the frame, LoadSceneNow at once (start-up, tests; outside a
    // frame, nb::UsageError inside one).
    void RequestSceneLoad(const std::string& name);
    void LoadSceneNow(const std::string& name);
    // A load requested this frame, done at its end (what a loading screen waits for).
    bool sceneLoadPending() const { return sceneLoadRequested_; }

    // --- destruction
    void Destroy(Object* target, float delay = 0);
    void DestroyImmediate(Object* target);
    void DontDestroyOnLoad(SceneObject* go);

    // --- time
    float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale); // nb::UsageError below 0
    void HoldWorld(int frames) { heldFrames_ = frames > heldFrames_ ? frames : heldFrames_; }
    int heldFrames() const { return heldFrames_; } // frames still to hold, after this one
    float time() const { return float(inPhysicsStep_ ? fixedTime_ : time_); }
    double preciseTime() const { return time_; }
    float unscaledTime() const { return float(unscaledTime_); }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float step); // nb::UsageError unless > 0
    uint64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

    // --- callback order
    template <class T> static void SetExecutionOrder(int order) { SetExecutionOrder(typeid(T), order); }
    static void SetExecutionOrder(std::type_index type, int order);
    static int ExecutionOrder(std::type_index type);

    RoutineScheduler& routines() { return *routines_; }

    static void SetWarningHandler(std::function<void(const std::string&)> handler);
    static void Warn(const std::string& message);

    // --- used by SceneObject / Component; not for game code
    void Register(Component* component);
    void Unregister(Component* component);
    // While a creation batch is open, OnCreate/OnEnable wait for it to close, so that a copied
    // tree or a freshly built scene is complete before its first callback.
    void BeginCreationBatch() { ++creationBatchDepth_; }
    void EndCreationBatch();
    bool DeferLiveRefresh(Component* component);

  private:
    struct Entry {
        int order;
        uint64_t sequence;
        ObjectId id;
        uint8_t callbacks; // Component::CallbackBits
    };
    struct Hook {
        uint64_t id;
        int order;
        std::function<void()> run;
    };
    struct PendingDestroy {
        ObjectId id;
        double dueTime;
    };

    // The per-frame passes, each over the components whose type overrides its callback.
    enum Pass { kPhysicsStepPass, kFramePass, kAfterFramePass, kGuiPass, kPassCount };

    void RunHooks(FrameStage stage);
    void RunFirstRuns();
    template <class Call> void ForEachEntry(const std::vector<Entry>& list, Call call);
    template <class Call> void ForEachLive(Pass pass, Call call);
    void SortAndCompactEntries();
    void RebuildPassLists();
    void RunPhysicsSteps();
    void FlushDestroys();
    void DestroyNow(Object* target);
    void DestroyObjectTree(SceneObject* go);
    void DestroyComponent(Component* component);
    void FinishComponent(Component* component);
    void UnloadScene(Scene& scene);
    void ReplaceActiveScene(const std::string& name);

    static Engine* current_;

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> survivingScene_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Clock> clock_;
    double lastClockTime_ = -1;
    double lastPacedFrameStart_ = -1;

    std::vector<Entry> entries_; // sorted by (order, sequence)
    // Subsets of entries_ in the same order: per pass, and those that have not had their first
    // run yet; so a frame visits only the components with work in each pass.
    std::vector<Entry> passLists_[kPassCount];
    std::vector<Entry> notStarted_;
    std::vector<Entry> snapshot_;
    int passDepth_ = 0;
    uint64_t nextSequence_ = 1;
    uint64_t orderVersion_ = 0;
    size_t staleEntries_ = 0;

    std::vector<Hook> hooks_[size_t(FrameStage::Count)];
    uint64_t nextHookId_ = 1;

    std::vector<PendingDestroy> pendingDestroys_;
    std::string pendingSceneLoad_;
    bool sceneLoadRequested_ = false;

    int creationBatchDepth_ = 0;
    std::vector<ObjectId> deferredRefresh_;

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1, fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, fixedAccumulator_ = 0;
    uint64_t frameCount_ = 0;
    int heldFrames_ = 0;
    int targetFrameRate_ = -1;
    bool inPhysicsStep_ = false;
    bool inFrame_ = false;
    bool quitRequested_ = false;
};

struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static void HoldWorld(int frames);
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static uint64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

// Free forms of the engine's object operations, for use anywhere in game code.
inline void Destroy(Object* target, float delay = 0) { Engine::Current().Destroy(target, delay); }
template <class T> void Destroy(const Ref<T>& target, float delay = 0) { Destroy(target.get(), delay); }
// Works without an engine for detached objects (templates).
void DestroyImmediate(Object* target);
inline void DontDestroyOnLoad(SceneObject* go) { Engine::Current().DontDestroyOnLoad(go); }

} // namespace nb
