// CameraController: the scene's single camera rig (A::CM()), carrying the main camera as a child.
//
//   A::CM()->followTf = player->tf();   // follow at the offset measured when the rig first ran
//   A::CM()->UnFollow();                // release the target 0.8 s later (scaled time)
//   A::CM()->Shake();  Zoom(pos);  OffsetZoom(pos);  GetCamera(i)
//   A::CM()->Jolt(0.2f, 0.3f);          // a blow's jolt: magnitude, duration
//
// Each physics step while the game is Playing and followTf is set, the rig goes to
// followTf + offset + deltaOffset: exactly, or with critically damped smoothing (isSmooth,
// smoothing time smoothSpeed, at most 200 units per second, velocity kept in `vel`).
// Shake moves the main camera's local position by random offsets in the rig's plane for a
// duration and puts it back at (0, 0, 0). Jolt does the same for a blow, on unscaled time (a
// hit-stop must not freeze it) and fading out: frame k swings the camera by magnitude ×
// (1 - t / duration)² along the direction k × 137.5° in the rig's plane, which reads as random
// without a draw from the shared generator (the fight's draws stay the same whatever the frame
// rate). A jolt replaces the one running. Zoom glides the rig to a point (one at a time,
// class-wide IsZoom); OffsetZoom eases deltaOffset towards where the rig stands now and then
// places the rig at the point. Their distance-based duration is |rig - pos| / zoomMagnitude ×
// zoomDuration (0 when zoomMagnitude is 0). The routines run beside the follow, which still
// places the rig each physics step.
//
// Depends on: core/singleton.h, platform/camera.h, platform/routine.h, platform/reflection.h.
#pragma once

#include "core/run_state.h"
#include "core/singleton.h"
#include "platform/reflection.h"
#include "platform/routine.h"
#include "platform/values.h"

#include <vector>

namespace nb {

class Camera;

class CameraController : public Singleton<CameraController> {
  public:
    // ---- designer settings
    std::vector<Ref<Camera>> Cameras;
    Ref<Transform> followTf;
    bool isSmooth = false;
    float smoothSpeed = 0;       // seconds
    float shakeDuration = 0.5f;  // seconds
    float shakeMagnitude = 0.1f; // world units per axis
    float zoomDuration = 1;      // seconds per zoomMagnitude units of travel
    float zoomMagnitude = 10;    // world units

    // ---- working state
    static inline bool& IsZoom = RunState::Get().isZoom; // a Zoom routine is running
    Vec3 offset;                       // rig - followTf, measured at the first run
    Vec3 deltaOffset;                  // extra offset, changed only by OffsetZoom
    Vec3 vel;                          // velocity of the damped follow

    // Cameras[index], or nullptr outside the list.
    Camera* GetCamera(int index) const;

    void UnFollow();
    void ss();

    void Shake();
    Routine Shake(float duration, float magnitude);
    void Jolt(float magnitude, float duration);
    void Zoom(Vec3 pos);
    Routine Zoom(Vec3 pos, float duration);
    void OffsetZoom(Vec3 pos);
    Routine OffsetZoom(Vec3 pos, float duration);

    // The damped step of the smooth follow; `velocity` carries over between calls.
    static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                           float deltaTime);

    void OnEnable() override;
    void OnStart() override;
    void OnPhysicsStep() override;

  private:
    float ZoomTime(Vec3 pos) const;
    Routine JoltRoutine(float magnitude, float duration);

    RoutineHandle jolt_;

    NB_REFLECT(CameraController,
               NB_FIELD(isSmooth) NB_FIELD(smoothSpeed) NB_FIELD(shakeDuration) NB_FIELD(shakeMagnitude)
                   NB_FIELD(zoomDuration) NB_FIELD(zoomMagnitude) NB_METHOD(ss))
};

} // namespace nb
