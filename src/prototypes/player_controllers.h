// The arcade player controllers: three ways of moving a rigid body on the ground by dragging.
//
//   auto* smash = go->AddComponent<PlayerSmashController>();   // a Rigidbody on the same object
//   smash->isPlaying = true;                                    // run outside the Playing state too
//
// Shared (DragController): when first run the body's gravity goes off and it is held at its
// height and against turning (the controllers turn it themselves). Each frame a controller runs
// while the game is Playing or its own isPlaying is set; otherwise it stops the body (velocity
// zero) and drags do nothing. Screen x maps to world x and screen y to world z; the drag's
// anchor is kept in MB::mp (pixels). Without a rigid body a controller does nothing.
//
// PlayerSmashController — the body follows the finger: while held it is moved (a physics move)
// by this frame's drag × posScl (world units per pixel); on release it stops. A drag made in a
// frame without a physics step adds to the move still waiting, so no drag is lost at any frame
// rate.
//
// PlayerSweepController — the body chases a target dragged from where it stood at the press:
// pos = staPos + whole drag × posScl. Every running frame: closer than 0.1 it is put exactly on
// pos and stops; otherwise it faces pos and moves at speed × clamp(dis / disTh, 0, 1). Never
// pressed, its target is (0, 0, 0).
//
// PlayerVortexController — a virtual stick of `radius` pixels anchored at the press; the anchor
// is dragged along to stay within radius of the finger. While held the body faces the stick's
// direction (up: +z, right: +x; a stick at rest keeps the heading) and moves at
// speed × clamp(dis / radius, 0, 1), dis being the finger's distance from the anchor before the
// anchor follows. On release it stops.
//
// Depends on: core/mb.h, platform/physics/rigidbody.h, util/M.h.
#pragma once

#include "core/mb.h"

namespace nb {

class DragController : public MB {
  public:
    bool isPlaying = false; // run even outside the Playing state

    void OnStart() override;

  protected:
    DragController() = default;
    DragController(const DragController&) = default;

    // The body to move while the controller runs; otherwise null, with the body stopped.
    Rigidbody* RunningBody();
    // The drag from the anchor to the pointer on the ground: (dx, 0, dy) pixels.
    Vec3 GroundDrag() const;
};

class PlayerSmashController : public DragController {
  public:
    float posScl = 0.02f; // world units per pixel of drag
    Vec3 pos;             // the last target position

    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

  private:
    bool movePending_ = false; // `pos` was sent and no physics step has carried it out yet
};

class PlayerSweepController : public DragController {
  public:
    float speed = 10;     // units per second at full chase
    float posScl = 0.02f; // world units per pixel of drag
    float disTh = 10;     // distance from which the chase runs at full speed
    float dis = 0;        // current distance to the target
    Vec3 staPos;          // where the body stood when the press started
    Vec3 pos;             // the target

    static constexpr float kSnapDistance = 0.1f;

    void OnFrame() override;
};

class PlayerVortexController : public DragController {
  public:
    float speed = 10;   // units per second at full deflection
    float radius = 100; // pixels: the stick's reach
    float dis = 0;      // current deflection in pixels

    void OnFrame() override;
};

} // namespace nb
