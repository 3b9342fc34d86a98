/*
 * Keeps a component's callbacks in step with its object's active state and its own switch, and
 * passes timed work to the engine's routines. RefreshLiveState compares the wanted state with the
 * stored flags and sends a callback only on a change. Starting work needs a current engine, while
 * stopping and asking do nothing or answer false without one.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

namespace nb {

Component::~Component() {
    if (registered_) Engine::Current().Unregister(this);
}

Transform* Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name; }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

void Component::RefreshLiveState() {
    if (destroying_ || !registered_) return;
    bool active = object_->activeInHierarchy();
    if (!active && !live_) return;
    Engine& engine = Engine::Current();
    // A deferred refresh leaves the flags untouched, so a later call still sees the whole change.
    if (engine.DeferLiveRefresh(this)) return;
    if (active && !created_) {
        created_ = true;
        OnCreate();
        // OnCreate may destroy or deactivate this component, so the flags are checked again here
        // and the active state is read afresh below.
        if (destroying_ || !registered_) return;
    }
    bool wantLive = object_->activeInHierarchy() && enabledSwitch();
    if (wantLive && !live_) {
        // Set before the callback, so a refresh triggered from inside OnEnable does not send it
        // twice.
        live_ = true;
        OnEnable();
    } else if (!wantLive && live_) {
        live_ = false;
        OnDisable();
        // Disabling just the component leaves its routines running; they stop here only when the
        // object itself is inactive.
        if (!object_->activeInHierarchy()) engine.routines().StopAll(*this);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLiveState();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroying_) return {};
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine* engine = Engine::TryCurrent()) engine->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine* engine = Engine::TryCurrent()) engine->routines().StopAll(*this);
}

bool Component::IsRunning(RoutineHandle handle) const {
    Engine* engine = Engine::TryCurrent();
    return engine && engine->routines().IsRunning(handle);
}

void Component::Invoke(std::string_view method, float delay) {
    // Looked up now rather than when the delay ends, so a misspelt name throws at the call that
    // contains it.
    const MethodInfo* info = Reflection::FindMethod(*this, method);
    if (!info) {
        const TypeInfo* type = Reflection::Of(*this);
        throw UsageError("Invoke: " + (type ? type->name : std::string("this component's type")) +
                         " has no method \"" + std::string(method) +
                         "\"; list it with NB_METHOD in the type's NB_REFLECT");
    }
    // The delayed call goes through a Ref and tests it when due, so it does nothing once the Ref
    // yields null.
    Ref<Component> self = this;
    Engine::Current().routines().Invoke(
        *this, std::string(method),
        [self, info] {
            if (Component* target = self.get()) info->Call(*target);
        },
        delay);
}

void Component::CancelInvoke() {
    if (Engine* engine = Engine::TryCurrent()) engine->routines().CancelInvoke(*this);
}

void Component::CancelInvoke(std::string_view method) {
    if (Engine* engine = Engine::TryCurrent()) engine->routines().CancelInvoke(*this, method);
}

bool Component::IsInvoking() const {
    Engine* engine = Engine::TryCurrent();
    return engine && engine->routines().IsInvoking(*this);
}

bool Component::IsInvoking(std::string_view method) const {
    Engine* engine = Engine::TryCurrent();
    return engine && engine->routines().IsInvoking(*this, method);
}

} // namespace nb
