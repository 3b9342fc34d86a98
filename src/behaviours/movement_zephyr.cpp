/*
 * Moves a fighter by physics steps, steered by the pointer or walking to a target object, with
 * ControlAble taking precedence over a target. GoToPosition sets up a walk in the shared fields:
 * speed, target, CancelDistance and afterGoAction. WalkTowards advances it step by step and calls
 * Cancel(false) on arrival, so arriving and cancelling share one ending.
 */
#include "behaviours/movement_zephyr.h"

#include "behaviours/animation_controller.h"
#include "core/board.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"

#include <algorithm>

namespace nb {

namespace {
constexpr float kStickDeadZone = 0.00001f;
constexpr float kLookTargetTurn = 0.3f;
constexpr float kClampX = 10.1f;
} // namespace

void MovementZephyr::SetSpeed(float percent) {
    // percent is a fraction: 0.5 with a MaxSpeed of 10 gives speed 5 and sends 0.5 to the
    // animation.
    speed = MaxSpeed * percent;
    SetAnimationSpeed(speed / MaxSpeed);
}

void MovementZephyr::GoToPosition(Vec3 _target, float _cancelDistance, float speedPer, Action afterAction) {
    // Runs before targetPos is replaced, because the old marker is found through it.
    DestroyCreated();
    SetSpeed(speedPer);
    CancelDistance = _cancelDistance;
    SceneObject* marker = SceneObject::Create("Goto");
    marker->transform()->SetPosition(_target);
    targetPos = marker;
    afterGoAction = std::move(afterAction);
}

void MovementZephyr::GoToPosition(SceneObject* _target, float _cancelDistance, float speedPercent,
                                  Action afterAction) {
    DestroyCreated();
    SetSpeed(speedPercent);
    NoLookTaget.reset();
    targetPos = _target;
    afterGoAction = std::move(afterAction);
    CancelDistance = _cancelDistance;
}

void MovementZephyr::GoToPosition(Vec3 _target, bool /*noLook*/, float speedPercent, Action afterAction) {
    DestroyCreated();
    SetSpeed(speedPercent);
    // Without a targetPos OnPhysicsStep has nothing to walk to, so this mode advances only when
    // MoveNoLook is called.
    targetPos.reset();
    NoLookTaget = _target;
    afterGoAction = std::move(afterAction);
    CancelDistance = 0.1f;
}

void MovementZephyr::Cancel(bool cancelAfterInvoke) {
    DestroyCreated();
    // The walk is cleared before the action runs, so a walk the action starts is not wiped out.
    targetPos.reset();
    NoLookTaget.reset();
    SetSpeed(0);
    if (cancelAfterInvoke) afterGoAction = nullptr;
    if (afterGoAction) {
        // A copy runs, so an action that starts the next walk may replace afterGoAction safely.
        Action action = afterGoAction;
        action();
    }
    SetAnimationSpeed(0);
    StartNextChallenge();
}

void MovementZephyr::DestroyCreated() {
    // The name marks the markers made here, which must be destroyed with their walk. Any other
    // target is left alone, so a caller's own object must not be named "Goto".
    if (targetPos && targetPos->name == "Goto") Destroy(targetPos.get());
}

void MovementZephyr::OnPhysicsStep() {
    if (!IsPlaying()) return;
    if (ControlAble) {
        SteerByPointer();
    } else if (targetPos) {
        WalkTowards(targetPos->transform()->position());
    }
}

void MovementZephyr::WalkTowards(Vec3 target) {
    // Sent on each step, so a walk begun inside afterGoAction regains its animation after the
    // final 0 from Cancel.
    SetAnimationSpeed(1);
    Vec3 position = tf()->position();
    Quat wanted = Quat::LookRotation({target.x - position.x, 0 - position.y, target.z - position.z});
    // The step time is the blend factor: a step of 0.02 blends 2 % of the way to the wanted
    // rotation.
    tf()->SetRotation(Quat::Lerp(tf()->rotation(), wanted, DT()));
    MoveBody(position + tf()->forward() * speed * DT());
    // Measured from the position before this step's move, height included. CancelDistance must
    // therefore exceed the fighter's distance from height 0, or the walk never arrives.
    if (Vec3::Distance(position, {target.x, 0, target.z}) < CancelDistance) Cancel(false);
}

void MovementZephyr::SteerByPointer() {
    if (IsDown()) mp = MP();
    if (IsClick()) {
        Vec3 pointer = MP();
        Vec3 fromAnchor = pointer - mp;
        // The stick follows the finger, so reversing the drag turns at once.
        if (fromAnchor.magnitude() > radius) mp = pointer - fromAnchor.normalized() * radius;
        Vec3 stick = pointer - mp;
        float length = stick.magnitude();
        // A unit direction, so a pull beyond the dead zone moves at full speed however short it
        // is. The test also avoids dividing by zero.
        Vec3 n = length > kStickDeadZone ? stick / length : Vec3::zero;
        Vec3 ground{n.x, n.z, n.y}; // screen x drives world x, screen y drives world z
        if (LookTarget) {
            Vec3 position = tf()->position();
            Vec3 look = LookTarget->transform()->position();
            Quat wanted = Quat::LookRotation({look.x - position.x, 0, look.z - position.z});
            tf()->SetRotation(Quat::Lerp(tf()->rotation(), wanted, kLookTargetTurn));
            MoveBody(BodyPosition() + ground * speed * DT());
        } else {
            // A centred stick gives no direction to face, so the rotation stays and the move below
            // follows the current forward.
            if (n != Vec3::zero) tf()->SetRotation(Quat::LookRotation(ground));
            MoveBody(BodyPosition() + tf()->forward() * speed * DT());
        }
        SetAnimationSpeed(1);
    }
    if (IsUp()) SetAnimationSpeed(0);
}

void MovementZephyr::MoveNoLook() {
    if (!NoLookTaget) return;
    Vec3 point = *NoLookTaget;
    // MoveTowards stops at the point instead of overshooting it. Arrival is then judged by the
    // position just requested, not by one read back from the body.
    Vec3 moved = Vec3::MoveTowards(BodyPosition(), point, speed * Time::fixedDeltaTime());
    MoveBody(moved);
    if (Vec3::Distance(moved, point) < CancelDistance) Cancel(false);
}

void MovementZephyr::ClampPosition() {
    Vec3 position = tf()->position();
    if (position.x > -kClampX && position.x < kClampX) return;
    // The range test uses the transform, but the new x comes from the body: a body at x 12 is put
    // at 10.1.
    position.x = std::clamp(BodyPosition().x, -kClampX, kClampX);
    if (Rigidbody* body = rb())
        body->SetPosition(position);
    else
        tf()->SetPosition(position);
}

bool MovementZephyr::IsGrounded() const {
    // The ray starts 1 above the position, so it reaches 0.05 below it. IsOnAir reaches 1 below,
    // so with ground between those depths both return false.
    return Physics::Raycast(tf()->position() + Vec3::up, Vec3::down, 1.05f);
}

bool MovementZephyr::IsOnAir() const {
    return !Physics::Raycast(tf()->position() + Vec3::up, Vec3::down, 2.0f);
}

Collider* MovementZephyr::FrontRayCast(float length) const {
    // Tried from low to high, and the first hit is returned even if a higher ray would meet
    // something nearer.
    for (float height : {0.2f, 0.9f, 1.6f}) {
        RaycastHit hit;
        if (Physics::Raycast(tf()->position() + Vec3::up * height, tf()->forward(), hit, length))
            return hit.collider.get();
    }
    return nullptr;
}

// A fighter without a rigid body still walks, by its placement.
void MovementZephyr::MoveBody(Vec3 position) {
    if (Rigidbody* body = rb())
        body->MovePosition(position);
    else
        tf()->SetPosition(position);
}

Vec3 MovementZephyr::BodyPosition() const {
    Rigidbody* body = GetComponent<Rigidbody>();
    return body ? body->position() : tf()->position();
}

void MovementZephyr::SetAnimationSpeed(float value) {
    if (animationController) animationController->SetSpeed(value);
}

void MovementZephyr::StartNextChallenge() { Board::RequestChallenge(); }

} // namespace nb
