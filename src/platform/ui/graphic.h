// The visible UI elements: Image, Text, and the Shadow effect, on the Graphic base.
//
// A graphic fills its RectTransform's rectangle. Graphics with raycastTarget on catch the
// pointer (the topmost one under it wins; see ui_system.h); interactable widgets sit on the
// same object or above it.
//
//   Image   color × sprite (a plain colour without one); Filled type with fillAmount 0..1
//           cuts the image horizontally (from the left, or from the right with fillOrigin 1)
//           or vertically (from the bottom, or the top)
//   Text    text, font, fontSize, color, alignment, rich-text tags, word wrap (laid out with the GUI
//           text model, so measuring and drawing agree)
//   Shadow  draws the graphic of its object once more, offset by effectDistance (canvas
//           units, y up) in effectColor, underneath
//
// CreateUiObject(name, parent) makes a scene object with a RectTransform, the way UI trees
// are built in code.
//
// Depends on: ui/rect_transform.h, gui.h (text model), render/sprite.h.
#pragma once

#include "platform/gui.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"

#include <memory>
#include <string>
#include <vector>

namespace nb {

SceneObject* CreateUiObject(std::string name, Transform* parent = nullptr);

class Graphic : public Behaviour {
  public:
    Color color = Color::white;
    bool raycastTarget = true;

    RectTransform* rectTransform() const; // added on first use when missing

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

class Image final : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;   // 0: left / bottom, 1: right / top
    float fillAmount = 1; // 0..1, used when type is Filled

    // The part of the rectangle drawn and the texture coordinates it shows.
    void FilledArea(Rect& localRect, Rect& uv) const;
};

class Text final : public Graphic {
  public:
    std::string text;
    std::string font; // font file or name (render/text_atlas.h); empty: the default font
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wordWrap = true;

    GUIStyle style() const;
    // Lines in a frame whose origin is the rectangle's top-left corner, y down.
    std::vector<TextLine> Layout() const;
    Vec2 preferredSize() const; // unwrapped size of the text
};

class Shadow final : public Behaviour {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
};

} // namespace nb
