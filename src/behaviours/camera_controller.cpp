/*
 * Moves the camera rig by a physics-step follow and by routines, and shakes the main camera inside
 * it. The follow, Zoom and OffsetZoom all write the rig's position, so the last writer wins; Shake
 * and Jolt write only the camera's local position, so they add to whatever the rig is doing.
 * OnStart measures the offset the follow keeps, and OffsetZoom steers that follow through
 * deltaOffset.
 */
#include "behaviours/camera_controller.h"

#include "core/a.h"
#include "core/locator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace nb {

namespace {
const bool kCameraControllerLocated = Locator<CameraController>::Provide(&CameraController::Instance);

constexpr float kUnFollowDelay = 0.8f;
constexpr float kMaxFollowSpeed = 200;
constexpr float kMinSmoothTime = 0.0001f;
} // namespace

Camera* CameraController::GetCamera(int index) const {
    if (index < 0 || index >= int(Cameras.size())) return nullptr;
    return Cameras[size_t(index)].get();
}

// Invoke finds its target by name, so the string must stay in step with the method ss.
void CameraController::UnFollow() { Invoke("ss", kUnFollowDelay); }

void CameraController::ss() { followTf.reset(); }

void CameraController::OnEnable() { Locator<CameraController>::Set(this); }

void CameraController::OnStart() {
    // The flag is class-wide, so one left set by a Zoom that never finished would block later
    // zooms.
    IsZoom = false;
    // With no target yet the offset is zero, and a target assigned later is followed from its own
    // position.
    offset = followTf ? tf()->position() - followTf->position() : Vec3::zero;
    deltaOffset = Vec3::zero;
}

void CameraController::OnPhysicsStep() {
    if (!IsPlaying() || !followTf) return;
    Vec3 target = followTf->position() + offset + deltaOffset;
    if (!isSmooth) {
        tf()->SetPosition(target);
        return;
    }
    tf()->SetPosition(SmoothDamp(tf()->position(), target, vel, smoothSpeed, kMaxFollowSpeed, DT()));
}

Vec3 CameraController::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                                  float deltaTime) {
    // The floor keeps the division below finite when smoothTime is 0, the default of smoothSpeed.
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) cheaply: smoothTime 0.2 and deltaTime 0.02 give omega 10, x 0.2 and
    // decay about 0.819.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the distance limits the speed: 200 units per second with smoothTime 0.5 lets at
    // most 100 units of lag pull on the spring.
    Vec3 change = Vec3::ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vec3 limitedTarget = current - change;
    Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 result = limitedTarget + (change + temp) * decay;
    // Past the target means the spring overshot: settle on it.
    if (Vec3::Dot(target - current, result - target) > 0) {
        velocity = Vec3::zero;
        return target;
    }
    return result;
}

void CameraController::Shake() { StartRoutine(Shake(shakeDuration, shakeMagnitude)); }

Routine CameraController::Shake(float duration, float magnitude) {
    float t = 0;
    while (t < duration) {
        Vec3 local{Random::Range(-1.0f, 1.0f) * magnitude, Random::Range(-1.0f, 1.0f) * magnitude, 0};
        if (Camera* cam = A::Cam()) cam->transform()->SetLocalPosition(tf()->rotation() * local);
        co_await NextFrame{};
        t += DT();
    }
    if (Camera* cam = A::Cam()) cam->transform()->SetLocalPosition(Vec3::zero);
}

void CameraController::Jolt(float magnitude, float duration) {
    // A stopped routine does not reach its own reset to zero; the new one places the camera and
    // resets it at the end.
    StopRoutine(jolt_);
    jolt_ = StartRoutine(JoltRoutine(magnitude, duration));
}

Routine CameraController::JoltRoutine(float magnitude, float duration) {
    constexpr float kTurn = 137.5f * kDeg2Rad; // the golden angle: no two frames alike
    int frame = 0;
    // A zero duration skips the loop, so the divisions by it never run. Halfway through, fade is
    // 0.25.
    for (float t = 0; t < duration; t += Time::unscaledDeltaTime(), ++frame) {
        const float fade = (1 - t / duration) * (1 - t / duration);
        const float a = float(frame) * kTurn;
        const Vec3 local{std::cos(a) * magnitude * fade, std::sin(a) * magnitude * fade, 0};
        if (Camera* cam = A::Cam()) cam->transform()->SetLocalPosition(tf()->rotation() * local);
        co_await NextFrame{};
    }
    if (Camera* cam = A::Cam()) cam->transform()->SetLocalPosition(Vec3::zero);
}

float CameraController::ZoomTime(Vec3 pos) const {
    // A zero magnitude would make the duration unbounded: treat it as an instant move.
    if (zoomMagnitude == 0) return 0;
    // 25 units away with magnitude 10 and duration 1 takes 2.5 seconds.
    return Vec3::Distance(tf()->position(), pos) / zoomMagnitude * zoomDuration;
}

void CameraController::Zoom(Vec3 pos) { StartRoutine(Zoom(pos, ZoomTime(pos))); }

Routine CameraController::Zoom(Vec3 pos, float duration) {
    // A request made during a running zoom is dropped, not queued.
    if (IsZoom) co_return;
    IsZoom = true;
    Vec3 startPos = tf()->position();
    float t = 0;
    while (t < duration) {
        tf()->SetPosition(startPos + (pos - startPos) * std::clamp(t / duration, 0.0f, 1.0f));
        co_await NextFrame{};
        t += DT();
    }
    // The loop ends before its fraction is sure to reach 1, so this lands exactly; with duration 0
    // it is the whole move.
    tf()->SetPosition(pos);
    IsZoom = false;
}

void CameraController::OffsetZoom(Vec3 pos) { StartRoutine(OffsetZoom(pos, ZoomTime(pos))); }

Routine CameraController::OffsetZoom(Vec3 pos, float duration) {
    if (!followTf) co_return;
    Vec3 deltaOffsetEnd = tf()->position() - (offset + followTf->position());
    float t = 0;
    while (t < duration) {
        float k = std::clamp(t / duration, 0.0f, 1.0f);
        // k applies to what remains, not to the starting gap: steps of 0.25 and then 0.5 leave
        // 0.375 of it.
        deltaOffset = deltaOffset + (deltaOffsetEnd - deltaOffset) * k;
        co_await NextFrame{};
        t += DT();
    }
    tf()->SetPosition(pos);
}

} // namespace nb
