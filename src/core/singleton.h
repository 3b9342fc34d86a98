// Singleton<T>: the base of single-instance components (the game controller, the canvas
// controller, the spawners …).
//
//   class LevelSpawner : public Singleton<LevelSpawner> { … };
//   LevelSpawner* spawner = LevelSpawner::Instance();   // never null
//
// Instance() returns the cached instance while it is alive; otherwise the first active T in the
// loaded scenes; otherwise a new scene object named after T carrying a fresh T (with its default
// settings), marked to survive scene loads. After a scene reload the cache is dead, so the new
// scene's component is found. Duplicates are not checked: with two Ts in the scene the first one
// found serves. The look-up-or-create step holds a per-T lock; it is re-entrant, so a T whose
// creation callbacks ask for Instance() get the one being created. Existing() only reads the
// cache.
//
// Depends on: core/mb.h, platform/engine.h.
#pragma once

#include "core/mb.h"
#include "platform/engine.h"

#include <mutex>
#include <string>
#include <string_view>

namespace nb {

namespace detail {
// "GameController" for nb::GameController: the unqualified class name.
std::string TypeDisplayName(const std::type_info& type);
} // namespace detail

template <class T> class Singleton : public MB {
  public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> hold(lockObj());
        if (!_Instance) {
            _Instance = FindObjectOfType<T>();
            if (!_Instance) {
                SceneObject* go = SceneObject::Create(detail::TypeDisplayName(typeid(T)));
                // Marked first so that creation callbacks already see it in its final scene.
                DontDestroyOnLoad(go);
                _Instance = go->AddComponent<T>();
            }
        }
        return _Instance.get();
    }
    // The cached instance while it lives, else nullptr; never looks up or creates one (for
    // callbacks that run while a scene is torn down).
    static T* Existing() {
        std::lock_guard<std::recursive_mutex> hold(lockObj());
        return _Instance.get();
    }

  protected:
    Singleton() = default;
    Singleton(const Singleton& other) : MB(other) {}
    Singleton& operator=(const Singleton&) { return *this; }

  private:
    // Created on first use of the type.
    static std::recursive_mutex& lockObj() {
        static std::recursive_mutex lock;
        return lock;
    }
    static inline Ref<T> _Instance;
};

} // namespace nb
