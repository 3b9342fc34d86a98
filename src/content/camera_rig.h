// The camera rig of the scene "Main": an object "CameraRig" with the CameraController and, as its
// child "Main Camera" at local (0, 0, 0), the main camera (tagged "MainCamera"), which is also
// the rig's only entry in Cameras.
//
//   CameraController* rig = BuildCameraRig();                       // the default view
//   rig->followTf = player->transform();                            // before the rig first runs
//
// The rig's placement relative to the player's start gives the follow offset.
//
// Depends on: behaviours/camera_controller.h, platform/camera.h.
#pragma once

#include "platform/values.h"

namespace nb {

class CameraController;
class Transform;

// Behind, above and to the right of a fighter standing at the origin, looking along +z, slightly
// down and across, so that the fighter and the bot facing it are both seen during a fight.
inline constexpr Vec3 kCameraRigPosition{2.4f, 3.6f, -5.4f};
inline constexpr Vec3 kCameraRigEuler{16, -16, 0};

CameraController* BuildCameraRig(Transform* parent = nullptr, Vec3 position = kCameraRigPosition,
                                 Vec3 eulerAngles = kCameraRigEuler);

} // namespace nb
