// TextMesh: text drawn in the world, in its object's x-y plane (read from the -z side, where a
// camera looking along +z sees it), with the glyph atlas.
//
//   auto* t = go->AddComponent<TextMesh>();
//   t->text = "12";  t->characterSize = 0.1f;  t->fontSize = 64;
//   t->anchor = TextAnchor::MiddleCenter;  t->alignment = TextAlign::Center;  t->color = Color::red;
//
// Size: one pixel of the font at fontSize is characterSize / 10 world units (fontSize 0 means
// 13), so larger font sizes give larger and sharper text. anchor says which point of the text
// block sits at the object's origin; alignment lines up the lines within the block. font names
// the font as a UI Text's does (render/text_atlas.h); empty is the default font.
//
// One component serves both kinds of 3D text that the game's restyling tools tell apart: a
// plain text mesh, and a text of the text-rendering component (which carries a font asset).
// Both draw alike; `kind` says which one an object is, so that a tool can give each kind its own
// font.
//
// Depends on: platform/render/renderer.h, platform/render/text_atlas.h, platform/gui.h (TextAnchor).
#pragma once

#include "platform/gui.h"
#include "platform/render/renderer.h"
#include "platform/render/text_atlas.h"

#include <string>

namespace nb {

class TextMesh : public Renderer {
  public:
    enum class Kind { Plain, TextRendering };

    TextMesh() = default;
    TextMesh(const TextMesh&) = default;

    Kind kind = Kind::Plain;
    std::string text;
    std::string font;
    float characterSize = 1;
    int fontSize = 0;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlign alignment = TextAlign::Left;
    Color color = Color::white;

    static constexpr int kDefaultFontSize = 13;
    int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    // Width and height of the text block in the object's local units.
    Vec2 localSize() const;

    void AppendDrawCalls(const CameraView& view, std::vector<DrawCall>& out) override;
};

} // namespace nb
