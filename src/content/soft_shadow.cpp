#include "content/soft_shadow.h"

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nb {

namespace {
constexpr int kPixels = 48;       // across the texture
constexpr float kUnits = 1.5f;    // across the sprite
constexpr float kCorner = 0.15f;  // the core's corner radius, units
constexpr float kBlur = 0.25f;    // the fade beyond the core's edge, units
constexpr float kDarkest = 0.55f; // alpha at the core
} // namespace

std::shared_ptr<Sprite> SoftShadowSprite() {
    static const std::shared_ptr<Sprite> sprite = [] {
        std::vector<Color> pixels(size_t(kPixels) * kPixels);
        const float unitsPerPixel = kUnits / kPixels;
        for (int y = 0; y < kPixels; ++y)
            for (int x = 0; x < kPixels; ++x) {
                // Distance outside the rounded unit square, in units (negative inside).
                const float px = (float(x) + 0.5f) * unitsPerPixel - kUnits / 2;
                const float py = (float(y) + 0.5f) * unitsPerPixel - kUnits / 2;
                const float qx = std::abs(px) - (0.5f - kCorner), qy = std::abs(py) - (0.5f - kCorner);
                const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                                std::min(std::max(qx, qy), 0.0f) - kCorner;
                const float t = std::clamp(d / kBlur + 0.5f, 0.0f, 1.0f); // 0 inside, 1 faded out
                const float fade = 1 - t * t * (3 - 2 * t);
                pixels[size_t(y) * kPixels + x] = {0, 0, 0, kDarkest * fade};
            }
        auto texture = std::make_shared<Texture2D>(kPixels, kPixels);
        texture->name = "SoftShadow";
        texture->wrapMode = TextureWrapMode::Clamp;
        texture->SetPixels(std::move(pixels));
        texture->Apply();
        return Sprite::Create(texture, Rect(0, 0, kPixels, kPixels), {0.5f, 0.5f}, kPixels / kUnits);
    }();
    return sprite;
}

} // namespace nb
