#include "content/icon_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace nb {

namespace {

constexpr int kWindowIconSize = 256;

// Shapes are laid out on the unit square with y down, as one draws on paper; each gives its
// signed distance (negative inside) in the same units.
Vec2 Rotated(Vec2 p, float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180;
    float c = std::cos(r), s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float Circle(Vec2 p, Vec2 centre, float radius) { return (p - centre).magnitude() - radius; }

// A box of half size `half` about centre, turned by degrees, its corners rounded by radius.
float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius, float degrees = 0) {
    Vec2 q = Rotated(p - centre, -degrees);
    Vec2 d{std::abs(q.x) - half.x + radius, std::abs(q.y) - half.y + radius};
    Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return outside.magnitude() + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

// A stroke from a to b with round ends.
float Stroke(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    Vec2 ab = b - a;
    float t = std::clamp(Vec2::Dot(p - a, ab) / ab.sqrMagnitude(), 0.0f, 1.0f);
    return (p - (a + ab * t)).magnitude() - halfWidth;
}

Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Paints shapes over each other into premultiplied colour.
class PixelMix {
  public:
    explicit PixelMix(float pixel) : pixel_(pixel) {}
    // distance: the shape's signed distance; softness widens the edge (shadows).
    void Paint(float distance, Color color, float softness = 0) {
        float edge = pixel_ + softness;
        float coverage = std::clamp(0.5f - distance / edge, 0.0f, 1.0f) * color.a;
        r_ = color.r * coverage + r_ * (1 - coverage);
        g_ = color.g * coverage + g_ * (1 - coverage);
        b_ = color.b * coverage + b_ * (1 - coverage);
        a_ = coverage + a_ * (1 - coverage);
    }
    Color Result() const { return a_ > 0 ? Color{r_ / a_, g_ / a_, b_ / a_, a_} : Color::clear; }

  private:
    float pixel_;
    float r_ = 0, g_ = 0, b_ = 0, a_ = 0;
};

// The block stands upper right, turned a little; the glove comes in from lower left.
constexpr Vec2 kBlockCentre{0.63f, 0.37f};
constexpr float kBlockTurn = 12;
constexpr Vec2 kGloveCentre{0.40f, 0.62f};
constexpr float kPunchTurn = -40; // the glove points at the block

// The point p as the block's own coordinates (centre at 0, unturned).
Vec2 OnBlock(Vec2 p) { return Rotated(p - kBlockCentre, -kBlockTurn); }
// The point p as the glove's own coordinates: x along the punch.
Vec2 OnGlove(Vec2 p) { return Rotated(p - kGloveCentre, -kPunchTurn); }

Color PaintPixel(Vec2 p, float pixel) {
    PixelMix mix(pixel);
    float t = std::clamp(p.y, 0.0f, 1.0f);
    // The tile, lighter at the top.
    mix.Paint(RoundedBox(p, {0.5f, 0.5f}, {0.46f, 0.46f}, 0.2f),
              Color::Lerp(Rgb(66, 133, 244), Rgb(26, 55, 126), t));

    // The digit block with its shadow, a darker lower face and the "7".
    Vec2 b = OnBlock(p);
    mix.Paint(RoundedBox(b, {0.025f, 0.035f}, {0.2f, 0.2f}, 0.06f), {0, 0, 0, 0.35f}, 0.03f);
    mix.Paint(RoundedBox(b, Vec2::zero, {0.2f, 0.2f}, 0.06f), Rgb(230, 150, 0));
    mix.Paint(RoundedBox(b, {0, -0.02f}, {0.2f, 0.18f}, 0.06f), Rgb(255, 193, 7));
    Color ink = Rgb(27, 36, 64);
    mix.Paint(Stroke(b, {-0.09f, -0.1f}, {0.09f, -0.1f}, 0.04f), ink);
    mix.Paint(Stroke(b, {0.09f, -0.1f}, {-0.03f, 0.12f}, 0.04f), ink);

    // Speed lines behind the glove.
    Vec2 g = OnGlove(p);
    Color streak{1, 1, 1, 0.75f};
    mix.Paint(Stroke(g, {-0.40f, -0.10f}, {-0.27f, -0.10f}, 0.018f), streak);
    mix.Paint(Stroke(g, {-0.44f, 0.0f}, {-0.29f, 0.0f}, 0.018f), streak);
    mix.Paint(Stroke(g, {-0.40f, 0.10f}, {-0.27f, 0.10f}, 0.018f), streak);

    // The glove: cuff, fist, thumb and a highlight.
    mix.Paint(RoundedBox(g, {-0.17f, 0}, {0.06f, 0.12f}, 0.03f), Rgb(245, 245, 245));
    mix.Paint(RoundedBox(g, {0.03f, 0}, {0.16f, 0.15f}, 0.13f), Rgb(244, 67, 54));
    mix.Paint(Stroke(g, {-0.04f, 0.09f}, {0.07f, 0.09f}, 0.045f), Rgb(211, 47, 47));
    mix.Paint(Circle(g, {0.07f, -0.07f}, 0.04f), Rgb(255, 138, 128));
    return mix.Result();
}

} // namespace

std::shared_ptr<Texture2D> PaintGameIcon(int size) {
    size = std::max(size, 1);
    auto texture = std::make_shared<Texture2D>(size, size, Color::clear);
    texture->name = "GameIcon";
    texture->wrapMode = TextureWrapMode::Clamp;
    float pixel = 1.0f / float(size);
    std::vector<Color> pixels(size_t(size) * size);
    for (int row = 0; row < size; ++row) {
        float y = 1 - (float(row) + 0.5f) * pixel; // rows are bottom first; the layout is y down
        for (int x = 0; x < size; ++x)
            pixels[size_t(row) * size + x] = PaintPixel({(float(x) + 0.5f) * pixel, y}, pixel);
    }
    texture->SetPixels(std::move(pixels));
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> GameIcon() {
    static const std::shared_ptr<Texture2D> icon = PaintGameIcon(kWindowIconSize);
    return icon;
}

} // namespace nb
