/*
 * Steers a wandering fighter by easing its yaw towards a random heading and rewriting the body's
 * velocity from that facing on every playing frame.
 */
#include "combat/bot_random_move_controller.h"

#include "platform/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/random.h"
#include "util/M.h"

namespace nb {

void BotRandomMoveController::OnStart() {
    if (Rigidbody* body = rb()) {
        body->SetUseGravity(false);
        body->SetConstraints(kFreezePositionY | kFreezeRotation);
    }
}

void BotRandomMoveController::OnFrame() {
    Rigidbody* body = rb();
    if (!IsPlaying()) {
        if (body) body->SetVelocity(Vec3::zero);
        return;
    }
    dt += Time::deltaTime();
    // The period starts at 0, so the first playing frame that adds time already picks a heading
    // and a real period length.
    if (dt > t) {
        dt = 0;
        t = Random::Range(minTime, maxTime);
        angle = 360 * Random::value();
    }
    // Plain numbers: a heading of 350 turning to 10 goes the long way round.
    curAngle = M::UncLerp(curAngle, angle, M::Clamp01(Time::deltaTime() * rotSpeed));
    tf()->SetRotation(Quat::Euler(0, curAngle, 0));
    if (body) body->SetVelocity(tf()->forward() * velocity);
}

} // namespace nb
