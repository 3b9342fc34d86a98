// Routines: timed behaviour written as C++20 coroutines owned by a component.
//
//   class Shaker : public Behaviour {
//       Routine Shake(float seconds) {               // a member function, see below
//           co_await Seconds{seconds};               // scaled game time
//           co_await NextFrame{};                    // exactly one frame
//           co_await Settle();                       // runs another routine to its end
//       }
//       void OnStart() override { shake_ = StartRoutine(Shake(0.3f)); }
//   };
//   StopRoutine(handle), StopAllRoutines(), IsRunning(handle)
//
// Rules:
//  - StartRoutine runs the routine at once up to its first co_await; afterwards it resumes in
//    the frame's routine step (after the OnFrame callbacks) once its wait is over.
//  - Seconds{t} waits until the scaled game clock has moved on by t, and always at least one
//    frame: Seconds{0} lasts exactly one frame, also at time scale 0; at time scale 0 a
//    positive wait does not end.
//  - A routine ends when its owner is destroyed or its owner's object is deactivated; disabling
//    a Behaviour alone does not stop its routines. A routine cannot start on an inactive object
//    (a warning, and an empty handle).
//  - Write routines as member functions (or free functions taking their data by value), never
//    as capturing lambdas: a lambda's captures live in the lambda object, which is gone after
//    the call that created the routine, while the routine's frame lives on.
//  - An exception escaping a routine propagates out of the call that resumed it.
//
// Delayed calls by method name (Component::Invoke("ShowAf", 1.0f), CancelInvoke, IsInvoking)
// use the reflection registry (reflection.h) and wait like Seconds{delay}; they are kept while
// their owner's object is inactive and dropped when the owner is destroyed.
//
// Depends on: object.h; the scheduler lives in the Engine (engine.h).
#pragma once

#include "platform/object.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nb {

class Component;
struct RoutineState;

class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation; // the routine awaiting this one, if any
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it inside the awaiting one until it finishes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting);
    void await_resume();

  private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct Seconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// What a running routine waits for, and where to resume it.
struct RoutineState {
    uint64_t id = 0;
    ObjectId owner;
    Routine root;
    std::coroutine_handle<> resumePoint;
    uint64_t waitFrame = 0; // resume only in a later frame than this
    double waitUntil = 0;   // and once the scaled clock reaches this
    bool running = false;
    bool stopRequested = false;
};

class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t runningCount() const;

    void Invoke(Component& owner, std::string method, std::function<void()> call, float delay);
    void CancelInvoke(const Component& owner, std::string_view method = {}); // empty: all
    bool IsInvoking(const Component& owner, std::string_view method = {}) const;
    void DropInvokes(const Component& owner);

    // The frame's routine step: resumes routines and runs delayed calls whose wait is over.
    void Tick(uint64_t frame, double time);

  private:
    struct DelayedCall {
        ObjectId owner;
        std::string method;
        std::function<void()> call;
        uint64_t waitFrame;
        double waitUntil;
        bool cancelled = false;
    };
    void Resume(RoutineState& state);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> states_;
    std::vector<DelayedCall> calls_;
    uint64_t nextId_ = 1;
};

} // namespace nb
