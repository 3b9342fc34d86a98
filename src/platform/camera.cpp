#include "platform/camera.h"

#include "platform/screen.h"

#include <algorithm>

namespace nb {

namespace {
// The live cameras: game code asks for the main camera many times a frame, and a walk over
// the scene's tags for each ask is dear.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera::~Camera() { std::erase(LiveCameras(), this); }

void Camera::OnEnable() {
    if (std::find(LiveCameras().begin(), LiveCameras().end(), this) == LiveCameras().end())
        LiveCameras().push_back(this);
}

void Camera::OnDisable() { std::erase(LiveCameras(), this); }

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
    Camera* only = nullptr;
    int tagged = 0;
    for (Camera* cam : LiveCameras())
        if (cam->isActiveAndEnabled() && cam->CompareTag("MainCamera")) {
            only = cam;
            ++tagged;
        }
    if (tagged <= 1) return only;
    // Several candidates: the first in hierarchy order wins, as the tag search meets them.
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
