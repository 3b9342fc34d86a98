// SceneObject: a node of the scene: name, own active flag, layer 0..31, tag, its placement
// (the Transform every object has, holding parent and ordered children) and its components.
//
//   SceneObject* go = SceneObject::Create("Bot");            // in the active scene
//   SceneObject* hand = SceneObject::Create("Hand", go->transform());
//   SceneObject* part = go->CreateChild("Badge");            // same as Create(name, transform)
//   Bot* bot = go->AddComponent<Bot>();                      // OnCreate/OnEnable run now
//   go->GetComponent<Bot>(), GetComponents<T>(), GetComponent(s)InChildren<T>(includeInactive),
//   GetComponent(s)InParent<T>(includeInactive)
//   go->SetActive(false); go->activeSelf(); go->activeInHierarchy();
//   SceneObject::Find("Canvas/Menu")    active objects only; name, or a slash path of names
//   SceneObject::FindWithTag("MainCamera"), FindObjectsWithTag(tag)
//   FindObjectOfType<T>(includeInactive), FindObjectsOfType<T>(includeInactive): components
//   in all loaded scenes, in hierarchy order (inactive objects skipped unless asked for)
//   Destroy(go, delay), DestroyImmediate(go), DontDestroyOnLoad(go): see engine.h
//
// Objects made with CreateDetached (templates, see resources.h) belong to no scene: their
// components get no callbacks until a copy of them is placed in a scene.
// Look-ups hand out raw pointers for immediate use; keep Ref<T> across frames.
//
// Depends on: component.h, transform.h, reflection.h.
#pragma once

#include "platform/component.h"
#include "platform/reflection.h"
#include "platform/transform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nb {

class Scene;
void DestroyImmediate(Object* target);

class SceneObject final : public Object {
  public:
    std::string name;

    // Created in the parent's scene, or in the active scene when there is no parent; needs an
    // Engine unless the parent is detached.
    static SceneObject* Create(std::string name = "SceneObject", Transform* parent = nullptr);
    // Outside any scene (object templates).
    static SceneObject* CreateDetached(std::string name = "SceneObject");
    SceneObject* CreateChild(std::string childName) { return Create(std::move(childName), transform_); }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer); // std::out_of_range outside 0..31
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> void AppendComponents(std::vector<T*>& found) const; // GetComponents, added to `found`
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    // All components, the Transform first.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    static SceneObject* Find(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);

    // Visits every object of every loaded scene in hierarchy order; return false to stop.
    static void ForEachInScenes(const std::function<bool(SceneObject&)>& visit, bool includeInactive);
    // Visits this object and its descendants in hierarchy order; return false to stop.
    bool ForEachInTree(const std::function<bool(SceneObject&)>& visit, bool includeInactive) const;

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class ObjectCopier;
    friend void DestroyImmediate(Object* target);

    explicit SceneObject(std::string name);
    ~SceneObject() override;

    void Attach(std::unique_ptr<Component> component);
    void RefreshTree(); // re-evaluates the live state of every component below after a change
    void MoveToScene(Scene* scene);
    template <class T> static std::unique_ptr<Component> CloneAs(const Component& c) {
        return std::make_unique<T>(static_cast<const T&>(c));
    }

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
};

template <class T, class... Args> T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from nb::Component");
    static_assert(!std::is_same_v<T, Transform>, "every SceneObject already has its Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* added = component.get();
    if constexpr (std::is_copy_constructible_v<T>) component->cloner_ = &CloneAs<T>;
    component->callbacks_ = Component::CallbacksOf<T>();
    if constexpr (ReflectAccess::has<T>) Reflection::Ensure(typeid(T), &ReflectAccess::Fill<T>);
    Attach(std::move(component));
    return added;
}

template <class T> T* SceneObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) return transform_;
    for (const auto& c : components_)
        if (T* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    AppendComponents(found);
    return found;
}

template <class T> void SceneObject::AppendComponents(std::vector<T*>& found) const {
    for (const auto& c : components_)
        if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInTree([&](SceneObject& go) { return !(found = go.GetComponent<T>()); }, includeInactive);
    return found;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    ForEachInTree(
        [&](SceneObject& go) {
            go.AppendComponents(found);
            return true;
        },
        includeInactive);
    return found;
}

template <class T> T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = transform_; t; t = t->parent()) {
        SceneObject* go = t->sceneObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> found;
    for (Transform* t = transform_; t; t = t->parent()) {
        SceneObject* go = t->sceneObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        go->AppendComponents(found);
    }
    return found;
}

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return object_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return object_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return object_->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return object_->GetComponentsInParent<T>(includeInactive);
}

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    SceneObject::ForEachInScenes([&](SceneObject& go) { return !(found = go.GetComponent<T>()); },
                                 includeInactive);
    return found;
}

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    SceneObject::ForEachInScenes(
        [&](SceneObject& go) {
            go.AppendComponents(found);
            return true;
        },
        includeInactive);
    return found;
}

} // namespace nb
