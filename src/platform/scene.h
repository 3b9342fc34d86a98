// Scene: a named set of root scene objects, owned by the Engine.
//
// The engine holds the active scene (the one SceneManager::LoadScene replaces) and the scene of
// the objects marked to survive loads (DontDestroyOnLoad). A scene owns its root objects and,
// through them, every object below; unloading it destroys them all.
//
//   scene->name(), scene->rootCount(), scene->GetRootObjects()   roots in sibling order
//
// Depends on: scene_object.h.
#pragma once

#include <string>
#include <vector>

namespace nb {

class SceneObject;
class Transform;

class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int rootCount() const { return int(roots_.size()); }
    std::vector<SceneObject*> GetRootObjects() const;

  private:
    friend class Transform;
    friend class SceneObject;
    friend class Engine;
    friend class ObjectCopier;

    std::string name_;
    std::vector<Transform*> roots_;
};

} // namespace nb
