#include "platform/scene.h"

#include "platform/scene_object.h"

namespace nb {

Scene::~Scene() {
    // The engine unloads scenes with callbacks first; whatever is left goes without them.
    std::vector<Transform*> roots;
    roots.swap(roots_);
    for (Transform* root : roots)
        delete root->sceneObject();
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> objects;
    objects.reserve(roots_.size());
    for (Transform* root : roots_)
        objects.push_back(root->sceneObject());
    return objects;
}

} // namespace nb
