/*
 * Loads font files through SDL_ttf and turns single glyphs into coverage bitmaps. Start must
 * succeed before Open, which returns a face fixed at one pixel size and style, or null when the
 * font cannot be opened.
 */
#include "platform/render/font_face.h"

#include <SDL2/SDL_ttf.h>

namespace nb {

namespace {

class TtfFace final : public FontFace {
  public:
    explicit TtfFace(TTF_Font* font) : font_(font) {}
    ~TtfFace() override { TTF_CloseFont(font_); }
    // The face owns its TTF_Font, so a copy would close it twice.
    TtfFace(const TtfFace&) = delete;
    TtfFace& operator=(const TtfFace&) = delete;

    int lineHeight() const override { return TTF_FontHeight(font_); }
    bool HasGlyph(char32_t cp) const override { return TTF_GlyphIsProvided32(font_, cp) != 0; }
    int Advance(char32_t cp) const override {
        // Starts at 0, which is what a glyph without metrics returns.
        int minx, maxx, miny, maxy, advance = 0;
        TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance);
        return advance;
    }
    bool Render(char32_t cp, GlyphBitmap& out) const override {
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
        if (!rendered) return false;
        // RGBA32 means the bytes r, g, b, a in memory on either endianness, so coverage is at x *
        // 4 + 3 below.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!surface) return false;
        out.width = surface->w;
        out.height = surface->h;
        out.alpha.resize(size_t(out.width) * size_t(out.height));
        for (int row = 0; row < out.height; ++row) {
            // Rows are pitch bytes apart, which can be more than width * 4.
            const uint8_t* src = static_cast<const uint8_t*>(surface->pixels) + size_t(row) * surface->pitch;
            for (int x = 0; x < out.width; ++x)
                out.alpha[size_t(row) * out.width + x] = src[x * 4 + 3];
        }
        SDL_FreeSurface(surface);
        return true;
    }

  private:
    TTF_Font* font_;
};

} // namespace

bool FontFace::Start(std::string& why) {
    // SDL_ttf counts its initialisations, so one already made is reused.
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    why = TTF_GetError();
    return false;
}

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int pixelSize, bool bold, bool italic) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) return nullptr;
    TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    return std::make_unique<TtfFace>(font);
}

} // namespace nb
