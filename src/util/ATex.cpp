/*
 * Reads level layouts out of an atlas image and handles sprite borders and screenshot files. The
 * level path has two stages: TexGetLevelColors scans the atlas for framed rectangles and copies
 * out one interior, and TexGetTiles turns such a colour list and its size into tiles. Both stages
 * address pixels through TexGetIdx and compare them with SameCol, so the row order and the colour
 * tolerance are each decided in one place. The functions keep no state between calls; the file
 * helpers log their failures instead of throwing them on.
 */
#include "util/ATex.h"

#include "platform/log.h"
#include "platform/sdl/screenshot.h"
#include "util/Rgx.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace nb {

namespace {

// The eight neighbours in corner order (y down): left, left-front, front, right-front, right,
// right-back, back, left-back.
constexpr Int2 kDirs[8] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};

// to_chars writes the shortest text that reads back as the same float and ignores the locale, so
// 0.5 gives "0.5" and never a decimal comma.
std::string FloatText(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace

// Comparing the squared distance avoids a square root. The limit is a distance of about 0.00001,
// while one 8-bit step in a single channel gives (1/255)² ≈ 0.000015, so neighbouring 8-bit shades
// stay different.
bool ATex::SameCol(Color a, Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

// Flips the row, because storage begins at the bottom: in a 4 x 3 image (1, 0) is 1 + 2 * 4 = 9
// and (1, 2) is 1.
int ATex::TexGetIdx(int x, int y, int w, int h) { return x + (h - 1 - y) * w; }

// Measures only the row and the column through (x, y), not the area, so the result is a
// rectangle's size only when (x, y) is its top left corner and its frame has one colour. The start
// must lie inside the image.
Int2 ATex::TexGetRectSize(int x, int y, int w, int h, const std::vector<Color>& colors) {
    const Color c = colors[size_t(TexGetIdx(x, y, w, h))];
    int right = 0, down = 0;
    while (x + right < w && SameCol(colors[size_t(TexGetIdx(x + right, y, w, h))], c))
        ++right;
    while (y + down < h && SameCol(colors[size_t(TexGetIdx(x, y + down, w, h))], c))
        ++down;
    return {right, down};
}

std::optional<std::vector<Color>> ATex::TexGetLevelColors(const Texture2D& tex, Color borderCol, int level,
                                                          Int2& size) {
    const std::vector<Color>& pixels = tex.GetPixels();
    const int w = tex.width(), h = tex.height();
    int count = 0;
    // The scan starts at row 1, taking row 0 as border.
    for (int a = 1; a < h;) {
        // Rectangles in one strip must share their top row and height: the first one's height
        // decides how far the scan jumps, and a taller neighbour would be met again below and
        // counted twice.
        int stripHeight = 0; // of the first rectangle in this row; 0 while none was met
        for (int x = 0; x < w;) {
            if (SameCol(pixels[size_t(TexGetIdx(x, a, w, h))], borderCol)) {
                ++x;
                continue;
            }
            Int2 r = TexGetRectSize(x, a, w, h, pixels);
            if (stripHeight == 0) stripHeight = r.y;
            if (++count == level) {
                // A rectangle too small to have a frame has an empty interior.
                size = {std::max(0, r.x - 2), std::max(0, r.y - 2)};
                std::vector<Color> interior(size_t(size.x) * size_t(size.y));
                for (int iy = 0; iy < size.y; ++iy)
                    for (int ix = 0; ix < size.x; ++ix)
                        interior[size_t(TexGetIdx(ix, iy, size.x, size.y))] =
                            pixels[size_t(TexGetIdx(x + 1 + ix, a + 1 + iy, w, h))];
                return interior;
            }
            // Steps over the rectangle and the one border column after it: a 10 wide rectangle at
            // x = 1 continues at x = 12.
            x += r.x + 1;
        }
        a += stripHeight == 0 ? 1 : stripHeight + 1;
    }
    size = {0, 0};
    return std::nullopt;
}

std::vector<LevelTile> ATex::TexGetTiles(const std::vector<Color>& colors, Int2 size, Color emptyCol,
                                         bool isCorner) {
    const int w = size.x, h = size.y;
    // Counting everything outside as empty lets the corner tests below look past the edges without
    // a bounds check of their own.
    auto empty = [&](int x, int y) {
        if (x < 0 || x >= w || y < 0 || y >= h) return true;
        size_t at = size_t(TexGetIdx(x, y, w, h));
        return at >= colors.size() || SameCol(colors[at], emptyCol);
    };
    std::vector<LevelTile> tiles;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::array<bool, 5> actives{};
            const bool body = !empty(x, y);
            actives[0] = body;
            for (int k = 0; k < 4; ++k) {
                // Corner k lies between two sides that touch it; the modulo brings the last
                // corner, left-back, round to the left side again.
                Int2 s1 = kDirs[2 * k], d = kDirs[2 * k + 1], s2 = kDirs[(2 * k + 2) % 8];
                bool e1 = empty(x + s1.x, y + s1.y), ed = empty(x + d.x, y + d.y),
                     e2 = empty(x + s2.x, y + s2.y);
                // A body tile loses a corner only when the neighbours tested there are all empty;
                // isCorner lets a filled diagonal alone keep it. A tile without a body gains a
                // corner when both sides are filled, and without isCorner the diagonal must be
                // filled too.
                if (isCorner)
                    actives[size_t(k + 1)] = body ? !(e1 && ed && e2) : (!e1 && !e2);
                else
                    actives[size_t(k + 1)] = body ? !(e1 && e2) : (!e1 && !ed && !e2);
            }
            // An empty position still yields a tile when its neighbours fill one of its corners,
            // so callers must check the body flag.
            if (actives[0] || actives[1] || actives[2] || actives[3] || actives[4])
                tiles.emplace_back(Int2{x, y}, actives);
        }
    return tiles;
}

std::shared_ptr<Texture2D> ATex::SprTex(const Sprite& spr) { return spr.texture; }

std::shared_ptr<Sprite> ATex::TexSpr(std::shared_ptr<Texture2D> tex) {
    if (!tex) return nullptr;
    // The size has to be read before tex is moved from on the next line.
    Rect whole(0, 0, float(tex->width()), float(tex->height()));
    return Sprite::Create(std::move(tex), whole, {0.5f, 0.5f});
}

Vec4 ATex::SprBorder(float l, float r, float t, float b) { return {l, b, r, t}; }

void ATex::SetSprBorder(const std::string& path, Vec4 border) {
    const std::filesystem::path file = std::filesystem::current_path() / path;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("SetSprBorder: cannot read " + file.string());
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Closed before the same file is opened again for truncation; the whole text is already in
    // memory.
    in.close();
    const std::string line = "spriteBorder: {x: " + FloatText(border.x) + ", y: " + FloatText(border.y) +
                             ", z: " + FloatText(border.z) + ", w: " + FloatText(border.w) + "}";
    const std::string rewritten = Rgx::Replace(text.str(), "spriteBorder:.+", line);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << rewritten;
    // One test covers both a failed open and a failed write, since either leaves the stream in a
    // failed state.
    if (!out) Log::Warning("SetSprBorder: cannot write " + file.string());
}

std::string ATex::ScreenshotPath(const std::string& path, const std::string& name) {
    std::string safe = name;
    for (char& c : safe)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    // No folder is the working folder, as "shots" is a folder in it: never the root.
    return (path.empty() ? std::string() : path + "/") + safe + ".png";
}

void ATex::Screenshot(const std::string& path, const std::string& name) {
    std::error_code ec;
    // An existing folder is no error here, and with an empty path ec stays clear, so the capture
    // goes ahead in both cases.
    if (!path.empty()) std::filesystem::create_directories(path, ec);
    if (ec) {
        Log::Warning("Screenshot: cannot create the folder " + path + ": " + ec.message());
        return;
    }
    CaptureScreenshot(ScreenshotPath(path, name));
}

} // namespace nb
