// Collision2D: the contact record of a 2D physics contact, as far as the shortcut families
// need one: the other scene object of the contact.
//
// The engine simulates in 3D only, so nothing produces these yet; code that reports planar
// contacts fills one in and hands it to ExtensionCollision2D.
//
// Depends on: platform/ref.h, platform/scene_object.h.
#pragma once

#include "platform/ref.h"
#include "platform/scene_object.h"

namespace nb {

struct Collision2D {
    Ref<SceneObject> sceneObject; // the other party of the contact

    Transform* transform() const { return sceneObject ? sceneObject->transform() : nullptr; }
};

} // namespace nb
