/*
 * Rasterizes a pointing hand into a texture once and wraps it in a shared sprite. Signed distance
 * functions, negative inside, describe the hand and sleeve; Shape turns a distance into an
 * outlined colour, and Over stacks the layers for each pixel: shadow, hand, then sleeve.
 * Coordinates are pixels with y up, so the lit area, the outline and the pivot share one scale.
 */
#include "content/hand_sprite.h"

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nb {

namespace {

constexpr int kWidth = 80, kHeight = 104;
constexpr float kTipX = 30, kTipY = 100; // the fingertip, pixels from the lower-left corner
constexpr float kOutline = 3;            // pixels
const Color kSkin{1.00f, 0.86f, 0.72f, 1};
const Color kHandInk{0.16f, 0.14f, 0.20f, 1};
const Color kSleeve{0.20f, 0.45f, 0.85f, 1};

// Signed distances in pixels (negative inside).
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
    // h is the nearest point's place along the segment, clamped to its ends. The ends must differ,
    // or this divides by zero.
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * h, py - dy * h) - r;
}
float RoundBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
    const float qx = std::abs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - r);
    const float qy = std::abs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float Hand(float x, float y) {
    // The segment stops one radius short of the tip: 90 + 10 = 100, which is kTipY.
    float d = Capsule(x, y, kTipX, 52, kTipX, kTipY - 10, 10); // the index finger
    // Taking the minimum merges the parts, so ink follows only the joint silhouette.
    d = std::min(d, RoundBox(x, y, 20, 14, 70, 60, 14));       // the fist
    d = std::min(d, Circle(x, y, 46, 58, 9));                  // folded fingers' knuckles
    d = std::min(d, Circle(x, y, 61, 55, 9));
    d = std::min(d, Capsule(x, y, 22, 34, 9, 48, 7)); // the thumb
    return d;
}
float Sleeve(float x, float y) { return RoundBox(x, y, 22, 0, 68, 18, 3); }

Color Over(Color top, Color under) {
    const float a = top.a + under.a * (1 - top.a);
    // Avoids dividing by zero below, where the mix returns to straight alpha.
    if (a <= 0) return Color::clear;
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// A filled shape with an outline, anti-aliased over about one pixel.
Color Shape(float d, Color fill) {
    const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
    // Ink gives way to fill between d = -2.5 and d = -3.5.
    const float inFill = std::clamp(-(d + kOutline) + 0.5f, 0.0f, 1.0f);
    return {kHandInk.r + (fill.r - kHandInk.r) * inFill, kHandInk.g + (fill.g - kHandInk.g) * inFill,
            kHandInk.b + (fill.b - kHandInk.b) * inFill, inside};
}

} // namespace

std::shared_ptr<Sprite> PointingHandSprite() {
    static const std::shared_ptr<Sprite> sprite = [] {
        std::vector<Color> pixels(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                // Sampling up and to the left casts the shadow 3 pixels right and down.
                Color shadow{0, 0, 0, 0.3f * std::clamp(0.5f - Hand(px - 3, py + 3), 0.0f, 1.0f)};
                Color c = Over(Shape(Hand(px, py), kSkin), shadow);
                // Painted last to cover the fist's lower edge (y 14 to 18).
                c = Over(Shape(Sleeve(px, py), kSleeve), c);
                pixels[size_t(y) * kWidth + x] = c;
            }
        auto texture = std::make_shared<Texture2D>(kWidth, kHeight);
        texture->name = "PointingHand";
        texture->SetPixels(std::move(pixels));
        texture->Apply();
        // The pivot is a fraction of the size: 30 / 80 = 0.375 across.
        return Sprite::Create(texture, Rect(0, 0, kWidth, kHeight), {kTipX / kWidth, kTipY / kHeight});
    }();
    return sprite;
}

} // namespace nb
