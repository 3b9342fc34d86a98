// TextAtlas: glyphs of the game's font rendered once per pixel size into an alpha atlas, and
// the layout of a text into glyph quads. Used by 3D text, the UI canvas and the GUI pass; it
// needs no window, so headless runs can measure text too.
//
// The default font (DefaultFont) is the file named by TextAtlas::fontPath when set (and present),
// else DejaVu Sans as platform/render/system_font.h finds it. Without any font, Get returns null
// (logged once) and text is not drawn. A text may name another font: a file path, or a file name
// with or without ".ttf" ("DejaVuSerif") looked up beside the default font and in the standard
// font folders; an unknown one draws with the default font (reported once).
// Layout coordinates are pixels with y up: the first line's top is at y = 0 and lines go down
// into negative y; x = 0 is the left edge for left alignment, the centre for centred text and
// the right edge for right alignment.
//
// Depends on: platform/render/font_face.h (the glyphs), platform/render/system_font.h,
// platform/values.h.
#pragma once

#include "platform/render/font_face.h"
#include "platform/values.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nb {

enum class TextAlign { Left, Center, Right };

struct TextQuad {
    Rect position; // pixels, y up (see above)
    Rect uv;       // atlas pixels, y up; divide by the atlas size when drawing (the atlas may
                   // grow taller after a layout was made, which keeps pixel places valid)
};

struct TextLayout {
    std::vector<TextQuad> quads;
    Vec2 size; // widest line, total height
    int lineCount = 0;
};

class TextAtlas {
  public:
    // The atlas of the font (empty: the default one) at that pixel size (clamped to 4..128) and
    // style (bold and italic are drawn by slanting and thickening the font); null without a font.
    static TextAtlas* Get(int pixelSize, bool bold = false, bool italic = false,
                          const std::string& font = {});
    static inline std::string fontPath;
    // The default font's file; empty when there is none (the program then stops: no digits).
    static std::string DefaultFont();

    ~TextAtlas() = default;
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    int pixelSize() const { return pixelSize_; }
    float lineHeight() const { return float(lineHeight_); }

    // maxWidth > 0 wraps at spaces (and inside a word longer than the width); '\n' breaks.
    TextLayout Layout(std::string_view utf8, TextAlign align, float maxWidth = 0, float lineSpacing = 1);
    Vec2 Measure(std::string_view utf8, float maxWidth = 0, float lineSpacing = 1);

    // Alpha coverage, width x height bytes, bottom row first; version grows with each change.
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint64_t version() const { return version_; }

  private:
    struct Glyph {
        Rect cell; // atlas pixels: the glyph's box, as wide as its bitmap and one line high
        float advance = 0;
    };

    TextAtlas(std::unique_ptr<FontFace> face, int pixelSize);
    const Glyph& GlyphFor(char32_t codePoint);
    void Grow();

    std::unique_ptr<FontFace> face_;
    int pixelSize_;
    int lineHeight_;
    int width_ = 512, height_ = 256;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0; // packing cursor, rows grow upwards
    std::vector<uint8_t> pixels_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    uint64_t version_ = 1;
};

} // namespace nb
