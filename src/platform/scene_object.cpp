/*
 * Builds and tears down the object tree and keeps the components' registration and live state in
 * step with it. Components of an object in a scene are registered with the Engine; those of a
 * detached object wait until MoveToScene gives it a scene. The look-ups by name and tag all go
 * through ForEachInTree, so the first match is the first in hierarchy order.
 */
#include "platform/scene_object.h"

#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/scene.h"

#include <stdexcept>

namespace nb {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->object_ = this;
    transform_ = transform.get();
    // The Transform takes slot 0, which is why the loops that register or refresh components start
    // at 1.
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children go first, while this object is still whole; components leave in reverse order.
    std::vector<Transform*> children;
    // The list is emptied and each parent link cleared before the delete, so a dying child has no
    // link back to this object.
    children.swap(transform_->children_);
    for (Transform* child : children) {
        child->parent_ = nullptr;
        delete child->sceneObject();
    }
    // Popped one by one because the vector's own destructor promises no order; the Transform in
    // slot 0 goes last.
    while (!components_.empty())
        components_.pop_back();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    // Under a detached parent the scene is null, so the new object is detached too.
    Scene* scene = parent ? parent->sceneObject()->scene() : &Engine::Current().activeScene();
    auto* go = new SceneObject(std::move(name));
    go->scene_ = scene;
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    } else {
        scene->roots_.push_back(go->transform_);
    }
    return go;
}

SceneObject* SceneObject::CreateDetached(std::string name) { return new SceneObject(std::move(name)); }

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent_)
        if (!t->sceneObject()->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshTree();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("SceneObject::SetLayer(" + std::to_string(layer) + ") on \"" + name +
                                "\": layers are 0..31");
    layer_ = layer;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* added = component.get();
    added->object_ = this;
    components_.push_back(std::move(component));
    // The component is already stored and linked here, so callbacks started by the refresh can
    // find it on its object.
    if (scene_) {
        Engine::Current().Register(added);
        added->RefreshLiveState();
    }
}

void SceneObject::RefreshTree() {
    if (!scene_) return;
    // Callbacks may change the tree, so work from a list of ids taken before any of them runs.
    std::vector<ObjectId> ids;
    // Inactive objects are included: after SetActive(false) this object is itself inactive, and
    // the walk would otherwise end before reaching any component that must switch off.
    ForEachInTree(
        [&](SceneObject& go) {
            for (size_t i = 1; i < go.components_.size(); ++i)
                ids.push_back(go.components_[i]->id());
            return true;
        },
        true);
    // An id that no longer resolves belongs to a component destroyed by an earlier callback.
    for (ObjectId id : ids)
        if (auto* component = static_cast<Component*>(Object::Resolve(id))) component->RefreshLiveState();
}

// Handles the whole subtree; a null scene detaches it. Components already registered are left
// alone when moving from scene to scene. Neither the scenes' root lists nor the live state of
// newly registered components is updated here.
void SceneObject::MoveToScene(Scene* scene) {
    ForEachInTree(
        [&](SceneObject& go) {
            go.scene_ = scene;
            for (size_t i = 1; i < go.components_.size(); ++i) {
                Component* c = go.components_[i].get();
                if (scene && !c->registered_) {
                    Engine::Current().Register(c);
                } else if (!scene && c->registered_) {
                    if (c->live_) {
                        // Cleared before the callback, so code reached from OnDisable sees the
                        // component as already off.
                        c->live_ = false;
                        c->OnDisable();
                    }
                    Engine::Current().Unregister(c);
                }
            }
            return true;
        },
        true);
}

bool SceneObject::ForEachInTree(const std::function<bool(SceneObject&)>& visit, bool includeInactive) const {
    // True means "not stopped", so ForEachInScenes goes on to the next root.
    if (!includeInactive && !activeInHierarchy()) return true;
    // Iterative pre-order walk; an inactive object hides its whole subtree.
    std::vector<const Transform*> stack{transform_};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        SceneObject* go = t->sceneObject();
        if (!includeInactive && !go->activeSelf_) continue;
        if (!visit(*go)) return false;
        // Pushed last to first so the first child is popped first: children A, B go on as B, A,
        // and A's whole subtree is visited before B.
        for (auto child = t->children_.rbegin(); child != t->children_.rend(); ++child)
            stack.push_back(*child);
    }
    return true;
}

void SceneObject::ForEachInScenes(const std::function<bool(SceneObject&)>& visit, bool includeInactive) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    for (Scene* scene : engine->loadedScenes()) {
        // A copy, so a visitor that adds a root does not invalidate this loop.
        std::vector<Transform*> roots = scene->roots_;
        for (Transform* root : roots)
            if (!root->sceneObject()->ForEachInTree(visit, includeInactive)) return;
    }
}

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    bool fromRoot = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (fromRoot) nameOrPath.remove_prefix(1);
    // "Canvas/Menu" splits into first "Canvas" and rest "Menu"; a plain name leaves rest empty.
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    SceneObject* found = nullptr;
    ForEachInScenes(
        [&](SceneObject& go) {
            if (fromRoot && go.transform_->parent_) return true;
            if (go.name != first) return true;
            if (rest.empty()) {
                found = &go;
                return false;
            }
            Transform* below = go.transform_->Find(rest);
            // The walk vouches only for go, so the object below needs its own check. On failure
            // the search continues, and a later object of the same name may still match.
            if (below && below->sceneObject()->activeInHierarchy()) {
                found = below->sceneObject();
                return false;
            }
            return true;
        },
        false);
    return found;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    ForEachInScenes(
        [&](SceneObject& go) {
            if (go.tag_ != tag) return true;
            found = &go;
            return false;
        },
        false);
    return found;
}

std::vector<SceneObject*> SceneObject::FindObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    ForEachInScenes(
        [&](SceneObject& go) {
            if (go.tag_ == tag) found.push_back(&go);
            return true;
        },
        false);
    return found;
}

} // namespace nb
