// Texture2D: an image built from pixels in code (or read from a PNG file), drawn by materials,
// sprites and the UI.
//
// Pixels are kept as Color in the platform's pixel order: bottom row first, left to right, so
// pixel (0, 0) is the lower-left corner and texture coordinate (0, 0) samples it. SetPixel and
// SetPixels change the CPU copy only; Apply() publishes it to the renderer (as 8-bit RGBA).
//
// Depends on: platform/values.h.
#pragma once

#include "platform/values.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nb {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture2D {
  public:
    // A width x height texture (each at least 1) filled with fill. New textures start applied.
    Texture2D(int width, int height, Color fill = Color::white);

    // Reads a PNG (or other common image) file; null, with one log line, when it cannot be read.
    static std::shared_ptr<Texture2D> Load(const std::string& path);

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }

    // Coordinates outside the texture wrap or clamp by wrapMode, as sampling would.
    Color GetPixel(int x, int y) const;
    // Coordinates outside the texture are ignored.
    void SetPixel(int x, int y, Color color);
    const std::vector<Color>& GetPixels() const { return pixels_; }
    // Needs width x height colours; another count is logged and ignored.
    void SetPixels(std::vector<Color> pixels);
    // Bilinear sample at texture coordinates (u, v), 0..1 across the image, wrapped by wrapMode.
    Color GetPixelBilinear(float u, float v) const;
    // New size; the pixels are refilled with fill.
    void Reinitialize(int width, int height, Color fill = Color::white);

    void Apply();
    // The pixels as of the last Apply, RGBA8 bottom row first, and a counter of Apply calls.
    const std::vector<uint8_t>& appliedRGBA8() const { return applied_; }
    uint64_t appliedVersion() const { return appliedVersion_; }

  private:
    int WrapCoordinate(int c, int size) const;

    int width_ = 1, height_ = 1;
    std::vector<Color> pixels_;
    std::vector<uint8_t> applied_;
    uint64_t appliedVersion_ = 0;
};

} // namespace nb
