// Locator<T>: the slot where A's accessors (core/a.cpp) find a component of a layer above core,
// which core knows only as a declared type.
//
//   void CanvasController::OnEnable() { Locator<CanvasController>::Set(this); }  // when enabled
//   const bool kLocated = Locator<CanvasController>::Provide(&CanvasController::Instance);
//   CanvasController* A::CC() { return Locator<CanvasController>::Get(); }      // core/a.cpp
//
// Get() returns what was last Set while the object it belongs to lives; otherwise it runs the
// look-up the component's own file provided (a single instance's Instance(), which finds the
// scene's one or creates one), or returns nullptr when none was provided. A slot may hold a part
// of an object, kept as long as its owner lives: Set(&spawner->characters, spawner).
//
// Get() and Provide() take T incomplete; Set(T*) needs T complete (it converts T* to Object*).
// Not thread-safe: the slots are set and read on the game's thread.
//
// Depends on: platform/object.h.
#pragma once

#include "platform/object.h"

namespace nb {

template <class T> class Locator {
  public:
    using LookUp = T* (*)();

    static T* Get() {
        if (Object::Resolve(owner_)) return current_;
        return lookUp_ ? lookUp_() : nullptr;
    }

    static void Set(T* value, const Object* owner) {
        current_ = value;
        owner_ = owner ? owner->id() : ObjectId{};
    }
    static void Set(T* component) { Set(component, component); }

    // Returns true, so that a file can provide its look-up in a namespace-scope initialiser.
    static bool Provide(LookUp lookUp) {
        lookUp_ = lookUp;
        return true;
    }

  private:
    static inline T* current_ = nullptr;
    static inline ObjectId owner_{};
    static inline LookUp lookUp_ = nullptr;
};

} // namespace nb
