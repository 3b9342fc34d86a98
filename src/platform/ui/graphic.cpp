/*
 * Computes what the visible elements show, without drawing it: Image yields a rectangle with
 * matching texture coordinates, and Text passes its fields to a GUIStyle that does both layout and
 * measuring. Sizes come from the RectTransform at each call, so nothing here is cached.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

namespace nb {

SceneObject* CreateUiObject(std::string name, Transform* parent) {
    SceneObject* go = SceneObject::Create(std::move(name), parent);
    go->AddComponent<RectTransform>();
    return go;
}

RectTransform* Graphic::rectTransform() const {
    RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt : sceneObject()->AddComponent<RectTransform>();
}

void Image::FilledArea(Rect& localRect, Rect& uv) const {
    localRect = rectTransform()->rect();
    uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    if (type != Type::Filled) return;
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Trims rectangle and texture coordinates by the same fraction, so the picture is cut off and
    // not squeezed. At amount 0.25 and fillOrigin 1, a width of 100 starts 75 further right and is
    // 25 wide.
    auto cut = [&](float& pos, float& size, float& uvPos, float& uvSize) {
        if (fillOrigin == 1) {
            pos += size * (1 - amount);
            uvPos += uvSize * (1 - amount);
        }
        size *= amount;
        uvSize *= amount;
    };
    if (fillMethod == FillMethod::Horizontal)
        cut(localRect.x, localRect.width, uv.x, uv.width);
    else
        cut(localRect.y, localRect.height, uv.y, uv.height);
}

GUIStyle Text::style() const {
    GUIStyle s;
    s.fontSize = fontSize;
    s.font = font;
    s.textColor = color;
    s.alignment = alignment;
    s.richText = richText;
    s.wordWrap = wordWrap;
    return s;
}

std::vector<TextLine> Text::Layout() const {
    Vec2 size = rectTransform()->size();
    return style().Layout({0, 0, size.x, size.y}, text);
}

Vec2 Text::preferredSize() const { return style().CalcSize(GUIContent(text)); }

} // namespace nb
