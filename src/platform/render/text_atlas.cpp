/*
 * Finds font files, packs their glyphs into growing alpha images and lays text out as quads over
 * them. Get keeps one atlas per font name, clamped size and style for the life of the process, so
 * callers hold plain pointers they do not own. Layout breaks the text into lines and places the
 * quads, asking GlyphFor for each character; a glyph is rendered and packed the first time it is
 * needed, so even measuring can change the pixels and raise the version.
 */
#include "platform/render/text_atlas.h"

#include "platform/render/report.h"
#include "platform/render/system_font.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

namespace nb {

namespace {

// The error_code overload makes an unreadable or missing path answer false instead of throwing.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

// The setting is checked on each call, and a path that is not a regular file falls through to the
// system look-up.
std::string TextAtlas::DefaultFont() {
    if (!TextAtlas::fontPath.empty() && IsFile(TextAtlas::fontPath)) return TextAtlas::fontPath;
    return FindSystemFont(kGameFontFamily);
}

namespace {

// A named font's file: the name itself when it is a path, else name + ".ttf" beside the default
// font or in the standard font folders. An unknown name gives the default font, reported once.
std::string FindFont(const std::string& name) {
    if (name.empty()) return TextAtlas::DefaultFont();
    static std::map<std::string, std::string> found;
    if (auto it = found.find(name); it != found.end())
        return it->second.empty() ? TextAtlas::DefaultFont() : it->second;
    std::vector<std::string> candidates;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        candidates.push_back(name);
    } else {
        // A bare name gains ".ttf" unless it already ends in a font extension: "DejaVuSerif"
        // becomes "DejaVuSerif.ttf". A name with a slash is used exactly as given.
        std::string file = name.ends_with(".ttf") || name.ends_with(".otf") ? name : name + ".ttf";
        std::string fallback = TextAtlas::DefaultFont();
        if (!fallback.empty())
            candidates.push_back((std::filesystem::path(fallback).parent_path() / file).string());
        // Where named fonts are looked for after the default font's own folder.
        for (const char* dir : kFontFolders)
            candidates.push_back(std::string(dir) + "/" + file);
    }
    // The entry is created before the search. If no candidate exists it stays empty, which the
    // look-up above reads as "use the default font", so an unknown name is searched for and
    // reported once.
    std::string& path = found[name];
    for (const auto& c : candidates)
        if (IsFile(c)) return path = c;
    ReportRenderProblem("font '" + name + "' not found; the default font draws its text");
    return TextAtlas::DefaultFont();
}

// The font is the name as requested, not the resolved file, so two spellings of one font get
// separate atlases. The defaulted comparison gives the ordering std::map needs.
struct AtlasKey {
    std::string font;
    int pixelSize;
    int style;
    auto operator<=>(const AtlasKey&) const = default;
};

std::map<AtlasKey, std::unique_ptr<TextAtlas>>& Atlases() {
    static std::map<AtlasKey, std::unique_ptr<TextAtlas>> atlases;
    return atlases;
}

} // namespace

TextAtlas* TextAtlas::Get(int pixelSize, bool bold, bool italic, const std::string& font) {
    // Sizes beyond the limits share an atlas: 200 and 128 both use the key for 128.
    pixelSize = std::clamp(pixelSize, 4, 128);
    int style = (bold ? 1 : 0) | (italic ? 2 : 0);
    AtlasKey key{font, pixelSize, style};
    auto& atlases = Atlases();
    if (auto it = atlases.find(key); it != atlases.end()) return it->second.get();
    // A failure is reported once and not retried every frame, until the font setting changes.
    static bool failed = false;
    static std::string failedSetting;
    // This check comes after the cache look-up, so atlases made before a failure are still served.
    if (failed && failedSetting == fontPath) return nullptr;
    std::string why;
    if (!FontFace::Start(why)) {
        ReportRenderProblem("text is off: " + why);
        failed = true;
        failedSetting = fontPath;
        return nullptr;
    }
    std::string path = FindFont(font);
    std::unique_ptr<FontFace> face = path.empty() ? nullptr : FontFace::Open(path, pixelSize, bold, italic);
    if (!face) {
        ReportRenderProblem("text is off: no font found (set TextAtlas::fontPath)");
        failed = true;
        failedSetting = fontPath;
        return nullptr;
    }
    failed = false;
    // The constructor is private, which rules out std::make_unique; the map entry takes ownership
    // on the next line.
    auto* atlas = new TextAtlas(std::move(face), pixelSize);
    atlases[key].reset(atlas);
    return atlas;
}

// lineHeight_ is read through face_, not the moved-from parameter, and relies on face_ being
// declared before it.
TextAtlas::TextAtlas(std::unique_ptr<FontFace> face, int pixelSize)
    : face_(std::move(face)), pixelSize_(pixelSize), lineHeight_(face_->lineHeight()) {
    pixels_.assign(size_t(width_) * height_, 0);
}

// Only the height doubles. A pixel's index is y * width_ + x, so a fixed width keeps every packed
// glyph where it was, while texture coordinates divided by the old height must be worked out
// again.
void TextAtlas::Grow() {
    height_ *= 2;
    pixels_.resize(size_t(width_) * height_, 0); // new rows above: existing places stay valid
    ++version_;
}

// Returns the cached glyph or packs a new one on the current shelf. The reference stays valid as
// more glyphs are added, since unordered_map does not move its elements.
const TextAtlas::Glyph& TextAtlas::GlyphFor(char32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    Glyph g;
    // A character the font lacks borrows the replacement character's glyph. Excluding 0xFFFD
    // itself stops endless recursion when the font lacks that too.
    if (!face_->HasGlyph(cp) && cp != 0xFFFD) return GlyphFor(0xFFFD);
    g.advance = float(face_->Advance(cp));
    GlyphBitmap bitmap;
    if (face_->Render(cp, bitmap)) {
        // Two columns are reserved for the side gaps, so a bitmap wider than 510 pixels is clipped
        // on the right in a 512-wide atlas.
        int w = std::min(bitmap.width, width_ - 2), h = bitmap.height;
        // Starts a new shelf when the glyph and its one-pixel gap do not fit: at shelfX_ 500 a
        // 12-wide glyph needs 513 of 512. With shelfY_ 1 and a tallest glyph of 20, the next shelf
        // starts at 22.
        if (shelfX_ + w + 1 > width_) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        while (shelfY_ + h + 1 > height_)
            Grow();
        // The bitmap is top row first; the atlas is bottom row first.
        for (int row = 0; row < h; ++row) {
            // Source rows step by the full bitmap width, even when w was clipped.
            const uint8_t* src = &bitmap.alpha[size_t(row) * bitmap.width];
            uint8_t* dst = &pixels_[size_t(shelfY_ + h - 1 - row) * width_ + shelfX_];
            for (int x = 0; x < w; ++x)
                dst[x] = src[x];
        }
        g.cell = Rect(float(shelfX_), float(shelfY_), float(w), float(h));
        shelfX_ += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h);
        ++version_;
    }
    // Without a bitmap the cell stays empty and only the advance is stored, so the failed render
    // is not repeated.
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
        // With 10-pixel advances and maxWidth 50, "ab cdef" overflows at "e": the line becomes
        // "ab" and "cd" is carried down, then "ef" follows it. With no space to break at, the
        // carry is empty and the word splits before this character. An empty line takes any
        // character, so a narrow width cannot loop, and a space never causes a wrap.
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
            // The index belonged to the previous line, and the carried text contains no space. The
            // push may also have moved the strings, so the code below uses lines.back() rather
            // than the reference.
            lastSpace = std::u32string::npos;
        }
        if (c == U' ') lastSpace = lines.back().size();
        lines.back().push_back(c);
        widths.back() += adv;
    }

    TextLayout layout;
    layout.lineCount = int(lines.size());
    // For a line height of 20 and spacing 1.5 the tops lie at 0, -30 and -60, and three lines
    // measure 2 * 30 + 20 = 80. Empty text still counts as one line.
    float step = lineHeight_ * lineSpacing;
    for (size_t i = 0; i < lines.size(); ++i) {
        float top = -step * float(i);
        float x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? -widths[i] / 2 : -widths[i];
        for (char32_t c : lines[i]) {
            const Glyph& g = GlyphFor(c);
            // Blank glyphs add no quad but still move x onward.
            if (g.cell.width > 0 && c != U' ')
                layout.quads.push_back({Rect(x, top - g.cell.height, g.cell.width, g.cell.height), g.cell});
            x += g.advance;
        }
        layout.size.x = std::max(layout.size.x, widths[i]);
    }
    layout.size.y = step * float(lines.size() - 1) + float(lineHeight_);
    return layout;
}

// Alignment shifts only the quads, not the size, so left serves for every caller.
Vec2 TextAtlas::Measure(std::string_view utf8, float maxWidth, float lineSpacing) {
    return Layout(utf8, TextAlign::Left, maxWidth, lineSpacing).size;
}

} // namespace nb
