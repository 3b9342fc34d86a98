/*
 * Drives the game frame by frame: Step advances the clocks, walks input, first runs, physics,
 * callbacks, routines and drawing in a fixed order, and leaves deferred destroys and a requested
 * scene load for last. Components sit in one sorted list with a subset per pass; a pass copies its
 * list and resolves each id again just before the call, so callbacks may create and destroy
 * components while it runs. Destruction funnels into DestroyObjectTree and DestroyComponent, which
 * send the closing callbacks before memory is freed. One engine exists at a time, and the Time
 * functions reach it through a static pointer.
 */
#include "platform/engine.h"

#include "platform/errors.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/routine.h"
#include "platform/scene_manager.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_map>
#include <utility>

namespace nb {

namespace {
// Scaled clocks are sums of float steps; a wait that is due "now" must not miss by rounding.
constexpr double kDueEpsilon = 1e-6;

// Built on first use, so an order can be set before any engine exists. The table belongs to the
// process and outlives an engine.
std::unordered_map<std::type_index, int>& ExecutionOrders() {
    static std::unordered_map<std::type_index, int> orders;
    return orders;
}
// Starts at 1 while an engine's orderVersion_ starts at 0, so the first pass of a new engine sorts
// and rebuilds its lists.
uint64_t g_executionOrderVersion = 1;

std::function<void(const std::string&)>& WarningHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

// Closes a creation batch also when a builder throws.
struct CreationBatch {
    Engine& engine;
    explicit CreationBatch(Engine& e) : engine(e) { engine.BeginCreationBatch(); }
    ~CreationBatch() { engine.EndCreationBatch(); }
};
} // namespace

Engine* Engine::current_ = nullptr;

double SteadyClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Takes seconds on the scale that Now returns, so a time computed from Now can be passed straight
// back.
void SteadyClock::SleepUntil(double seconds) {
    using namespace std::chrono;
    std::this_thread::sleep_until(
        steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(seconds))));
}

Engine::Engine()
    : activeScene_(std::make_unique<Scene>("")),
      survivingScene_(std::make_unique<Scene>("DontDestroyOnLoad")),
      routines_(std::make_unique<RoutineScheduler>()), clock_(std::make_unique<SteadyClock>()) {
    // Throwing from the constructor means the destructor does not run, so current_ still points at
    // the first engine.
    if (current_) throw UsageError("an nb::Engine already exists; destroy it before creating another");
    current_ = this;
}

Engine::~Engine() {
    // Scenes go while current_ and routines_ are still in place: FinishComponent uses the
    // scheduler, and OnDisable or OnDestroy may ask for Engine::Current().
    UnloadScene(*activeScene_);
    UnloadScene(*survivingScene_);
    // Templates go after the scenes whose objects may still point at them; nothing else
    // owns them, and the next engine rebuilds them on first use.
    Resources::Clear();
    routines_.reset();
    activeScene_.reset();
    survivingScene_.reset();
    current_ = nullptr;
}

Engine& Engine::Current() {
    if (!current_)
        throw NullError("no nb::Engine exists; create one (an `nb::Engine engine;` in the test or main) "
                        "before making scene objects or reading the frame state");
    return *current_;
}

// ------------------------------------------------------------------------------------- frame
void Engine::Step(float unscaledDeltaTime) {
    if (inFrame_)
        throw UsageError("Engine::Step was called from inside a frame; step frames from the main loop");
    struct FrameScope {
        bool& flag;
        // Clears the flag also when a callback throws; otherwise the next Step would be refused as
        // nested.
        ~FrameScope() { flag = false; }
    } frameScope{inFrame_ = true};
    unscaledDeltaTime = std::max(unscaledDeltaTime, 0.0f);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDeltaTime;
    unscaledTime_ += unscaledDeltaTime;
    // A long stall (debugger, window drag) must not turn into a burst of physics steps.
    const bool held = heldFrames_ > 0;
    // The count was read before it drops, so HoldWorld(2) freezes two frames: they see 2 and 1,
    // and the third sees 0. A hold asked for later in this frame starts with the next one.
    if (held) --heldFrames_;
    // The cap applies before the time scale: a 2 s stall at scale 2 with the default cap of 1/3 s
    // moves the game clock by about 0.67 s, not 4 s. The unscaled clock above takes the full 2 s.
    deltaTime_ = held ? 0 : std::min(unscaledDeltaTime, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;

    // 1. Input: events queued since the last frame become this frame's state, then the input
    //    hooks (the UI's pointer routing) read it.
    Input::Poll();
    RunHooks(FrameStage::Input);

    // 2. First runs, so that every component has run OnStart before its first physics step.
    RunFirstRuns();

    // 3. Fixed physics steps: callbacks first, then the physics world.
    RunPhysicsSteps();

    // 4. First runs of components created during the physics steps, then the frame callbacks.
    RunFirstRuns();
    ForEachLive(kFramePass, [](Component& c) { c.OnFrame(); });

    // 5. Routines and delayed calls whose wait is over.
    routines_->Tick(frameCount_, time_);

    // 6. After-frame callbacks, then animation (which runs the IK pass).
    ForEachLive(kAfterFramePass, [](Component& c) { c.OnAfterFrame(); });
    RunHooks(FrameStage::Animation);

    // 7. Render: 3D and UI canvas, then the immediate-mode GUI pass.
    RunHooks(FrameStage::Render);
    GUI::BeginPass();
    RunHooks(FrameStage::GuiBegin);
    ForEachLive(kGuiPass, [](Component& c) { c.OnGui(); });
    RunHooks(FrameStage::GuiEnd);

    // 8. Deferred destroys last, so everything this frame saw its objects whole; then the
    //    requested scene load, which destroys the rest.
    FlushDestroys();
    if (sceneLoadRequested_) {
        // Flag and name are taken out before the build, so a load requested by the new scene's own
        // builder is kept for the next frame and cannot overwrite the name in use.
        sceneLoadRequested_ = false;
        ReplaceActiveScene(std::exchange(pendingSceneLoad_, {}));
    }
}

void Engine::RunFrames(int frames, float unscaledDeltaTime) {
    for (int i = 0; i < frames; ++i)
        Step(unscaledDeltaTime);
}

void Engine::Tick() {
    double now = clock_->Now();
    // The first Tick after construction or SetClock has no earlier reading and steps by 0.
    double elapsed = lastClockTime_ < 0 ? 0 : now - lastClockTime_;
    lastClockTime_ = now;
    Step(float(elapsed));
}

void Engine::PaceFrame() {
    double now = clock_->Now();
    // A rate of 0 or less means no pacing, and the first paced frame has no start to measure from.
    if (targetFrameRate_ > 0 && lastPacedFrameStart_ >= 0) {
        double next = lastPacedFrameStart_ + 1.0 / targetFrameRate_;
        if (next > now) {
            clock_->SleepUntil(next);
            // Counts from the planned start, not the actual wake-up, so small oversleeps do not
            // add up. At 50 fps with a start at 10.00, a call at 10.005 sleeps until 10.02 and
            // stores 10.02. A frame that overran stores the real time, so lost frames are not made
            // up.
            now = next;
        }
    }
    lastPacedFrameStart_ = now;
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    clock_ = std::move(clock);
    lastClockTime_ = -1;
    lastPacedFrameStart_ = -1;
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Set before the callbacks, so a Quit from inside OnQuit returns at once.
    quitRequested_ = true;
    SortAndCompactEntries();
    // Walks the full list because OnQuit has no pass of its own. Live components get it even if
    // their OnStart has not run yet.
    ForEachEntry(entries_, [](Component& c) {
        if (c.live_) c.OnQuit();
    });
}

void Engine::RunHooks(FrameStage stage) {
    // Hooks may add or remove hooks: added ones wait for the next frame, removed ones (whose
    // captures may be gone) are skipped.
    const std::vector<Hook>& live = hooks_[size_t(stage)];
    // Running from the copy also lets a hook remove itself without destroying the function being
    // executed.
    std::vector<Hook> hooks = live;
    for (const Hook& hook : hooks)
        if (std::any_of(live.begin(), live.end(), [&](const Hook& h) { return h.id == hook.id; })) hook.run();
}

// Called before a pass takes its snapshot. It re-sorts when an execution order changed, drops
// entries of unregistered or destroyed components, and rebuilds the subsets if either happened;
// otherwise it costs two comparisons.
void Engine::SortAndCompactEntries() {
    bool changed = false;
    if (orderVersion_ != g_executionOrderVersion) {
        orderVersion_ = g_executionOrderVersion;
        for (Entry& e : entries_)
            if (auto* c = static_cast<Component*>(Object::Resolve(e.id)))
                e.order = c->order_ = ExecutionOrder(typeid(*c));
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        changed = true;
    }
    if (staleEntries_ > 0) {
        // A component registered again has a second entry with a new sequence: if it held 5 and
        // now holds 9, entry 5 goes and entry 9 stays.
        std::erase_if(entries_, [](const Entry& e) {
            auto* c = static_cast<Component*>(Object::Resolve(e.id));
            return !c || !c->registered_ || c->sequence_ != e.sequence;
        });
        staleEntries_ = 0;
        changed = true;
    }
    if (changed) RebuildPassLists();
}

void Engine::RebuildPassLists() {
    for (auto& list : passLists_)
        list.clear();
    notStarted_.clear();
    for (const Entry& e : entries_) {
        // Bit n of callbacks stands for pass n, so the Pass values and the component's callback
        // bits must keep the same order: kAfterFramePass is 2 and tests the bit worth 4.
        for (int pass = 0; pass < kPassCount; ++pass)
            if (e.callbacks & (1u << pass)) passLists_[pass].push_back(e);
        auto* c = static_cast<Component*>(Object::Resolve(e.id));
        if (c && !c->started_) notStarted_.push_back(e);
    }
}

template <class Call> void Engine::ForEachEntry(const std::vector<Entry>& list, Call call) {
    // The outermost pass reuses one buffer; a pass started from inside a callback (Quit from a
    // button, say) takes its own copy.
    std::vector<Entry> nested;
    std::vector<Entry>& snapshot = passDepth_ == 0 ? snapshot_ : nested;
    snapshot = list;
    // The depth rises after the buffer is chosen, so an inner pass cannot overwrite the snapshot
    // the outer one is walking. It drops again even when a callback throws.
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{++passDepth_};
    for (const Entry& e : snapshot) {
        auto* c = static_cast<Component*>(Object::Resolve(e.id));
        // The id no longer resolves for a component destroyed since the copy, and the sequence
        // differs for one registered anew; both are skipped.
        if (c && c->sequence_ == e.sequence) call(*c);
    }
}

template <class Call> void Engine::ForEachLive(Pass pass, Call call) {
    SortAndCompactEntries();
    // The flags are read right before the call, so a component disabled earlier in the same pass
    // is left out, and one that has not had its OnStart gets no frame callbacks.
    ForEachEntry(passLists_[pass], [&](Component& c) {
        if (c.live_ && c.started_) call(c);
    });
}

// Gives live components their single OnStart. A component that is not live stays in notStarted_
// until a pass finds it live.
void Engine::RunFirstRuns() {
    SortAndCompactEntries();
    ForEachEntry(notStarted_, [](Component& c) {
        if (c.live_ && !c.started_) {
            // Set before the call, so an OnStart that throws is not run a second time.
            c.started_ = true;
            c.OnStart();
        }
    });
    // Components registered meanwhile have not started and stay for the next first-run pass.
    std::erase_if(notStarted_, [](const Entry& e) {
        auto* c = static_cast<Component*>(Object::Resolve(e.id));
        return !c || c->sequence_ != e.sequence || c->started_;
    });
}

void Engine::RunPhysicsSteps() {
    // Leftover time carries over: with a 0.02 step, a frame of 0.05 runs two steps and leaves 0.01
    // for the next frame. The epsilon lets a remainder of 0.0199999 count as a whole step, so the
    // accumulator can dip slightly below zero.
    fixedAccumulator_ += deltaTime_;
    while (fixedAccumulator_ + kDueEpsilon >= fixedDeltaTime_) {
        fixedAccumulator_ -= fixedDeltaTime_;
        fixedTime_ += fixedDeltaTime_;
        // While set, deltaTime() and time() answer with the fixed step and the fixed clock, so
        // callbacks and physics hooks need not know which pass they are in.
        inPhysicsStep_ = true;
        ForEachLive(kPhysicsStepPass, [](Component& c) { c.OnPhysicsStep(); });
        RunHooks(FrameStage::Physics);
        inPhysicsStep_ = false;
    }
}

// ------------------------------------------------------------------------------------- hooks
HookId Engine::AddHook(FrameStage stage, std::function<void()> hook, int order) {
    auto& list = hooks_[size_t(stage)];
    // Ids start at 1 and are shared by all stages, so 0 can mean "no hook" and RemoveHook needs no
    // stage.
    uint64_t id = nextHookId_++;
    auto at =
        std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& h) { return o < h.order; });
    // upper_bound lands behind hooks of equal order: adding order 0 to 0, 0, 5 puts it third,
    // which keeps registration order.
    list.insert(at, Hook{id, order, std::move(hook)});
    return {id};
}

void Engine::RemoveHook(HookId id) {
    for (auto& list : hooks_)
        std::erase_if(list, [&](const Hook& h) { return h.id == id.value; });
}

// ---------------------------------------------------------------------------- registration
void Engine::SetExecutionOrder(std::type_index type, int order) {
    ExecutionOrders()[type] = order;
    // Lists are not touched here; an engine notices the new version before its next pass and sorts
    // then.
    ++g_executionOrderVersion;
}

// Looks up the exact type, so an order set for a base class does not reach its derived classes.
// Types without an entry get 0.
int Engine::ExecutionOrder(std::type_index type) {
    auto found = ExecutionOrders().find(type);
    return found == ExecutionOrders().end() ? 0 : found->second;
}

void Engine::Register(Component* component) {
    component->registered_ = true;
    component->order_ = ExecutionOrder(typeid(*component));
    // A fresh number per registration, so entries left from an earlier one, in the lists or in a
    // running snapshot, stop matching.
    component->sequence_ = nextSequence_++;
    Entry entry{component->order_, component->sequence_, component->id(), component->callbacks_};
    // The newest sequence goes last among its order, in the full list and in each subset.
    auto insert = [&](std::vector<Entry>& list) {
        auto at = std::upper_bound(list.begin(), list.end(), entry.order,
                                   [](int o, const Entry& e) { return o < e.order; });
        list.insert(at, entry);
    };
    insert(entries_);
    // Inserting into the subsets directly spares a full rebuild for each new component. A pass
    // already running walks its own copy and is not disturbed.
    for (int pass = 0; pass < kPassCount; ++pass)
        if (entry.callbacks & (1u << pass)) insert(passLists_[pass]);
    insert(notStarted_);
}

void Engine::Unregister(Component* component) {
    // The entry is dropped at the next snapshot; the sequence check keeps it from matching.
    component->registered_ = false;
    ++staleEntries_;
}

void Engine::EndCreationBatch() {
    // Batches nest; the work waits for the outermost one to close.
    if (--creationBatchDepth_ > 0) return;
    std::vector<ObjectId> ids;
    // Swapped out first, because the refreshes can open another batch that fills the list again.
    // Ids are kept instead of pointers since one component's callback may destroy a later one.
    ids.swap(deferredRefresh_);
    for (ObjectId id : ids)
        if (auto* c = static_cast<Component*>(Object::Resolve(id))) c->RefreshLiveState();
}

// True means the refresh is queued for EndCreationBatch; false means no batch is open and nothing
// was queued.
bool Engine::DeferLiveRefresh(Component* component) {
    if (creationBatchDepth_ == 0) return false;
    deferredRefresh_.push_back(component->id());
    return true;
}

// ------------------------------------------------------------------------------ destruction
void Engine::Destroy(Object* target, float delay) {
    if (!target) return;
    if (dynamic_cast<Transform*>(target))
        throw UsageError("Destroy: a Transform cannot be destroyed on its own; destroy its SceneObject");
    // The due time is on the scaled clock: at time 2.0 a delay of 0.5 is due at 2.5, and at time
    // scale 0 it waits. Without a delay the object goes at the next flush even while paused. A
    // negative delay counts as 0.
    pendingDestroys_.push_back({target->id(), time_ + std::max(delay, 0.0f)});
}

void Engine::DestroyImmediate(Object* target) {
    if (!target) return;
    if (dynamic_cast<Transform*>(target))
        throw UsageError(
            "DestroyImmediate: a Transform cannot be destroyed on its own; destroy its SceneObject");
    DestroyNow(target);
}

void Engine::FlushDestroys() {
    // Destroy callbacks may destroy more; those due now go in the same flush.
    for (int round = 0; round < 64; ++round) {
        // Due ids leave pendingDestroys_ before anything is destroyed, since OnDestroy may call
        // Destroy and grow that list. Should callbacks keep adding more, the flush stops after 64
        // rounds and the rest waits for the next frame.
        std::vector<ObjectId> due;
        std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
            if (time_ + kDueEpsilon < p.dueTime) return false;
            due.push_back(p.id);
            return true;
        });
        if (due.empty()) return;
        for (ObjectId id : due)
            if (Object* target = Object::Resolve(id)) DestroyNow(target);
    }
}

void Engine::DestroyNow(Object* target) {
    if (auto* go = dynamic_cast<SceneObject*>(target))
        DestroyObjectTree(go);
    else if (auto* component = dynamic_cast<Component*>(target))
        DestroyComponent(component);
}

// Sends the closing callbacks but frees nothing. destroying_ is set first so that a destroy
// request from those callbacks returns early, and live_ drops before OnDisable so the component
// already reads as not live there. Routines stop last, which also catches those started by the
// callbacks.
void Engine::FinishComponent(Component* c) {
    c->destroying_ = true;
    if (c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
    if (c->created_) c->OnDestroy();
    routines_->StopAll(*c);
    routines_->DropInvokes(*c);
}

// Works in three steps: mark the whole tree, send callbacks to its components, then unlink and
// delete the root. Callbacks therefore run before the root is deleted, and a nested destroy of a
// marked object returns at once.
void Engine::DestroyObjectTree(SceneObject* go) {
    if (go->destroying_) return;
    std::vector<SceneObject*> tree;
    go->ForEachInTree(
        [&](SceneObject& o) {
            tree.push_back(&o);
            return true;
        },
        true);
    for (SceneObject* o : tree)
        o->destroying_ = true;
    ObjectId rootId = go->id();
    for (SceneObject* o : tree) {
        // Ids are collected first because callbacks may add or remove components and shift the
        // vector. Slot 0 gets no callbacks and is freed with its object.
        std::vector<ObjectId> ids;
        for (size_t i = 1; i < o->components_.size(); ++i)
            ids.push_back(o->components_[i]->id());
        for (ObjectId id : ids)
            if (auto* c = static_cast<Component*>(Object::Resolve(id)); c && !c->destroying_)
                FinishComponent(c);
    }
    // If the callbacks already led to the root's removal, its id no longer resolves and go must
    // not be touched.
    if (!Object::Resolve(rootId)) return;
    Transform* t = go->transform_;
    // The parent's child list and the scene's root list hold plain pointers, which would dangle
    // after the delete. An object with neither parent nor scene has nothing to unlink.
    if (t->parent_) {
        std::erase(t->parent_->children_, t);
        t->parent_ = nullptr;
    } else if (go->scene_) {
        std::erase(go->scene_->roots_, t);
    }
    delete go;
}

void Engine::DestroyComponent(Component* component) {
    if (component->destroying_) return;
    SceneObject* go = component->object_;
    ObjectId id = component->id();
    FinishComponent(component);
    if (!Object::Resolve(id)) return;
    // components_ owns the component, so erasing its slot frees it.
    std::erase_if(go->components_, [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
}

void Engine::DontDestroyOnLoad(SceneObject* go) {
    if (!go) return;
    // Scenes list root transforms, so the whole tree moves even when a child was passed in.
    Transform* root = go->transform()->root();
    SceneObject* rootObject = root->sceneObject();
    Scene* from = rootObject->scene_;
    if (!from) {
        Warn("DontDestroyOnLoad: \"" + go->name + "\" is in no scene (a template?); nothing to keep");
        return;
    }
    // Without this, a second call would move the root within the same list for nothing.
    if (from == survivingScene_.get()) return;
    std::erase(from->roots_, root);
    survivingScene_->roots_.push_back(root);
    rootObject->MoveToScene(survivingScene_.get());
}

// ----------------------------------------------------------------------------------- scenes
void Engine::UnloadScene(Scene& scene) {
    // DestroyObjectTree erases from roots_, so the loop runs over ids taken beforehand. A root
    // destroyed by another root's callback is skipped, and roots added meanwhile are not visited.
    std::vector<ObjectId> roots;
    for (Transform* root : scene.roots_)
        roots.push_back(root->sceneObject()->id());
    for (ObjectId id : roots)
        if (auto* go = static_cast<SceneObject*>(Object::Resolve(id))) DestroyObjectTree(go);
}

void Engine::RequestSceneLoad(const std::string& name) {
    SceneManager::Builder(name); // an unknown name fails here, at the caller
    // A second request in the same frame replaces the first.
    pendingSceneLoad_ = name;
    sceneLoadRequested_ = true;
}

void Engine::LoadSceneNow(const std::string& name) {
    // Mid-frame, the components running now would be destroyed under their own callbacks.
    if (inFrame_)
        throw UsageError("LoadSceneNow(\"" + name +
                         "\") inside a frame; use SceneManager::LoadScene, "
                         "which loads at the end of the frame");
    ReplaceActiveScene(name);
}

void Engine::ReplaceActiveScene(const std::string& name) {
    // Looked up before unloading, so an unknown name throws while the old scene is still whole.
    // The surviving scene is not touched.
    const SceneBuilder& builder = SceneManager::Builder(name);
    UnloadScene(*activeScene_);
    activeScene_ = std::make_unique<Scene>(name);
    // Closes after the builder returns, so the deferred callbacks find the finished scene.
    CreationBatch batch(*this);
    builder(*activeScene_);
}

// ------------------------------------------------------------------------------------- time
void Engine::SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(scale >= 0)) throw UsageError("Time::SetTimeScale: the time scale must be 0 or more");
    timeScale_ = scale;
}

void Engine::SetFixedDeltaTime(float step) {
    // A step of 0 would keep the loop in RunPhysicsSteps from ending; NaN is refused as well.
    if (!(step > 0)) throw UsageError("Time::SetFixedDeltaTime: the fixed step must be above 0");
    fixedDeltaTime_ = step;
}

void Engine::SetWarningHandler(std::function<void(const std::string&)> handler) {
    // The handler is shared by the process and outlives an engine. Passing an empty function
    // returns warnings to the log.
    WarningHandler() = std::move(handler);
}

void Engine::Warn(const std::string& message) {
    if (WarningHandler())
        WarningHandler()(message);
    else
        Log::Warning(message);
}

// Readers fall back to a resting value when no engine exists, while the setters go through
// Engine::Current() and throw NullError.
float Time::deltaTime() { return Engine::TryCurrent() ? Engine::TryCurrent()->deltaTime() : 0; }
float Time::unscaledDeltaTime() {
    return Engine::TryCurrent() ? Engine::TryCurrent()->unscaledDeltaTime() : 0;
}
float Time::timeScale() { return Engine::TryCurrent() ? Engine::TryCurrent()->timeScale() : 1; }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
void Time::HoldWorld(int frames) { Engine::Current().HoldWorld(frames); }
float Time::time() { return Engine::TryCurrent() ? Engine::TryCurrent()->time() : 0; }
float Time::unscaledTime() { return Engine::TryCurrent() ? Engine::TryCurrent()->unscaledTime() : 0; }
float Time::fixedDeltaTime() { return Engine::TryCurrent() ? Engine::TryCurrent()->fixedDeltaTime() : 0.02f; }
void Time::SetFixedDeltaTime(float step) { Engine::Current().SetFixedDeltaTime(step); }
uint64_t Time::frameCount() { return Engine::TryCurrent() ? Engine::TryCurrent()->frameCount() : 0; }
int Time::targetFrameRate() { return Engine::TryCurrent() ? Engine::TryCurrent()->targetFrameRate() : -1; }
void Time::SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }

} // namespace nb

namespace nb {

void DestroyImmediate(Object* target) {
    // With an engine, the call goes through its callbacks and checks. Without one, a null target
    // is ignored, a component is refused, and a scene object is unlinked from its parent and
    // deleted directly.
    if (Engine* engine = Engine::TryCurrent()) return engine->DestroyImmediate(target);
    auto* go = dynamic_cast<SceneObject*>(target);
    if (!go && target) throw NullError("DestroyImmediate: components need an nb::Engine; create one first");
    if (!go) return;
    Transform* t = go->transform_;
    if (t->parent_) {
        std::erase(t->parent_->children_, t);
        t->parent_ = nullptr;
    }
    delete go;
}

} // namespace nb
