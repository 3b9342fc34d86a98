/*
 * Moves a rigid body from pointer drags in three ways: by position, by chasing a target, and by
 * steering like a stick. Each frame a controller first asks RunningBody for the body and gives up
 * if there is none or it may not run. A press sets the anchor `mp`, and the drag measured from it
 * becomes a move, a target or a velocity.
 */
#include "prototypes/player_controllers.h"

#include "platform/physics/rigidbody.h"
#include "util/M.h"

#include <algorithm>
#include <cmath>

namespace nb {

namespace {

// clamp(part / whole, 0, 1), with nothing to scale (part 0) giving 0 whatever the whole.
float Portion(float part, float whole) { return part > 0 ? std::clamp(part / whole, 0.0f, 1.0f) : 0.0f; }

} // namespace

// ------------------------------------------------------------------------------ shared

void DragController::OnStart() {
    if (Rigidbody* body = rb()) {
        body->SetUseGravity(false);
        body->SetConstraints(kFreezePositionY | kFreezeRotation);
    }
}

Rigidbody* DragController::RunningBody() {
    Rigidbody* body = rb();
    if (!body) return nullptr;
    if (IsPlaying() || isPlaying) return body;
    // Repeated every frame while not running, so speed left by the last active frame cannot carry
    // the body on.
    body->SetVelocity(Vec3::zero);
    return nullptr;
}

Vec3 DragController::GroundDrag() const {
    Vec3 pointer = MP();
    return {pointer.x - mp.x, 0, pointer.y - mp.y};
}

// ------------------------------------------------------------------------------ smash

void PlayerSmashController::OnEnable() { movePending_ = false; }

void PlayerSmashController::OnPhysicsStep() { movePending_ = false; }

void PlayerSmashController::OnFrame() {
    Rigidbody* body = RunningBody();
    if (!body) return;
    if (IsDown()) mp = MP();
    if (IsClick()) {
        // Until a physics step runs, the body still reports its old position. Two frames of 50
        // pixels each ask for 1 unit each; starting from the body both times would end at 1 unit,
        // while building on the waiting target gives 2.
        pos = (movePending_ ? pos : body->position()) + GroundDrag() * posScl;
        body->MovePosition(pos);
        movePending_ = true;
        // The anchor follows the pointer, so the next frame measures only new movement.
        mp = MP();
    }
    if (IsUp()) body->SetVelocity(Vec3::zero);
}

// ------------------------------------------------------------------------------ sweep

void PlayerSweepController::OnFrame() {
    Rigidbody* body = RunningBody();
    if (!body) return;
    if (IsDown()) {
        mp = MP();
        staPos = body->position();
    }
    // The anchor and staPos stay fixed during a press, so the target is recomputed from the whole
    // drag and not accumulated.
    if (IsClick()) pos = staPos + GroundDrag() * posScl;

    Vec3 position = body->position();
    dis = Vec3::Distance(position, pos);
    // Returning here also keeps LookRotation below from getting a zero direction once the target
    // is reached.
    if (dis < kSnapDistance) {
        body->SetPosition(pos);
        body->SetVelocity(Vec3::zero);
        return;
    }
    Quat facing = Quat::LookRotation(pos - position);
    body->SetRotation(facing);
    // With the default values, a target 4 units away gives 4 / 10 * 10 = 4 units per second, so
    // the body slows as it closes in.
    body->SetVelocity(facing * Vec3::forward * (Portion(dis, disTh) * speed));
}

// ------------------------------------------------------------------------------ vortex

void PlayerVortexController::OnFrame() {
    Rigidbody* body = RunningBody();
    if (!body) return;
    if (IsDown()) mp = MP();
    if (IsClick()) {
        Vec3 pointer = MP();
        dis = Vec3::Distance(pointer, mp);
        // With radius 100 and the finger 150 to the right, the anchor moves 50 right. `dis` stays
        // 150, and Portion caps it at full speed.
        if (dis > radius) mp = pointer + (mp - pointer).normalized() * radius;
        Vec3 stick = pointer - mp;
        if (stick.x != 0 || stick.y != 0) {
            // atan2 counts anticlockwise from the right, a heading clockwise from up: up is 90 -
            // 90 = 0, right is 90, and left is 90 - 180 = -90, brought to 270.
            float heading = 90 - std::atan2(stick.y, stick.x) * M::RadDeg;
            if (heading < 0) heading += 360;
            body->SetRotation(Quat::Euler(0, heading, 0));
        }
        // Uses the rotation just set, or the earlier heading when the stick is at rest, where
        // `dis` of 0 gives no speed.
        body->SetVelocity(body->rotation() * Vec3::forward * (Portion(dis, radius) * speed));
    }
    if (IsUp()) body->SetVelocity(Vec3::zero);
}

} // namespace nb
