// FighterParts: everything a fighter's template builds for it, handed to the fighter in one
// call. The builders of content/fighter_rig.cpp each fill in their share.
//
//   FighterParts parts;
//   parts.equipment[Glove] = {glove, 0, ChargeChannel::Hand};   // one piece per Equipment value
//   parts.shield = …; parts.healthBar = …; parts.cues = CuesOfLooks(); …
//   fighter->TakeParts(parts);                                 // combat/character.h
//
// A piece of equipment is its model (shown while its action is on offer or drawn), the blend
// shape of the body mesh that eases back with it after a blow, and the animation channel that
// follows its charge (the hand's IK for the glove, the kick stance for the boot). A piece with a
// channel charges: its scale shows the power, and it relaxes after the blow. The shield's piece
// is its model, child 3 of `shield`; TakeParts finds it there. Empty Refs are missing parts: the
// fighter skips them.
//
// Depends on: core/gem_type.h, core/sound.h, platform/ref.h.
#pragma once

#include "core/gem_type.h"
#include "core/sound.h"
#include "platform/ref.h"
#include "platform/values.h"

#include <array>
#include <cstddef>
#include <optional>

namespace nb {

class AfGem;
class AnimationController;
class Image;
class LegacyAnimation;
class ParticleSystem;
class SceneObject;
class SkinnedMeshRenderer;

// The animation channel that shows a piece's charge (AnimationController's hand and kick
// channels).
enum class ChargeChannel : int32_t { None, Hand, Kick };

struct EquipmentPiece {
    Ref<SceneObject> model;
    int blendShape = -1; // -1: none
    ChargeChannel channel = ChargeChannel::None;

    bool charges() const { return channel != ChargeChannel::None; }
};

using EquipmentSet = std::array<EquipmentPiece, kEquipmentCount>; // indexed by Equipment

// By GemType: what a strike's blow sounds like as it lands, or a protect as the shield goes up.
using ActionCues = ByGemType<std::optional<Cue>>;

struct FighterParts {
    Ref<AnimationController> animation;
    Ref<SkinnedMeshRenderer> body; // blend shapes 0 (punch) and 1 (kick)
    EquipmentSet equipment;
    Ref<SceneObject> shield; // children: 0 text, 1 hit particles, 2 start particles, 3 model
    Ref<Image> healthBar;
    Ref<LegacyAnimation> popup; // child 0 of its object carries the popup text
    Ref<ParticleSystem> heal, blood, impact;
    Ref<AfGem> badge; // bots only
    ActionCues cues;
    Color color = Color::white;
    bool isPlayer = false;
};

} // namespace nb
