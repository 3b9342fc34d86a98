/*
 * Holds an image twice: as Color pixels that code edits, and as the bytes Apply makes from them.
 * Load and Reinitialize apply by themselves; after SetPixel or SetPixels the caller has to call
 * Apply before the bytes change. GetPixel and GetPixelBilinear map outside coordinates through
 * WrapCoordinate, while SetPixel drops them.
 */
#include "platform/render/texture.h"

#include "platform/render/report.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>

namespace nb {

Texture2D::Texture2D(int width, int height, Color fill) { Reinitialize(width, height, fill); }

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load_thread(1); // files store the top row first
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        ReportRenderProblem("cannot read image '" + path + "': " + stbi_failure_reason());
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(w, h);
    std::vector<Color> pixels(size_t(w) * h);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Color(data[i * 4] / 255.0f, data[i * 4 + 1] / 255.0f, data[i * 4 + 2] / 255.0f,
                          data[i * 4 + 3] / 255.0f);
    stbi_image_free(data);
    tex->name = path;
    tex->SetPixels(std::move(pixels));
    tex->Apply();
    return tex;
}

void Texture2D::Reinitialize(int width, int height, Color fill) {
    // Sizes below 1 become 1, so WrapCoordinate never divides by zero and there is a pixel to
    // read.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(size_t(width_) * height_, fill);
    Apply();
}

int Texture2D::WrapCoordinate(int c, int size) const {
    switch (wrapMode) {
    case TextureWrapMode::Clamp:
        return std::clamp(c, 0, size - 1);
    case TextureWrapMode::Mirror: {
        int period = 2 * size;
        // A C++ remainder keeps the sign of c, hence the second step. With size 4 the period is 8:
        // c = 4 folds to 3, and c = -1 becomes 7 and folds to 0.
        int m = ((c % period) + period) % period;
        return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::Repeat:
    default:
        return ((c % size) + size) % size;
    }
}

Color Texture2D::GetPixel(int x, int y) const {
    return pixels_[size_t(WrapCoordinate(y, height_)) * width_ + WrapCoordinate(x, width_)];
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * width_ + x] = color;
}

void Texture2D::SetPixels(std::vector<Color> pixels) {
    // GetPixel indexes pixels_ without a bounds check, so the count has to stay width_ * height_.
    if (pixels.size() != pixels_.size()) {
        ReportRenderProblem("texture '" + name + "': " + std::to_string(pixels.size()) +
                            " pixels given for a " + std::to_string(width_) + "x" + std::to_string(height_) +
                            " texture; ignored");
        return;
    }
    pixels_ = std::move(pixels);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half coordinates. With width 4, u = 0.5 gives 1.5, an even mix of
    // pixels 1 and 2; u = 0 gives -0.5, where floor yields -1 and wrapMode picks that neighbour.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::Apply() {
    applied_.resize(pixels_.size() * 4);
    // A Color may hold values outside 0..1, which would not fit a byte, so they are clamped first;
    // 0.5 becomes 127.5 and rounds to 128.
    auto toByte = [](float c) { return uint8_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < pixels_.size(); ++i) {
        applied_[i * 4] = toByte(pixels_[i].r);
        applied_[i * 4 + 1] = toByte(pixels_[i].g);
        applied_[i * 4 + 2] = toByte(pixels_[i].b);
        applied_[i * 4 + 3] = toByte(pixels_[i].a);
    }
    ++appliedVersion_;
}

} // namespace nb
