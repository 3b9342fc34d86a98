/*
 * Tests the texture and file helpers of ATex: cutting level rectangles out of an atlas, turning
 * pixels into tiles, sprite borders, and the names of screenshot files. Small images are written
 * as strings and turned into textures by Image. Positions passed to the helpers count rows from
 * the top, while pixel arrays start with the bottom row, so expected colours appear in the reverse
 * row order of the drawing. The file tests work in a temporary folder and put the working
 * directory back before it is removed.
 */
#include "util/ATex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/screenshot.h"
#include "support/temp_folder.h"

namespace nb {
namespace {

const Color kBorder = Color::white, kFrame = Color::red, kEmpty = Color::black, kFill = Color::green;

// Builds an image from rows written top row first, one character per pixel.
Texture2D Image(const std::vector<std::string>& rows) {
    // Needs at least one row, and rows no shorter than the first, which sets the width.
    const int h = int(rows.size()), w = int(rows[0].size());
    Texture2D tex(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            char c = rows[size_t(y)][size_t(x)];
            // Characters other than '.', 'F' and '#' count as empty; the drawings use a space.
            Color col = c == '.' ? kBorder : c == 'F' ? kFrame : c == '#' ? kFill : kEmpty;
            tex.SetPixel(x, h - 1 - y, col); // the texture counts rows from the bottom
        }
    return tex;
}

TEST(ATex, IndexAndRunLengths) {
    // The index is (h - 1 - y) * w + x: (0, 0) gives 2 * 4 + 0 = 8 and (3, 2) gives 0 * 4 + 3 = 3.
    EXPECT_EQ(ATex::TexGetIdx(0, 0, 4, 3), 8); // top-left pixel
    EXPECT_EQ(ATex::TexGetIdx(3, 2, 4, 3), 3);
    Texture2D tex = Image({
        "FFF.",
        "F#F.",
        "FFF.",
    });
    // The size is the run of equal colour to the right and downwards from the given pixel: three F
    // each way from the corner, a single pixel for the '#'.
    EXPECT_EQ(ATex::TexGetRectSize(0, 0, 4, 3, tex.GetPixels()), Int2(3, 3));
    EXPECT_EQ(ATex::TexGetRectSize(1, 1, 4, 3, tex.GetPixels()), Int2(1, 1));
    EXPECT_EQ(ATex::TexGetRectSize(3, 0, 4, 3, tex.GetPixels()), Int2(1, 3)); // stops at the edges
    // A channel may differ by 0.000001 and still count as the same, but not by 0.00002.
    EXPECT_TRUE(ATex::SameCol({0.5f, 0.5f, 0.5f, 1}, {0.500001f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(ATex::SameCol({0.5f, 0.5f, 0.5f, 1}, {0.50002f, 0.5f, 0.5f, 1}));
}

TEST(ATex, LevelRectanglesInReadingOrder) {
    Texture2D atlas = Image({
        "..........",
        ".FFFF.FFF.",
        ".F##F.F F.",
        ".F #F.FFF.",
        ".FFFF.....",
        "..........",
        ".FFF......",
        ".F#F......",
        ".FFF......",
    });
    Int2 size{9, 9};
    // size is an output: its 9 x 9 is replaced by the interior of the first rectangle, 4 x 4 less
    // a frame of one pixel on each side.
    auto first = ATex::TexGetLevelColors(atlas, kBorder, 1, size);
    ASSERT_TRUE(first);
    EXPECT_EQ(size, Int2(2, 2));
    // The interior in the platform's order: bottom row first.
    EXPECT_EQ(*first, (std::vector<Color>{kEmpty, kFill, kFill, kFill}));
    auto second = ATex::TexGetLevelColors(atlas, kBorder, 2, size);
    ASSERT_TRUE(second);
    EXPECT_EQ(size, Int2(1, 1));
    EXPECT_EQ(*second, std::vector<Color>{kEmpty});
    auto third = ATex::TexGetLevelColors(atlas, kBorder, 3, size); // the next strip
    ASSERT_TRUE(third);
    EXPECT_EQ(*third, std::vector<Color>{kFill});
    // Rectangles are numbered from 1 and the atlas has three. Other numbers give no value and set
    // size to 0 x 0.
    for (int missing : {0, -1, 4}) {
        size = {5, 5};
        EXPECT_FALSE(ATex::TexGetLevelColors(atlas, kBorder, missing, size)) << missing;
        EXPECT_EQ(size, Int2(0, 0));
    }
    Texture2D speck = Image({"..", ".F"}); // a rectangle with no room for a frame
    // The rectangle exists, so the result has a value, though an empty one; that tells it from a
    // number that is not in the atlas.
    auto none = ATex::TexGetLevelColors(speck, kBorder, 1, size);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(size, Int2(0, 0));
}

TEST(ATex, TilesWithCornerFlags) {
    auto tiles = [](const std::vector<std::string>& rows, bool isCorner) {
        Texture2D tex = Image(rows);
        return ATex::TexGetTiles(tex.GetPixels(), {tex.width(), tex.height()}, kEmpty, isCorner);
    };
    using A = std::array<bool, 5>;
    for (bool isCorner : {false, true}) {
        auto single = tiles({"#"}, isCorner);
        ASSERT_EQ(single.size(), 1u);
        EXPECT_EQ(single[0].actives, (A{true, false, false, false, false})) << isCorner;
    }
    auto pair = tiles({"##"}, false);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0].pos, Int2(0, 0));
    // Flag 0 says that the cell itself is filled. The left tile of the pair also has flags 2 and
    // 3, towards its neighbour, and the right one has 1 and 4.
    EXPECT_EQ(pair[0].actives, (A{true, false, true, true, false}));
    EXPECT_EQ(pair[1].actives, (A{true, true, false, false, true}));
    EXPECT_TRUE(tiles({"##"}, true)[0].actives[LevelTile::kRightFront]);

    // An empty notch between filled sides gets a corner tile; which flags depends on isCorner.
    auto notch = tiles({"# ", "##"}, true);
    // Three filled cells and the empty one at (1, 0), which gets a tile although its flag 0 is
    // false.
    ASSERT_EQ(notch.size(), 4u);
    EXPECT_EQ(notch[1].pos, Int2(1, 0));
    EXPECT_EQ(notch[1].actives, (A{false, true, false, false, false})); // left and front are filled
    // Without isCorner an empty cell needs two sides and the diagonal between them filled. Here
    // (0, 0), (1, 1) and (0, 1) all are, so the notch keeps its tile.
    auto notchNoCorner = tiles({"# ", "##"}, false);
    EXPECT_EQ(notchNoCorner.size(), 4u);
    EXPECT_EQ(notchNoCorner[1].actives, (A{false, true, false, false, false}));
    auto diagonal = tiles({"# ", " #"}, false);
    EXPECT_EQ(diagonal.size(), 2u);                  // no empty cell sees all three neighbours filled
    EXPECT_EQ(tiles({"# ", " #"}, true).size(), 4u); // with isCorner, two filled sides suffice
}

TEST(ATex, SpritesAndBorders) {
    auto tex = std::make_shared<Texture2D>(8, 4);
    auto spr = ATex::TexSpr(tex);
    ASSERT_TRUE(spr);
    EXPECT_EQ(spr->rect, Rect(0, 0, 8, 4));
    EXPECT_EQ(spr->pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(ATex::SprTex(*spr), tex);
    EXPECT_EQ(ATex::TexSpr(nullptr), nullptr);
    // The arguments do not go into the vector in order: x, y, z and w take the first, fourth,
    // second and third.
    EXPECT_EQ(ATex::SprBorder(1, 2, 3, 4), Vec4(1, 4, 2, 3));
}

struct TempDir {
    std::filesystem::path path = test::MakeTempFolder("nb_atex_");
    // Also runs when a failed ASSERT leaves the test early. The working directory should be
    // outside the folder by then, since some platforms cannot remove one in use.
    ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(ATex, SetSprBorderRewritesEveryBorderLine) {
    TempDir dir;
    std::filesystem::create_directories(dir.path);
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before it is read. The lines differ in indent and line ending, and both must survive the
        // rewrite.
        std::ofstream("btn.meta")
            << "name: btn\n  spriteBorder: {x: 0, y: 0, z: 0, w: 0}\r\nspriteBorder: old\nend\n";
    }
    ATex::SetSprBorder("btn.meta", ATex::SprBorder(1, 2.5f, 3, 4));
    std::stringstream text;
    text << std::ifstream("btn.meta").rdbuf();
    EXPECT_EQ(text.str(), "name: btn\n  spriteBorder: {x: 1, y: 4, z: 2.5, w: 3}\r\n"
                          "spriteBorder: {x: 1, y: 4, z: 2.5, w: 3}\nend\n");
    ATex::SetSprBorder("missing.meta", {}); // logged, nothing created
    EXPECT_FALSE(std::filesystem::exists("missing.meta"));
    std::filesystem::current_path(old);
}

TEST(ATex, SetSprBorderTakesAVeryLongLine) {
    TempDir dir;
    std::filesystem::create_directories(dir.path);
    const std::string file = (dir.path / "long.meta").string();
    // Used twice: in a line that must be kept whole and inside the braces that are replaced.
    const std::string noise(30'000, 'x');
    { std::ofstream(file) << "a: " << noise << "\n  spriteBorder: {" << noise << "}\nend\n"; }
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    ATex::SetSprBorder("long.meta", {1, 2, 3, 4});
    std::filesystem::current_path(old);
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_EQ(text.str(), "a: " + noise + "\n  spriteBorder: {x: 1, y: 2, z: 3, w: 4}\nend\n");
}

TEST(ATex, ScreenshotStaysInsideItsFolder) {
    // Each slash or backslash becomes an underscore and dots stay, so a name cannot lead out of
    // the folder: ".." turns into the file "...png".
    const std::pair<std::string, std::string> names[] = {
        {"shot", "shots/shot.png"},
        {"../../etc/passwd", "shots/.._.._etc_passwd.png"},
        {"a\\..\\b", "shots/a_.._b.png"},
        {"..", "shots/...png"},
    };
    for (const auto& [name, expected] : names)
        EXPECT_EQ(ATex::ScreenshotPath("shots", name), expected);
    EXPECT_EQ(ATex::ScreenshotPath("", "shot"), "shot.png") << "no folder is the working folder, not /";
    EXPECT_EQ(ATex::ScreenshotPath("", "/etc/shot"), "_etc_shot.png");

    TempDir dir;
    const std::string folder = (dir.path / "deep" / "shots").string();
    SetScreenCaptureAvailable(true);
    // Taking the requests also empties the list, so the next take holds this test's request alone.
    TakeScreenshotRequests();
    ATex::Screenshot(folder, "../level 1");
    const std::vector<std::string> requested = TakeScreenshotRequests();
    SetScreenCaptureAvailable(false);
    // Neither "deep" nor "shots" existed before: the call makes the whole path.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(requested, std::vector<std::string>{folder + "/.._level 1.png"});

    SetScreenCaptureAvailable(true);
    ATex::Screenshot("", "here");
    EXPECT_EQ(TakeScreenshotRequests(), std::vector<std::string>{"here.png"});
    SetScreenCaptureAvailable(false);
}

} // namespace
} // namespace nb
