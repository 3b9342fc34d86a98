// The camera rig of the scene "Main": an object "CameraRig" with the CameraController and, as its
// child "Main Camera" at local (0, 0, 0), the main camera (tagged "MainCamera"), which is also
// the rig's only entry in Cameras.
//
//   CameraController* rig = BuildCameraRig();                       // the default view
//   rig->followTf = player->transform();                            // before the rig first runs
//
// The rig's placement relative to the player's start gives the follow offset.
//
// Depends on: presentation/camera_controller.h, platform/camera.h.
#pragma once

#include "platform/values.h"

namespace nb {

class CameraController;
class Transform;

// Behind and above a fighter standing at the origin, looking along +z and slightly down.
inline constexpr Vec3 kCameraRigPosition{0, 4.5f, -6.5f};
inline constexpr Vec3 kCameraRigEuler{18, 0, 0};

CameraController* BuildCameraRig(Transform* parent = nullptr, Vec3 position = kCameraRigPosition,
                                 Vec3 eulerAngles = kCameraRigEuler);

} // namespace nb
