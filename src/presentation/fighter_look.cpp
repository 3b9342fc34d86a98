/*
 * Paints an outfit by resolving the chosen skin and the player's colour to one colour per body
 * part and setting it on the materials. OnFrame compares the two game values with those last
 * applied and calls Apply when either differs. Apply records what it was given, which keeps the
 * following frames idle.
 */
#include "presentation/fighter_look.h"

#include "core/game_controller.h"
#include "platform/render/renderer.h"

#include <iterator>

namespace nb {

namespace {
using Paint = FighterLook::Paint;
const Color kSkinTone{0.93f, 0.76f, 0.62f, 1};
const Color kTanTone{0.78f, 0.58f, 0.43f, 1};
const Color kGi{0.95f, 0.95f, 0.92f, 1};
const Color kSteel{0.66f, 0.69f, 0.74f, 1};
const Color kDarkSteel{0.42f, 0.44f, 0.5f, 1};
const Color kNight{0.13f, 0.13f, 0.16f, 1};

constexpr Paint Player(float shade = 0) { return {std::nullopt, shade}; }
Paint Fixed(Color c) { return {c, 0}; }

const FighterLook::Skin kSkins[] = {
    {"Boxer", Player(), Player(0.45f), Player(), Fixed(kSkinTone), Fixed(kSkinTone)},
    {"Karate", Fixed(kGi), Fixed(kGi), Player(), Fixed(kTanTone), Fixed(kTanTone)},
    {"Knight", Fixed(kSteel), Fixed(kDarkSteel), Player(), Fixed(kSteel), Fixed(kSteel)},
    {"Ninja", Fixed(kNight), Fixed(kNight), Player(), Fixed(kNight), Player(0.3f)},
};

void PaintAll(const std::vector<Ref<Renderer>>& parts, Color color) {
    for (const Ref<Renderer>& part : parts)
        if (part && part->sharedMaterial()) part->sharedMaterial()->SetColor(color);
}
} // namespace

Color FighterLook::Paint::Of(Color playerColor) const {
    if (fixed) return *fixed;
    // A shade of 0.45 turns a channel of 1 into 0.55. Alpha is then forced to 1, so a translucent
    // pick still paints opaque.
    Color c = Color::Lerp(playerColor, Color::black, shade);
    c.a = 1;
    return c;
}

std::span<const FighterLook::Skin> FighterLook::Skins() { return kSkins; }

const FighterLook::Skin& FighterLook::SkinAt(int idx) {
    return idx >= 0 && idx < int(std::size(kSkins)) ? kSkins[idx] : kSkins[0];
}

void FighterLook::Apply(int skinIdx, Color playerColor) {
    const Skin& skin = SkinAt(skinIdx);
    PaintAll(shirt, skin.shirt.Of(playerColor));
    PaintAll(legs, skin.legs.Of(playerColor));
    PaintAll(band, skin.band.Of(playerColor));
    PaintAll(head, skin.head.Of(playerColor));
    PaintAll(hands, skin.hands.Of(playerColor));
    // Stores the requested index, not the one SkinAt fell back to; otherwise an index outside the
    // list would differ on each frame and repaint forever.
    shownSkin_ = skinIdx;
    shownColor_ = playerColor;
}

void FighterLook::OnFrame() {
    const int skin = GameController::PlayerSkinIdx;
    const Color color = GameController::PlayerColor;
    // An empty shownSkin_ equals no index, so the first frame paints.
    if (shownSkin_ == skin && shownColor_ == color) return;
    Apply(skin, color);
}

} // namespace nb
