/*
 * Copies the main camera's world rotation each frame; without one, nothing changes.
 */
#include "prototypes/cam_rot.h"

#include "platform/camera.h"

namespace nb {

void CamRot::OnFrame() {
    if (Camera* camera = Camera::main()) tf()->SetRotation(camera->transform()->rotation());
}

} // namespace nb
