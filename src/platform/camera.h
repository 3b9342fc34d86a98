// Camera: the perspective camera component; its projections go through CameraView.
//
// Settings: fieldOfView (vertical, degrees), nearClipPlane, farClipPlane, backgroundColor,
// cullingMask (layer bits drawn), depth (cameras render in ascending depth), overlay (drawn
// after the other cameras and the GUI's Scene layer, over them, on a cleared depth buffer, and
// under the canvases: for what must never be hidden by the world), overCanvas (with overlay:
// drawn after the screen canvases, over them, and under the GUI's Top layer: for what the
// player carries over the screen's panels). The placement is
// the object's world position and rotation; the pixel size is the screen's.
//
//   Camera::main()      first active and enabled camera on an object tagged "MainCamera"
//   Camera::current()   the camera the renderer is drawing with (null outside rendering)
//   Camera::allCameras()  the active and enabled cameras, by depth
//   cam->WorldToScreenPoint(p) ... ScreenPointToRay(s): as in camera_view.h
//   cam->view()         the CameraView for the current frame (renderer: view and projection)
//
// Depends on: camera_view.h, scene_object.h, screen.h.
#pragma once

#include "platform/camera_view.h"
#include "platform/scene_object.h"

#include <cstdint>
#include <vector>

namespace nb {

class Camera final : public Behaviour {
  public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0;
    bool overlay = false;
    bool overCanvas = false; // with overlay

    CameraView view() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return view().aspect(); }

    Vec3 WorldToScreenPoint(Vec3 p) const { return view().WorldToScreenPoint(p); }
    Vec3 ScreenToWorldPoint(Vec3 p) const { return view().ScreenToWorldPoint(p); }
    Vec3 WorldToViewportPoint(Vec3 p) const { return view().WorldToViewportPoint(p); }
    Vec3 ViewportToWorldPoint(Vec3 p) const { return view().ViewportToWorldPoint(p); }
    Vec3 ScreenToViewportPoint(Vec3 p) const { return view().ScreenToViewportPoint(p); }
    Vec3 ViewportToScreenPoint(Vec3 p) const { return view().ViewportToScreenPoint(p); }
    Ray ScreenPointToRay(Vec3 p) const { return view().ScreenPointToRay(p); }
    Ray ViewportPointToRay(Vec3 p) const { return view().ViewportPointToRay(p); }

    static Camera* main();
    static Camera* current() { return current_.get(); }
    static void SetCurrent(Camera* camera) { current_ = camera; } // the renderer, around a draw
    static std::vector<Camera*> allCameras();

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    static inline Ref<Camera> current_;
};

} // namespace nb
