// ViewFraming: frames the fight for the shape of the screen.
//
//   auto* framing = rigObject->AddComponent<ViewFraming>();
//   framing->rig = rig;  framing->subject = player;  framing->cameras = {mainCamera, overlayCamera};
//   framing->equationHolder = holder;  framing->slotOffset = slot - root;   // of a template
//   framing->heap = factory;
//   framing->landscape = {...};  framing->portrait = {...};
//
// At its first run, and in any frame that finds the screen's shape changed, it applies the
// preset of the shape (landscape when the screen is at least as wide as high, else portrait):
//  - the rig's rotation and its follow offset (CameraController::offset), and the rig placed at
//    that offset from `subject` (the player) at once, so that a rig that stopped following
//    (during a fight) is framed anew too;
//  - every camera's vertical field of view;
//  - the equation holder (the challenge's cameraTf), so that a placed equation's answer slot
//    comes to stand at the preset's slot place, in the camera's frame, and an equation on offer
//    placed again as the challenge would place it now;
//  - the heap: the block factory's parent at the preset's heap place, scaled, and the factory's
//    tray shape (InsNumbers::SetTray), which lays the blocks out again.
// Every frame, each equation under the holder is turned about x to the rig's pitch, so that its
// text faces the camera rather than lying back from it; a turn about x keeps its slot's
// leftward line, along which the dragging takes a block.
// A place is given in the main camera's frame at `depth` in front of it: `anchor` is a point of
// the view at that depth, from (-1, -1) at its lower left to (1, 1) at its upper right, and
// `offset` is added in world units (x right, y up). So the slot and the heap can keep to an
// edge of the view whatever the width.
// Its callbacks run before the other components' (kExecutionOrder), so that the tray has its
// shape before the first batch is made.
//
// Depends on: core/mb.h, behaviours/camera_controller.h, challenge/ins_numbers.h,
// challenge/math_compiler.h (the equation's placement), platform/camera.h, platform/screen.h.
#pragma once

#include "core/mb.h"

#include <vector>

namespace nb {

class Camera;
class CameraController;
class InsNumbers;

struct ViewPlace {
    Vec2 anchor; // -1..1 across the view at `depth`
    Vec2 offset; // world units, camera frame
};

struct FramingPreset {
    Vec3 rigOffset; // rig position - player position
    Vec3 rigEuler;
    float fieldOfView = 60; // vertical, degrees
    ViewPlace slot;
    ViewPlace heap; // the centre of the tray
    float heapScale = 1;
    int heapColumns = 10;
    int heapRows = 5;
    float heapPitch = 0.5f;
    // The room of the equation's panel (presentation/equation_panel.h): fractions of the
    // screen, from its lower left corner.
    Rect panel{0.3f, 0.64f, 0.38f, 0.12f};
};

class ViewFraming : public MB {
  public:
    static constexpr int kExecutionOrder = -200;

    Ref<CameraController> rig;
    Ref<Transform> subject;           // what the rig frames: the player
    std::vector<Ref<Camera>> cameras; // the first is the main camera
    Ref<Transform> equationHolder;
    Vec3 slotOffset; // an equation's slot relative to its root (world space)
    Ref<InsNumbers> heap;
    float depth = 5.7f; // where the dragging holds a block: the slot and the heap stand there
    FramingPreset landscape;
    FramingPreset portrait;

    // The preset for a screen of this size.
    const FramingPreset& PresetFor(int width, int height) const;
    // Applies the preset for the current screen now.
    void Apply();

    void OnStart() override { Apply(); }
    void OnFrame() override;

  private:
    Vec3 InCamera(const Camera& camera, const ViewPlace& place) const; // camera frame
    void FaceEquations() const;

    int framedWidth_ = 0, framedHeight_ = 0;
};

} // namespace nb
