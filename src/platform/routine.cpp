/*
 * Runs coroutine routines and delayed calls for components, one step per Tick. Start gives a
 * routine a RoutineState and runs it to its first wait; each wait then records in that state a
 * frame, a clock time and the coroutine to resume, which Tick tests and Resume acts on. Nested
 * routines share the root's state, so one entry covers the whole chain of awaits. Stopping and
 * cancelling only empty or mark entries; Compact erases them at the end of Tick, which keeps
 * Tick's indices valid while callbacks run.
 */
#include "platform/routine.h"

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/errors.h"

#include <algorithm>
#include <limits>

namespace nb {

namespace {
constexpr double kWaitEpsilon = 1e-6; // the same tolerance the engine's destroy delays use

// The promise gets its state from Start or from the routine awaiting it, so a null state means the
// coroutine was resumed some other way.
RoutineState& StateOf(Routine::Handle h) {
    if (!h.promise().state)
        throw UsageError("a Routine can only wait once it runs: start it with StartRoutine or co_await it "
                         "from a running routine");
    return *h.promise().state;
}
} // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Passes the shared state down and returns the inner handle, so the inner coroutine starts at once
// in place of the awaiting one. Its final suspend resumes `continuation`, which carries on the
// outer routine.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) {
    handle_.promise().state = awaiting.promise().state;
    handle_.promise().continuation = awaiting;
    return handle_;
}

// Rethrows the inner routine's stored exception inside the awaiting one, which may catch it. An
// empty Routine gets here without suspending, hence the handle check.
void Routine::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineState& state = StateOf(h);
    state.waitFrame = Engine::Current().frameCount();
    // Minus infinity makes Tick's clock test pass at once, leaving only the frame test.
    state.waitUntil = -std::numeric_limits<double>::infinity();
    state.resumePoint = h;
}

void Seconds::await_suspend(Routine::Handle h) const {
    RoutineState& state = StateOf(h);
    Engine& engine = Engine::Current();
    state.waitFrame = engine.frameCount();
    // A negative delay counts as 0. At clock 2.0, Seconds{0.5} gives 2.5.
    state.waitUntil = engine.preciseTime() + std::max(seconds, 0.0f);
    state.resumePoint = h;
}

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.handle_) return {};
    SceneObject* go = owner.sceneObject();
    if (!go || !go->scene() || !go->activeInHierarchy()) {
        Engine::Warn("StartRoutine: \"" + (go ? go->name : std::string("?")) +
                     "\" is inactive or in no scene, so the routine was not started");
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->owner = owner.id();
    state->root = std::move(routine);
    // Promises keep this raw pointer, so the state is heap-allocated: growth of states_ moves the
    // unique_ptr, not the state.
    state->root.handle_.promise().state = state.get();
    state->resumePoint = state->root.handle_;
    RoutineState& started = *state;
    // Stored before the first resume, so that StopAll called from the routine's own body finds it.
    states_.push_back(std::move(state));
    Resume(started);
    return {started.id};
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    state.resumePoint.resume();
    state.running = false;
    Routine::Handle root = state.root.handle_;
    // resumePoint may be a nested routine, so only the root's handle tells whether the whole chain
    // has ended.
    if (root.done()) {
        // Copied out first, because the promise holding the error dies with the root frame on the
        // next line.
        std::exception_ptr error = root.promise().error;
        state.root = Routine{};
        if (error) std::rethrow_exception(error);
    } else if (state.stopRequested) {
        state.root = Routine{};
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& state : states_) {
        if (state->id != handle.id || !state->root.handle_) continue;
        // A routine that stops itself is destroyed once it is suspended again.
        if (state->running)
            state->stopRequested = true;
        else
            state->root = Routine{};
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& state : states_)
        if (state->owner == owner.id() && state->root.handle_) Stop({state->id});
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& state : states_)
        if (state->id == handle.id) return state->root.handle_ && !state->stopRequested;
    return false;
}

size_t RoutineScheduler::runningCount() const {
    return size_t(std::count_if(states_.begin(), states_.end(),
                                [](const auto& s) { return s->root.handle_ && !s->stopRequested; }));
}

void RoutineScheduler::Invoke(Component& owner, std::string method, std::function<void()> call, float delay) {
    Engine& engine = Engine::Current();
    calls_.push_back({owner.id(), std::move(method), std::move(call), engine.frameCount(),
                      engine.preciseTime() + std::max(delay, 0.0f)});
}

void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view method) {
    for (DelayedCall& c : calls_)
        if (c.owner == owner.id() && (method.empty() || c.method == method)) c.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.owner == owner.id() && (method.empty() || c.method == method);
    });
}

void RoutineScheduler::DropInvokes(const Component& owner) { CancelInvoke(owner); }

void RoutineScheduler::Tick(uint64_t frame, double time) {
    // A destructor does the compaction so that it also happens when a routine or call throws out
    // of Tick.
    struct Compactor {
        RoutineScheduler& scheduler;
        ~Compactor() { scheduler.Compact(); }
    } compactAfterwards{*this};

    // Routines started during this step run up to their first wait at once and are not
    // resumed again in the same frame: their waits count from this frame.
    size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& state = *states_[i];
        if (!state.root.handle_) continue;
        if (!Object::Resolve(state.owner)) {
            state.root = Routine{};
            continue;
        }
        // A wait begun in frame 10 can end in frame 11 at the earliest; with waitUntil 2.5, a
        // clock of 2.4999995 already passes.
        if (frame > state.waitFrame && time + kWaitEpsilon >= state.waitUntil) Resume(state);
    }

    size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount; ++i) {
        DelayedCall& c = calls_[i];
        if (c.cancelled) continue;
        auto* owner = static_cast<Component*>(Object::Resolve(c.owner));
        if (!owner) {
            c.cancelled = true;
            continue;
        }
        // The call stays queued, so one that falls due meanwhile runs in the first Tick that finds
        // the object active again.
        if (!owner->sceneObject()->activeInHierarchy()) continue;
        if (frame <= c.waitFrame || time + kWaitEpsilon < c.waitUntil) continue;
        // Marked before running, so the call happens once even if it throws, and IsInvoking no
        // longer counts it from inside the call.
        c.cancelled = true;
        std::function<void()> call = c.call; // the call may schedule more and move calls_
        call();
    }
}

void RoutineScheduler::Compact() {
    std::erase_if(states_, [](const auto& s) { return !s->root.handle_ && !s->running; });
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

} // namespace nb
