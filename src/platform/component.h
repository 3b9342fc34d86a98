// Component and Behaviour: the base classes of everything attached to a scene object.
//
// A component is owned by its scene object (SceneObject::AddComponent<T>) and lives until it or
// its object is destroyed. The engine calls these virtual callbacks, all optional:
//
//   OnCreate()       once, when the component first is in a scene on an active object
//                    (at AddComponent, or after a whole copied tree / scene is built)
//   OnEnable()       each time it becomes active and enabled
//   OnStart()        once, before its first physics step and first frame callback
//   OnPhysicsStep()  every fixed physics step (Time::deltaTime() is the fixed step there)
//   OnFrame()        every frame
//   OnAfterFrame()   every frame, after all OnFrame calls and routines
//   OnGui()          the immediate-mode GUI pass (run by the render stage)
//   OnIk(layer)      the animation system's IK pass (the animator calls it)
//   OnDisable()      each time it stops being active and enabled (and before OnDestroy)
//   OnDestroy()      once, when it is destroyed, if OnCreate ran
//   OnQuit()         when the application quits
//
// Components of a deactivated object get no callbacks. Callback order between components is
// by execution order of their type (Engine::SetExecutionOrder<T>, default 0, lower first), then
// by creation. Behaviour adds the enabled switch; plain components are always enabled.
//
// Copies: Instantiate copies a component with its copy constructor (recorded by AddComponent),
// so keep settings in copyable members and scene references in Ref<T> fields (those pointing
// inside the copied tree are remapped to the copies). The implicit copy constructor is right
// for almost every component; a hand-written one must copy its base (Behaviour(other)).
// A class that cannot be copied can still be added; Instantiate of it throws nb::UsageError.
//
// Timed work: StartRoutine(Member()) / StopRoutine / StopAllRoutines (routine.h), and delayed
// calls by name: Invoke("ShowAf", 1.0f), CancelInvoke(), IsInvoking() (reflection.h lists names).
//
// Depends on: object.h, ref.h, routine.h; scene_object.h supplies the inline look-ups declared here.
#pragma once

#include "platform/object.h"
#include "platform/ref.h"
#include "platform/routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nb {

class SceneObject;
class Transform;
class Engine;
class Component;

using ComponentCloner = std::unique_ptr<Component> (*)(const Component&);

class Component : public Object {
  public:
    ~Component() override;

    SceneObject* sceneObject() const { return object_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Active and enabled: the state in which callbacks arrive.
    bool isActiveAndEnabled() const { return live_; }

    // The same look-ups as on the scene object (defined in scene_object.h).
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Routines (routine.h) and delayed calls by method name (reflection.h).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
    // nb::UsageError when the type lists no such method (NB_METHOD in its NB_REFLECT).
    void Invoke(std::string_view method, float delay);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnGui() {}
    virtual void OnIk(int /*layer*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnQuit() {}

    // The per-frame callbacks a type overrides (bits below); the engine's passes skip the rest.
    enum CallbackBits : uint8_t {
        kPhysicsStepCallback = 1,
        kFrameCallback = 2,
        kAfterFrameCallback = 4,
        kGuiCallback = 8,
        kAllCallbacks = 15,
    };
    template <class T> static constexpr uint8_t CallbacksOf();

  protected:
    Component() = default;
    // A copy starts detached and fresh: owner, callback state and registration are not copied;
    // the callbacks its type overrides are a property of the type and come along.
    Component(const Component& other) : Object(other), callbacks_(other.callbacks_) {}
    Component& operator=(const Component&) { return *this; }

    virtual bool enabledSwitch() const { return true; }
    // Re-evaluates whether callbacks should arrive, sending OnCreate/OnEnable/OnDisable.
    void RefreshLiveState();

  private:
    friend class SceneObject;
    friend class Engine;
    friend class Transform;
    friend class ObjectCopier;

    SceneObject* object_ = nullptr;
    ComponentCloner cloner_ = nullptr;
    uint8_t callbacks_ = kAllCallbacks; // AddComponent<T> narrows it to what T overrides
    uint64_t sequence_ = 0;             // creation order, for ties in execution order
    int order_ = 0;
    bool registered_ = false; // in the engine's callback lists
    bool created_ = false;    // OnCreate ran
    bool live_ = false;       // OnEnable ran and OnDisable has not
    bool started_ = false;    // OnStart ran
    bool destroying_ = false;
};

// A callback that T leaves at the empty default needs no call. An override that cannot be seen
// from here (a private one) counts as present.
template <class T> constexpr uint8_t Component::CallbacksOf() {
    using Default = void (Component::*)();
    uint8_t bits = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), Default>; })
        bits |= kPhysicsStepCallback;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFrame), Default>; })
        bits |= kFrameCallback;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAfterFrame), Default>; })
        bits |= kAfterFrameCallback;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnGui), Default>; }) bits |= kGuiCallback;
    return bits;
}

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

  protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
    Behaviour& operator=(const Behaviour&) { return *this; }
    bool enabledSwitch() const override { return enabled_; }

  private:
    bool enabled_ = true;
};

} // namespace nb

// The placement and the scene object complete this header (their inline look-ups need both).
#include "platform/transform.h"
