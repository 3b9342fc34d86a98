// FlexibleUIData, FlexibleUI and FlexibleUIType: a shared skin (a palette and a font set) that
// each UI image, text or shadow takes by index, so that editing one table re-skins an interface.
//
//   auto skin = std::make_shared<FlexibleUIData>();
//   skin->colors = {card, accent};  skin->fonts = {"DejaVuSans"};
//   auto* look = go->AddComponent<FlexibleUIType>();
//   look->skinData = skin;  look->type = FlexibleUIType::UIType::Image;  look->colorIdx = 1;
//
// A FlexibleUI applies its skin once, at creation (OnSkinUI()); a game without an editor has no
// live preview, so there is no per-frame work. Set the fields before the object comes alive: in a
// scene builder or a copied tree, creation waits until the whole tree is built.
//
// FlexibleUIType::OnSkinUI(), when skinData is set and its isUpdate is on:
//   colour = colors[colorIdx], or colors[0] when colorIdx is past the end; font = fonts[fontIdx],
//   or fonts[0] likewise. Both are looked up for every type, so a skin needs at least one colour
//   and one font, and negative indexes are designer errors (std::out_of_range either way).
//   Then, on the component of that kind on its own object (none: nothing happens):
//     Image      the image's colour, alpha included (isAplha is not consulted)
//     Text       the text's r, g, b from the colour, its alpha kept when isAplha, else the
//                colour's; then its font
//     Shadow     the shadow's colour, alpha included
//     TextColor  as Text, colour only
//     TextFont   the text's font only
//
// Depends on: core/mb.h, platform/ui/graphic.h.
#pragma once

#include "core/mb.h"
#include "platform/ui/graphic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nb {

// A skin: shared by every component that takes it (a data asset, not a scene object).
struct FlexibleUIData {
    std::vector<Color> colors;
    std::vector<std::string> fonts; // font files or names, as UI Text::font
    bool isUpdate = true;           // off: the components leave their element as it is
};

class FlexibleUI : public MB {
  public:
    std::shared_ptr<const FlexibleUIData> skinData;

    virtual void OnSkinUI() {}

    void OnCreate() override { OnSkinUI(); }
};

class FlexibleUIType : public FlexibleUI {
  public:
    enum class UIType : int32_t { Image = 0, Text = 1, Shadow = 2, TextColor = 3, TextFont = 4 };

    UIType type = UIType::Image;
    int colorIdx = 0;
    int fontIdx = 0;
    bool isAplha = false; // a text keeps its own alpha

    void OnSkinUI() override;
};

} // namespace nb
