// ATex: the texture helpers of the accessor class A: level layouts read out of a level-atlas
// image (framed rectangles, tiles with a body flag and four corner flags), sprite and texture
// conversions, sprite borders, and screenshots to a file.
//
// Image coordinates: an image of w x h is a list of w * h colours in the platform's pixel
// order (bottom row first, left to right); the helpers address (x, y) with y counted from the
// top row. Two colours are the same when their squared (r, g, b, a) distance is below 1e-10.
//
//   TexGetIdx(x, y, w, h)                    x + (h - 1 - y) * w
//   TexGetRectSize(x, y, w, h, colors)       run lengths of the colour at (x, y): rightwards
//                                            and downwards, each counting (x, y) itself
//   TexGetLevelColors(tex, border, level, size)   the interior of the level-th framed
//                                            rectangle (from 1, reading order), or none with
//                                            size (0, 0)
//   TexGetTiles(colors, size, emptyCol, isCorner) the tiles of a level image, row by row
//   Screenshot(folder, name)                 folder + "/" + name + ".png"; path separators in
//                                            name become '_' so the file stays in the folder;
//                                            an empty folder is the working folder (name.png)
//
// Depends on: platform/render (Texture2D, Sprite), platform/sdl/screenshot.h, util/Rgx.h.
#pragma once

#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/values.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nb {

// One tile of a level layout. Front is the next row down (+y), left is -x.
struct LevelTile {
    static constexpr int kBody = 0, kLeftFront = 1, kRightFront = 2, kRightBack = 3, kLeftBack = 4;

    Int2 pos;                      // pixel position, y counted from the top
    std::array<bool, 5> actives{}; // body, left-front, right-front, right-back, left-back

    LevelTile() = default;
    LevelTile(Int2 pos_, bool isBody, bool isLF, bool isRF, bool isRB, bool isLB)
        : pos(pos_), actives{isBody, isLF, isRF, isRB, isLB} {}
    LevelTile(Int2 pos_, std::array<bool, 5> actives_) : pos(pos_), actives(actives_) {}
};

class ATex {
  public:
    static bool SameCol(Color a, Color b); // squared distance below 9.9999994e-11

    static int TexGetIdx(int x, int y, int w, int h);
    static Int2 TexGetRectSize(int x, int y, int w, int h, const std::vector<Color>& colors);
    // A level of 0 or below, or one past the last rectangle, gives none and size (0, 0).
    static std::optional<std::vector<Color>> TexGetLevelColors(const Texture2D& tex, Color borderCol,
                                                               int level, Int2& size);
    // Positions outside the image, outside the colour list, or of emptyCol count as empty.
    static std::vector<LevelTile> TexGetTiles(const std::vector<Color>& colors, Int2 size, Color emptyCol,
                                              bool isCorner);

    static std::shared_ptr<Texture2D> SprTex(const Sprite& spr);
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> TexSpr(std::shared_ptr<Texture2D> tex);
    static Vec4 SprBorder(float l, float r, float t, float b); // (l, b, r, t), the platform's order
    // Rewrites every "spriteBorder:..." line of the settings file at the working folder + "/" +
    // path (editing-time tooling); an unreadable file is logged and left alone.
    static void SetSprBorder(const std::string& path, Vec4 border);

    // Creates the folder when missing and asks the renderer for a capture of the screen.
    static void Screenshot(const std::string& path, const std::string& name);
    // The file a screenshot goes to (name made safe as above).
    static std::string ScreenshotPath(const std::string& path, const std::string& name);
};

} // namespace nb
