// CameraView: the projection math of a perspective camera, as a plain value.
//
// A view is a placement (world position and rotation) plus a lens (vertical field of view,
// clip planes) and a pixel size. The camera looks along its local +z, x right, y up.
// Coordinate spaces:
//   screen    pixels, origin bottom-left, y up; z = distance in front of the camera
//   viewport  0..1 across the view, origin bottom-left; z as for screen
//   world     the scene's space
// Points behind the camera project through it (mirrored), as with any pinhole projection;
// callers that care test z > 0.
// For the renderer: viewMatrix() maps world to a right-handed eye space looking down -z, so
// it pairs with Mat4::Perspective in projectionMatrix().
//
// Depends on: values.h, ray.h.
#pragma once

#include "platform/ray.h"
#include "platform/values.h"

namespace nb {

struct CameraView {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60;     // vertical, degrees
    float nearClipPlane = 0.3f; // world units
    float farClipPlane = 1000;  // world units
    float pixelWidth = 720;     // pixels
    float pixelHeight = 1280;   // pixels

    float aspect() const { return pixelWidth / pixelHeight; }
    Vec3 forward() const { return rotation * Vec3::forward; }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ViewportPointToRay(Vec3 viewport) const;

    Mat4 viewMatrix() const;       // world -> eye (eye looks down -z)
    Mat4 projectionMatrix() const; // eye -> clip
};

} // namespace nb
