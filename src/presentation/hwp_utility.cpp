/*
 * Converts world positions to viewport points, and pixel points to places on the screen's border,
 * for drawing name tags. ScreenPosition supplies the point that isOnScreen tests, and GetPivot
 * finds where a tag sits when its target is out of view. The camera is looked up again on each
 * call, so nothing here goes stale when cameras change.
 */
#include "presentation/hwp_utility.h"

#include "platform/camera.h"
#include "platform/screen.h"
#include "presentation/hwp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nb {

Camera* HWPUtility::mCamera() {
    Camera* cam = Camera::main();
    return cam ? cam : Camera::current();
}

float HWPUtility::PixelWidth() {
    Camera* cam = mCamera();
    return float(cam ? cam->pixelWidth() : Screen::width);
}

float HWPUtility::PixelHeight() {
    Camera* cam = mCamera();
    return float(cam ? cam->pixelHeight() : Screen::height);
}

Vec3 HWPUtility::ScreenPosition(const Transform* t) {
    Camera* cam = mCamera();
    if (!cam || !t) return {0.5f, 0.5f, 0.5f};
    Vec3 world = t->position();
    Vec3 screen = cam->WorldToScreenPoint(world);
    return {screen.x / float(cam->pixelWidth()), screen.y / float(cam->pixelHeight()), world.z};
}

bool HWPUtility::isOnScreen(Vec3 pos, const Transform* t) {
    Camera* cam = mCamera();
    if (!cam || !t) return false;
    const Transform* eye = cam->transform();
    // A point behind the camera can also project inside the viewport, so the dot product with the
    // view direction must be positive too. It uses the transform because pos.z is a world
    // coordinate, not a depth.
    return pos.y >= 0.001f && pos.y <= 0.999f && pos.x >= 0.001f && pos.x <= 0.999f &&
           Vec3::Dot(t->position() - eye->position(), eye->forward()) > 0;
}

Vec2 HWPUtility::GetPivot(float h, float v, float size) {
    const float W = PixelWidth(), H = PixelHeight();
    const float MW = float(MiddleWidth()), MH = float(MidlleHeight());
    const float dh = h - W / 2, dv = v - H / 2;
    // Straight at the centre has no edge to point to: the bottom edge stands in for it.
    if (dh == 0 && dv == 0) return {MW, H - size / 2};
    const float slope = dv / dh;
    // Steeper than the screen's diagonal means the line leaves through the top or bottom, else
    // through a side. With dh == 0 the slope is infinite and lands here, so the side branch never
    // divides by zero. On 800 x 600 with size 40, (500, 0) gives dh 100, dv -300 and slope -3: k
    // becomes 280 / 300 and the result is about (493, 20).
    if (slope > GetScreenSlope() || slope < -GetScreenSlope()) {
        float k = (MH - size / 2) / dv;
        float y = H - size / 2;
        if (dv < 0) {
            k = -k;
            y = size / 2;
        }
        return {MW + dh * k, y};
    }
    float k = (MW - size / 2) / dh;
    float x = W - size / 2;
    if (dh < 0) {
        k = -k;
        x = size / 2;
    }
    return {x, MH + dv * k};
}

float HWPUtility::GetScreenSlope() { return PixelHeight() / PixelWidth(); }

int HWPUtility::MiddleWidth() {
    Camera* cam = Camera::main();
    return (cam ? cam->pixelWidth() : Screen::width) / 2;
}

int HWPUtility::MidlleHeight() {
    Camera* cam = Camera::main();
    return (cam ? cam->pixelHeight() : Screen::height) / 2;
}

float HWPUtility::GetRotation(float x1, float y1, float x2, float y2) {
    float angle = std::atan((y2 - y1) / (x2 - x1)) * 180 / std::numbers::pi_v<float>;
    // atan covers only -90 to 90 degrees, so leftward directions get half a turn: (0, 0) to (-1,
    // 1) gives -45 + 180 = 135.
    return x2 - x1 < 0 ? angle + 180 : angle;
}

Vec2 HWPUtility::Marge(Vec2 v, Vec2 size) {
    const Vec2 half{float(Screen::width) / 2, float(Screen::height) / 2};
    Vec2 out;
    for (int i = 0; i < 2; ++i) {
        // Per axis, a nudge towards the centre of at most 50 pixels, or 0 when the span covers the
        // centre. With half 400 and size 100: v 500 gives -50, v 350 gives 0, v 100 gives 50.
        float gap = half[i] - v[i];
        if (half[i] <= v[i] + size[i])
            out[i] = std::max(-50.0f, std::min(0.0f, gap));
        else
            out[i] = gap < 0 ? 0 : std::min(50.0f, gap);
    }
    return out;
}

float HWPUtility::RetineAspect() {
    HWPManager* manager = HWPManager::instance();
    Vec2 reference =
        manager ? manager->m_ReferenceResolution : Vec2(float(Screen::width), float(Screen::height));
    float match = manager ? std::clamp(manager->m_MatchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    float w = std::log2(float(Screen::width) / reference.x);
    float h = std::log2(float(Screen::height) / reference.y);
    // Blending logarithms makes doubling and halving cancel out. At twice the reference width, the
    // same height and match 0.5, the scale is 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * match);
}

Rect HWPUtility::ScalerRect(Rect r) {
    float s = RetineAspect();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

} // namespace nb
