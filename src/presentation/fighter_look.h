// FighterLook: the player's outfit as the settings choose it: the skin (GameController::
// PlayerSkinIdx, one of Skins()) in the player's colour (GameController::PlayerColor).
//
//   look->shirt = {torso, upperArms…};  look->legs = …;  look->band = …;  look->head = …;
//   look->hands = …;                    the renderers of each part (the fighter rig sets them)
//   look->Apply(1, Color::blue);        repaint now
//   FighterLook::Skins()[i].name        "Boxer", "Karate", "Knight", "Ninja"
//
// Each frame it compares the two game values with what it shows and repaints on a change, so a
// skin or colour saved in the settings panel shows at once, and the first frame shows the stored
// ones. A skin index outside the list shows the first skin. A skin paints each part in a colour
// of its own or in the player's colour (or a darker shade of it).
//
// Depends on: core/mb.h, core/game_controller.h, platform/render/renderer.h.
#pragma once

#include "core/mb.h"

#include <optional>
#include <span>
#include <vector>

namespace nb {

class Renderer;

class FighterLook : public MB {
  public:
    // What a part is painted: a fixed colour, or the player's colour darkened by `shade`
    // (0: as picked, 1: black).
    struct Paint {
        std::optional<Color> fixed;
        float shade = 0;
        Color Of(Color playerColor) const;
    };
    struct Skin {
        const char* name;
        Paint shirt, legs, band, head, hands;
    };
    static std::span<const Skin> Skins();
    static const Skin& SkinAt(int idx); // the first skin for an index outside the list

    std::vector<Ref<Renderer>> shirt, legs, band, head, hands;

    void Apply(int skinIdx, Color playerColor);
    void OnFrame() override;

  private:
    std::optional<int> shownSkin_;
    Color shownColor_{};
};

} // namespace nb
