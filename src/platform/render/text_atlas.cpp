#include "platform/render/text_atlas.h"

#include "platform/render/report.h"
#include "platform/utf8.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

namespace nb {

namespace {

std::string FindFont() {
    std::vector<std::string> candidates;
    if (!TextAtlas::fontPath.empty()) candidates.push_back(TextAtlas::fontPath);
#ifdef NB_DEFAULT_FONT
    candidates.push_back(NB_DEFAULT_FONT);
#endif
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
          "/usr/local/share/fonts", "/Library/Fonts", "C:/Windows/Fonts"})
        candidates.push_back(std::string(dir) + "/DejaVuSans.ttf");
    std::error_code ec;
    for (const auto& c : candidates)
        if (std::filesystem::is_regular_file(c, ec)) return c;
    return {};
}

// Keyed by pixel size and style bits.
std::map<std::pair<int, int>, std::unique_ptr<TextAtlas>>& Atlases() {
    static std::map<std::pair<int, int>, std::unique_ptr<TextAtlas>> atlases;
    return atlases;
}

} // namespace

TextAtlas* TextAtlas::Get(int pixelSize, bool bold, bool italic) {
    pixelSize = std::clamp(pixelSize, 4, 128);
    int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    auto key = std::make_pair(pixelSize, style);
    auto& atlases = Atlases();
    if (auto it = atlases.find(key); it != atlases.end()) return it->second.get();
    // A failure is reported once and not retried every frame, until the font setting changes.
    static bool failed = false;
    static std::string failedSetting;
    if (failed && failedSetting == fontPath) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        ReportRenderProblem(std::string("text is off: ") + TTF_GetError());
        failed = true;
        failedSetting = fontPath;
        return nullptr;
    }
    std::string path = FindFont();
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        ReportRenderProblem("text is off: no font found (set TextAtlas::fontPath)");
        failed = true;
        failedSetting = fontPath;
        return nullptr;
    }
    failed = false;
    TTF_SetFontStyle(font, style);
    auto* atlas = new TextAtlas(font, pixelSize);
    atlases[key].reset(atlas);
    return atlas;
}

TextAtlas::TextAtlas(TTF_Font* font, int pixelSize)
    : font_(font), pixelSize_(pixelSize), lineHeight_(TTF_FontHeight(font)) {
    pixels_.assign(size_t(width_) * height_, 0);
}

TextAtlas::~TextAtlas() { TTF_CloseFont(font_); }

void TextAtlas::Grow() {
    height_ *= 2;
    pixels_.resize(size_t(width_) * height_, 0); // new rows above: existing places stay valid
    ++version_;
}

const TextAtlas::Glyph& TextAtlas::GlyphFor(char32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    Glyph g;
    int minx, maxx, miny, maxy, advance = 0;
    if (!TTF_GlyphIsProvided32(font_, cp) && cp != 0xFFFD) return GlyphFor(0xFFFD);
    TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance);
    g.advance = float(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
    if (rendered) {
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (surface) {
            int w = std::min(surface->w, width_ - 2), h = surface->h;
            if (shelfX_ + w + 1 > width_) {
                shelfX_ = 1;
                shelfY_ += shelfHeight_ + 1;
                shelfHeight_ = 0;
            }
            while (shelfY_ + h + 1 > height_)
                Grow();
            // The surface is top row first; the atlas is bottom row first.
            for (int row = 0; row < h; ++row) {
                const uint8_t* src =
                    static_cast<const uint8_t*>(surface->pixels) + size_t(row) * surface->pitch;
                uint8_t* dst = &pixels_[size_t(shelfY_ + h - 1 - row) * width_ + shelfX_];
                for (int x = 0; x < w; ++x)
                    dst[x] = src[x * 4 + 3];
            }
            g.cell = Rect(float(shelfX_), float(shelfY_), float(w), float(h));
            shelfX_ += w + 1;
            shelfHeight_ = std::max(shelfHeight_, h);
            ++version_;
            SDL_FreeSurface(surface);
        }
    }
    return glyphs_[cp] = g;
}

TextLayout TextAtlas::Layout(std::string_view utf8, TextAlign align, float maxWidth, float lineSpacing) {
    std::u32string text = DecodeUtf8(utf8);
    // Break into lines first (explicit breaks, then wrapping at spaces), measuring by advance.
    std::vector<std::u32string> lines(1);
    std::vector<float> widths(1, 0.0f);
    size_t lastSpace = std::u32string::npos;
    for (char32_t c : text) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            lines.emplace_back();
            widths.push_back(0);
            lastSpace = std::u32string::npos;
            continue;
        }
        float adv = GlyphFor(c).advance;
        auto& line = lines.back();
        if (maxWidth > 0 && widths.back() + adv > maxWidth && !line.empty() && c != U' ') {
            std::u32string carry;
            if (lastSpace != std::u32string::npos) {
                carry = line.substr(lastSpace + 1);
                line.erase(lastSpace);
            }
            float lineWidth = 0;
            for (char32_t k : line)
                lineWidth += GlyphFor(k).advance;
            widths.back() = lineWidth;
            float carryWidth = 0;
            for (char32_t k : carry)
                carryWidth += GlyphFor(k).advance;
            lines.push_back(std::move(carry));
            widths.push_back(carryWidth);
            lastSpace = std::u32string::npos;
        }
        if (c == U' ') lastSpace = lines.back().size();
        lines.back().push_back(c);
        widths.back() += adv;
    }

    TextLayout layout;
    layout.lineCount = int(lines.size());
    float step = lineHeight_ * lineSpacing;
    for (size_t i = 0; i < lines.size(); ++i) {
        float top = -step * float(i);
        float x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? -widths[i] / 2 : -widths[i];
        for (char32_t c : lines[i]) {
            const Glyph& g = GlyphFor(c);
            if (g.cell.width > 0 && c != U' ')
                layout.quads.push_back({Rect(x, top - g.cell.height, g.cell.width, g.cell.height), g.cell});
            x += g.advance;
        }
        layout.size.x = std::max(layout.size.x, widths[i]);
    }
    layout.size.y = step * float(lines.size() - 1) + float(lineHeight_);
    return layout;
}

Vec2 TextAtlas::Measure(std::string_view utf8, float maxWidth, float lineSpacing) {
    return Layout(utf8, TextAlign::Left, maxWidth, lineSpacing).size;
}

} // namespace nb
