// MovementZephyr: the ground locomotion every fighter walks with.
//
//   auto* move = go->AddComponent<MovementZephyr>();       // a Rigidbody on the same object
//   move->GoToPosition(bot->position + Vec3(0, 0, -1.7f), 0.5f, 1, [this] { Arrived(); });
//   move->Cancel(true);                                   // stop without the arrival action
//
// Each physics step while the game is Playing it either steers by the pointer (ControlAble: a
// floating stick of `radius` pixels anchored where the press started, kept in MB::mp) or walks
// towards targetPos: a small turn towards the target moved down to height 0, then a physics move
// of speed × step along the new forward. Arrival (closer than CancelDistance to the target's
// ground point) and Cancel both end the walk, run afterGoAction (unless cancelled with
// cancelAfterInvoke) and ask the board for the next challenge (Board::RequestChallenge). Outside
// Playing the walk pauses and keeps its target.
//
// The animation controller only hears the walk speed ("speed" = speed / MaxSpeed while walking,
// 0 when stopped), so MaxSpeed must not be 0. The probes (IsGrounded, IsOnAir, FrontRayCast),
// ClampPosition and the straight-line MoveNoLook are offered for scene use; nothing calls them.
//
// Depends on: core/mb.h, platform/physics/physics.h; behaviours/animation_controller.h and
// core/board.h (the animation it drives and the challenge it asks for).
#pragma once

#include "core/mb.h"
#include "platform/values.h"

#include <functional>
#include <optional>

namespace nb {

class AnimationController;
class Collider;

class MovementZephyr : public MB {
  public:
    using Action = std::function<void()>;

    // ---- designer settings
    Ref<AnimationController> animationController;
    bool ControlAble = false;
    Ref<SceneObject> LookTarget; // while steering, face this instead of the stick direction
    float MaxSpeed = 10;         // units per second at 100 %
    float radius = 100;          // pixels
    float CancelDistance = 0.1f; // world units

    // ---- the current walk
    Ref<SceneObject> targetPos;      // the object walked to; a marker named "Goto" for a point
    std::optional<Vec3> NoLookTaget; // the point of the straight-line mode
    float speed = 0;                 // units per second
    Action afterGoAction;            // run on arrival or cancellation; kept after running

    void SetSpeed(float percent);
    float GetSpeed() const { return speed; }
    float GetSpeedPerc() const { return speed / MaxSpeed; }

    // Walk to a point (a "Goto" marker is placed there), arriving within _cancelDistance.
    void GoToPosition(Vec3 _target, float _cancelDistance, float speedPer, Action afterAction);
    // Walk to an object, following it if it moves.
    void GoToPosition(SceneObject* _target, float _cancelDistance, float speedPercent, Action afterAction);
    // The straight-line mode (MoveNoLook); noLook is not consulted.
    void GoToPosition(Vec3 _target, bool noLook, float speedPercent, Action afterAction);

    void Cancel(bool cancelAfterInvoke);
    void DestroyCreated();
    void SetControlAble(bool value) { ControlAble = value; }

    void ClampPosition();
    bool IsGrounded() const;
    bool IsOnAir() const;
    Collider* FrontRayCast(float length) const; // nullptr when nothing is hit
    void MoveNoLook();

    void OnPhysicsStep() override;

  private:
    void WalkTowards(Vec3 target);
    void SteerByPointer();
    void MoveBody(Vec3 position);
    Vec3 BodyPosition() const;
    void SetAnimationSpeed(float value);
    static void StartNextChallenge();
};

} // namespace nb
