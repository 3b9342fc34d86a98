// ActionLook: how each fighter action looks and sounds, one row per GemType beside its record
// (GemAction, core/gem_type.h, which holds what the action does).
//
//   const ActionLook& kick = ActionLook::Of(GemType::Kick);
//   kick.clip()     the clip its animator trigger plays (content/fighter_clips.h)
//   kick.spark      the colour of the sparks of a blow that reaches health (presentation/hit_feel.h)
//   kick.cue        what is heard as the blow lands, or as the shield goes up (core/sound.h)
//   kick.trail      the streak its equipment leaves through the strike (presentation/blow_trail.h):
//                   the punch's fist trail, the kick's boot arc
//   CuesOfLooks(), SparksOfLooks()      the cue and spark columns, as the fighters (their parts)
//                                       and the hit feel take them
//
// A new action: its record in core/gem_type.h and its row here, in value order; an action with
// an animator trigger needs a clip, and a streak needs a trigger and a piece of equipment (all
// checked at compile time).
//
// Depends on: core/gem_type.h, content/fighter_clips.h, combat/fighter_parts.h (ActionCues),
// presentation/blow_trail.h (TrailLook).
#pragma once

#include "combat/fighter_parts.h"
#include "content/fighter_clips.h"
#include "core/gem_type.h"
#include "core/sound.h"
#include "presentation/blow_trail.h"

#include <array>
#include <iterator>
#include <optional>

namespace nb {

// A clip's maker, and whether there is one: known at compile time without comparing a function's
// address with null, which is no constant expression in the sanitizers' builds.
struct ClipMaker {
    AnimationClip (*make)() = nullptr;
    bool given = false;

    constexpr ClipMaker() = default;
    constexpr ClipMaker(AnimationClip (*maker)()) : make(maker), given(true) {}
    AnimationClip operator()() const { return make(); }
};

struct ActionLook {
    GemType type = GemType::Any;
    ClipMaker clip = {};
    Color spark{1, 0.85f, 0.25f, 1};
    std::optional<Cue> cue = {};
    TrailLook trail = {};

    static const ActionLook& Of(GemType type); // that of Any for a value with no row
};

inline constexpr ActionLook kActionLooks[] = {
    {.type = GemType::Punch,
     .clip = PunchClip,
     .spark = {1, 0.85f, 0.25f, 1},
     .cue = Cue::Punch,
     .trail = {.width = 0.26f,
               .rim = 0.085f,
               .color = {0.35f, 0.8f, 1, 0.95f},
               .from = kPunchStrike.from,
               .to = kPunchStrike.to + 0.05f,
               .fade = 0.35f}},
    {.type = GemType::Kick,
     .clip = KickClip,
     .spark = {1, 0.55f, 0.15f, 1},
     .cue = Cue::Kick,
     .trail = {.width = 0.2f,
               .rim = 0.08f,
               .color = {1, 0.45f, 0.1f, 0.95f},
               .from = kKickStrike.from,
               .to = kKickStrike.to + 0.05f,
               .fade = 0.3f}},
    {.type = GemType::Chappa, .clip = SlapClip, .spark = {1, 0.45f, 0.8f, 1}, .cue = Cue::Punch},
    {.type = GemType::Heal},
    {.type = GemType::Protect, .clip = BlockClip, .cue = Cue::ShieldBlock},
    {.type = GemType::Any},
    {.type = GemType::Sword, .clip = SwordClip, .spark = {1, 0.2f, 0.15f, 1}, .cue = Cue::Sword},
};

static_assert(std::size(kActionLooks) == kGemTypeCount, "kActionLooks: one row per GemType");

constexpr bool LooksMatchTheRecords() {
    for (size_t i = 0; i < kGemTypeCount; ++i) {
        if (kActionLooks[i].type != kGemActions[i].type) return false;
        if (kGemActions[i].trigger && !kActionLooks[i].clip.given) return false;
        // A streak follows the action's equipment through its clip.
        if (kActionLooks[i].trail.shown() &&
            (!kGemActions[i].trigger || kGemActions[i].equipment == Equipment::None))
            return false;
    }
    return true;
}
static_assert(LooksMatchTheRecords(),
              "kActionLooks: rows in GemType order, a clip for every trigger, streaks only on equipment");

inline const ActionLook& ActionLook::Of(GemType type) {
    const size_t i = size_t(type);
    return i < kGemTypeCount ? kActionLooks[i] : kActionLooks[size_t(GemType::Any)];
}

ActionCues CuesOfLooks();
ByGemType<Color> SparksOfLooks();

} // namespace nb
