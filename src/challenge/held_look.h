// HeldLook: how the block in the player's hand looks: lifted off the heap, casting a soft
// shadow on it.
//
//   look.shadow = shadowObject;              // a soft dark sprite, built by the scene, hidden
//   look.Lift(*block, camera);               // at the pick, once the block is turned
//   look.Follow(camera, heapDepth);          // each frame while it is held
//   look.Lower();                            // when it is let go or taken
//   look.heldLayer = 10;                     // the layer a lifted block is drawn on (-1: its own)
//   look.KeepOnTop(*block);                  // a taken block stays on heldLayer for good
//
// Lift moves the block's parts (not the block, so its collider keeps its size and place)
// kLiftDepths of its depth towards the camera, along the line of sight, and grows them by kLift about its centre: it
// stands out of the heap, whose faces lie where it was picked. Follow puts the shadow on the heap under the held block:
// seen from `camera`, offset down and to the right by kShadowOffset of the block's width, at
// `heapDepth` (the distance from the camera at which the block was picked, less half its
// depth and a little, so that it lies on the faces of the blocks there), facing the camera,
// sized as the block would look at that depth. Lower puts the parts back and hides the
// shadow; it does nothing when no block is lifted. The block may go away while lifted: its
// parts are then forgotten. With a heldLayer, Lift moves the block and everything under it
// to that layer (drawn over the screen's panels) and Lower puts each back on its own.
//
// Depends on: platform (scene objects, camera, box collider).
#pragma once

#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/values.h"

#include <vector>

namespace nb {

class Camera;

class HeldLook {
  public:
    static constexpr float kLift = 1.08f;
    static constexpr float kLiftDepths = 2.5f;
    static constexpr Vec2 kShadowOffset{0.18f, -0.22f};

    Ref<SceneObject> shadow;
    int heldLayer = -1;

    void Lift(SceneObject& block, const Camera& camera);
    void Follow(const Camera& camera, float heapDepth);
    void Lower();
    void KeepOnTop(SceneObject& block) const;

  private:
    struct Part {
        Ref<Transform> tf;
        Vec3 position, scale;
    };
    struct Layered {
        Ref<SceneObject> go;
        int layer;
    };
    Ref<SceneObject> block_;
    std::vector<Part> parts_;
    std::vector<Layered> layers_; // what the lifted block's objects were on
};

} // namespace nb
