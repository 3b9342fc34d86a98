// Object templates by path, and copies of object trees (Instantiate).
//
//   Resources::Register("Main/Bot", [](SceneObject& root) {   // at start-up, by content/
//       root.AddComponent<Bot>()->speed = 3;
//       root.CreateChild("Badge")->AddComponent<Badge>();
//   });
//   SceneObject* bot = Resources::Load("Main/Bot");          // the template, built on first use
//   Bot* b = Resources::Load<Bot>("Main/Bot");                // its root's Bot
//   Resources::LoadAll("Shop")                                // every template under "Shop/"
//
// Templates are built outside any scene: their components get no callbacks, Find and
// FindObjectsOfType do not see them. A path nobody registered logs a warning and loads as
// nullptr, and Instantiate(nullptr) throws nb::NullError: a missing template fails at the use.
//
// Instantiate copies a template or a live object with all its children and components (each
// through its copy constructor, so settings come along); the copy of the root is named
// "<name>(Clone)". Ref fields that point into the copied tree are remapped to the copies, Refs
// to anything else are kept. Once the whole copy stands in the scene, its components get
// OnCreate/OnEnable (if active), and OnStart in the next first-run step.
//
//   Instantiate(original)                        same local placement, active scene root
//   Instantiate(original, parent, worldPositionStays = false)   under parent
//   Instantiate(original, position, rotation, parent = nullptr) at a world placement
//   Instantiate(component, ...)                  the same, returning the copy's component
//
// Depends on: scene_object.h, engine.h, ref.h.
#pragma once

#include "platform/scene_object.h"

#include <functional>
#include <string>
#include <vector>

namespace nb {

using TemplateBuilder = std::function<void(SceneObject& root)>;

struct Resources {
    static void Register(const std::string& path, TemplateBuilder builder);
    static bool IsRegistered(const std::string& path);
    static SceneObject* Load(const std::string& path);
    template <class T> static T* Load(const std::string& path) {
        SceneObject* root = Load(path);
        return root ? root->GetComponent<T>() : nullptr;
    }
    static std::vector<SceneObject*> LoadAll(const std::string& folder);
    // Destroys the built templates (they are rebuilt on the next Load); registrations stay.
    static void Clear();
};

namespace detail {
struct CopyPlacement {
    Transform* parent = nullptr;
    bool worldPositionStays = false;
    bool atWorldPlacement = false;
    Vec3 position;
    Quat rotation;
};
// Copies original's tree, places it, and returns the copy; `track` (optional) is an id inside
// the original whose copy's id is written back to it.
SceneObject* CopyTree(const SceneObject* original, const CopyPlacement& placement, ObjectId* track);

template <class T> T* CopyComponent(const T* original, const CopyPlacement& placement) {
    if (!original) CopyTree(nullptr, placement, nullptr); // throws the missing-original error
    ObjectId tracked = static_cast<const Object*>(original)->id();
    CopyTree(original->sceneObject(), placement, &tracked);
    return static_cast<T*>(Object::Resolve(tracked));
}
} // namespace detail

inline SceneObject* Instantiate(const SceneObject* original) {
    return detail::CopyTree(original, {}, nullptr);
}
inline SceneObject* Instantiate(const SceneObject* original, Transform* parent,
                                bool worldPositionStays = false) {
    return detail::CopyTree(original, {parent, worldPositionStays, false, {}, {}}, nullptr);
}
inline SceneObject* Instantiate(const SceneObject* original, Vec3 position, Quat rotation,
                                Transform* parent = nullptr) {
    return detail::CopyTree(original, {parent, false, true, position, rotation}, nullptr);
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original) {
    return detail::CopyComponent(original, {});
}
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent,
                                                        bool worldPositionStays = false) {
    return detail::CopyComponent(original, {parent, worldPositionStays, false, {}, {}});
}
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Vec3 position, Quat rotation,
                                                        Transform* parent = nullptr) {
    return detail::CopyComponent(original, {parent, false, true, position, rotation});
}

} // namespace nb
