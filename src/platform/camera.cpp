#include "platform/camera.h"

#include "platform/screen.h"
#include "platform/ui/ui_system.h"

#include <algorithm>

namespace nb {

void Camera::OnCreate() { UiSystem::JoinFrame(); }

int Camera::pixelWidth() const { return Screen::width; }
int Camera::pixelHeight() const { return Screen::height; }

CameraView Camera::view() const {
    CameraView v;
    v.position = transform()->position();
    v.rotation = transform()->rotation();
    v.fieldOfView = fieldOfView;
    v.nearClipPlane = nearClipPlane;
    v.farClipPlane = farClipPlane;
    v.pixelWidth = float(pixelWidth());
    v.pixelHeight = float(pixelHeight());
    return v;
}

Camera* Camera::main() {
    for (SceneObject* go : SceneObject::FindObjectsWithTag("MainCamera"))
        for (Camera* cam : go->GetComponents<Camera>())
            if (cam->isActiveAndEnabled()) return cam;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

} // namespace nb
