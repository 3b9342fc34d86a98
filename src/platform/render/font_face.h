// FontFace: one font file opened at one pixel size and style, as the text atlas reads it: its
// line height, which glyphs it has, how far each one advances, and each one's coverage bitmap.
//
//   std::string why;
//   if (!FontFace::Start(why)) …                        // the font engine could not start: why
//   std::unique_ptr<FontFace> face = FontFace::Open(path, 16, false, false);   // null: cannot
//   face->lineHeight();  face->HasGlyph(U'é');  face->Advance(U'é');
//   GlyphBitmap glyph;
//   if (face->Render(U'é', glyph)) …                    // glyph.alpha: width × height, top row first
//
// Bold and italic are drawn by the font engine from the regular face. The font engine is the
// windowing backend's (platform/sdl/font_face.cpp); it needs no window, so headless runs measure
// and draw text too.
//
// Depends on: the standard library.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nb {

struct GlyphBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha; // coverage, width × height bytes, top row first
};

class FontFace {
  public:
    // Starts the font engine once (later calls only report); false with the reason when it cannot.
    static bool Start(std::string& why);
    static std::unique_ptr<FontFace> Open(const std::string& path, int pixelSize, bool bold, bool italic);

    virtual ~FontFace() = default;
    virtual int lineHeight() const = 0;
    virtual bool HasGlyph(char32_t codePoint) const = 0;
    virtual int Advance(char32_t codePoint) const = 0; // pixels; 0 when the metrics are missing
    virtual bool Render(char32_t codePoint, GlyphBitmap& out) const = 0;
};

} // namespace nb
