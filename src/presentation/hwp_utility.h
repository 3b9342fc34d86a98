// HWPUtility: the screen geometry of the name tags (stateless).
//
//   Camera* cam = HWPUtility::mCamera();                  // main camera, else the one drawing
//   Vec3 v = HWPUtility::ScreenPosition(target);           // (x / width, y / height, world z)
//   bool seen = HWPUtility::isOnScreen(v, target);         // inside 0.001..0.999, in front
//   Vec2 edge = HWPUtility::GetPivot(px, py, size);        // GUI pixels on the screen border
//   Rect r = HWPUtility::ScalerRect(rect);                 // scaled by RetineAspect()
//
// Screen points here are GUI pixels (origin top-left, y down) unless a name says viewport.
// Without a camera, ScreenPosition answers the centre (0.5, 0.5, 0.5) and the pixel sizes are
// the screen's.
//
// Depends on: platform/camera.h, platform/screen.h, presentation/hwp.h (reference resolution).
#pragma once

#include "platform/values.h"

namespace nb {

class Camera;
class Transform;

class HWPUtility {
  public:
    static Camera* mCamera();

    static Vec3 ScreenPosition(const Transform* t);
    static bool isOnScreen(Vec3 pos, const Transform* t);
    // The point of the screen border towards (h, v), size / 2 inside it.
    static Vec2 GetPivot(float h, float v, float size);

    static float GetScreenSlope(); // pixel height / pixel width
    static int MiddleWidth();      // pixel width / 2, truncated
    static int MidlleHeight();     // pixel height / 2, truncated
    static float HalfSize(float s) { return s / 2; }
    static float GetRotation(float x1, float y1, float x2, float y2); // degrees
    static Vec2 Marge(Vec2 v, Vec2 size);
    static float RetineAspect();
    static Rect ScalerRect(Rect r);

  private:
    static float PixelWidth();
    static float PixelHeight();
};

} // namespace nb
