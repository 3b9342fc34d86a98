/*
 * Builds the camera rig top down, first the placed parent, then its camera child, and returns the
 * controller so that the caller can finish setting it up.
 */
#include "content/camera_rig.h"

#include "behaviours/camera_controller.h"
#include "platform/camera.h"

namespace nb {

CameraController* BuildCameraRig(Transform* parent, Vec3 position, Vec3 eulerAngles) {
    SceneObject* rig = SceneObject::Create("CameraRig", parent);
    rig->transform()->SetPosition(position);
    rig->transform()->SetEulerAngles(eulerAngles);

    SceneObject* cameraObject = rig->CreateChild("Main Camera");
    cameraObject->SetTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 60;
    // Scenery more than 300 units ahead is not drawn.
    camera->farClipPlane = 300;

    auto* controller = rig->AddComponent<CameraController>();
    // Needs the camera made above, hence the controller comes last.
    controller->Cameras = {camera};
    return controller;
}

} // namespace nb
