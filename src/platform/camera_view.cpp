/*
 * Converts points between world, viewport and screen space, with viewport space as the hub. World
 * points are turned into the camera's local frame and divided by the view's half extents at their
 * depth, and the way back multiplies by the same extents. Screen versions only add scaling by the
 * pixel size.
 */
#include "platform/camera_view.h"

#include <cmath>

namespace nb {

namespace {
float HalfHeightAtUnitDistance(float fieldOfView) { return std::tan(fieldOfView * kDeg2Rad * 0.5f); }
} // namespace

Vec3 CameraView::WorldToViewportPoint(Vec3 world) const {
    Vec3 local = Quat::Inverse(rotation) * (world - position);
    // The visible half height grows with depth: at 90 degrees and depth 10 it is 10, so a local y
    // of 5 lands at 0.75.
    float halfH = HalfHeightAtUnitDistance(fieldOfView) * local.z;
    float halfW = halfH * aspect();
    return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
}

Vec3 CameraView::ViewportToWorldPoint(Vec3 viewport) const {
    float halfH = HalfHeightAtUnitDistance(fieldOfView) * viewport.z;
    float halfW = halfH * aspect();
    Vec3 local{(viewport.x * 2 - 1) * halfW, (viewport.y * 2 - 1) * halfH, viewport.z};
    return position + rotation * local;
}

Vec3 CameraView::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / pixelWidth, screen.y / pixelHeight, screen.z};
}

Vec3 CameraView::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * pixelWidth, viewport.y * pixelHeight, viewport.z};
}

Vec3 CameraView::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 CameraView::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray CameraView::ViewportPointToRay(Vec3 viewport) const {
    Vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // The direction runs from the eye to the near-plane point, so a near distance of zero would
    // leave it without length.
    return Ray(onNear, onNear - position);
}

Ray CameraView::ScreenPointToRay(Vec3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Mat4 CameraView::viewMatrix() const {
    Mat4 cameraToWorld = Mat4::TRS(position, rotation, Vec3::one);
    return Mat4::Scale({1, 1, -1}) * cameraToWorld.inverse();
}

Mat4 CameraView::projectionMatrix() const {
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

} // namespace nb
