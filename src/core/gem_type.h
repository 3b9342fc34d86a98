// GemType: the kinds of fighter action, and GemAction, the one record per kind that holds
// everything the game does differently for it. The player is offered Punch, Kick, Protect and
// Sword; a bot's action comes from its badge.
//
//   const GemAction& kick = GemAction::Of(GemType::Kick);
//   kick.kind == ActionKind::Strike, kick.multiplier == 5, kick.trigger == "kick"
//   for (const GemAction& action : GemAction::All()) …      every record, in GemType order
//   GemAction::Offered(Rnd::Rng(0, GemAction::OfferWeights()))   a draw of the player's offer
//
// Read by the fighter's actions, charge display and badge landings (combat/character.h,
// combat/player.h), the bots (combat/bot.h), the challenge's draw (challenge/math_compiler.h)
// and the fighter rig's animation graph (content/fighter_rig.cpp).
// How each action looks and sounds (its clip, sparks and cue) is content's, one row per kind in
// content/action_looks.h.
// A new action: its GemType value and its record below, in value order (checked at compile
// time), then its look row, and a badge kind in the fighter rig if bots are to use it.
//
// Depends on: platform/values.h.
#pragma once

#include "platform/values.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

namespace nb {

enum class GemType : int32_t {
    Punch = 0,
    Kick = 1,
    Chappa = 2, // the slap
    Heal = 3,
    Protect = 4,
    Any = 5, // no action
    Sword = 6,
};
inline constexpr size_t kGemTypeCount = size_t(GemType::Sword) + 1; // Sword is the last value
// A setting with one value per kind, indexed by GemType.
template <class T> using ByGemType = std::array<T, kGemTypeCount>;

enum class ActionKind : int32_t {
    None,    // nothing happens
    Strike,  // walk in and hit the target: damage = Count × multiplier, absorbed first by its shield
    Heal,    // heal the actor by 3 × Count
    Protect, // raise the actor's protection by 3 × Count over 1 s
};

// The piece of equipment that shows an action's charge.
enum class Equipment : int32_t { None, Glove, Boot, Shield, Sword };
inline constexpr size_t kEquipmentCount = size_t(Equipment::Sword) + 1; // Sword is the last value

// Where the copies of a bot's badge fly to: the fighter's shield, or the fighter's position +
// forward × its forward direction + offset.
struct GemGoTo {
    bool toShield = false;
    float forward = 0;
    Vec3 offset{0, 2, 0};
};

// What a landing bounces: the fighter's body (its child 0) or the equipment's model.
enum class LandingBounce : int32_t { None, Body, Equipment };

// What one of a bot's badge copies does as it lands on the fighter, in this order.
struct GemLanding {
    bool shows = false;   // show the equipment
    bool charges = false; // grow the glove or boot by 0.3
    bool heals = false;   // one particle of the heal effect
    LandingBounce bounce = LandingBounce::None;
    float bounceScale = 1;

    constexpr bool any() const { return shows || charges || heals || bounce != LandingBounce::None; }
};

struct GemAction {
    GemType type = GemType::Any;
    const char* label = ""; // its name as the player reads it (badges, the power gauge)
    ActionKind kind = ActionKind::None;
    float multiplier = 0;                  // Strike: the damage per unit of power
    const char* trigger = nullptr;         // the animator trigger it fires (its graph state is the same
                                           // name capitalised); none: no animation of its own
    bool hitsOnArrival = false;            // Strike: the blow lands with the trigger, not 0.3 s after it
    bool impact = false;                   // Strike: the impact effect plays as the blow lands
    Equipment equipment = Equipment::None; // shown while offered; a glove or boot relaxes after the blow
    bool drawsEquipment = false;           // Strike: the equipment is shown from the start, for 1.3 s
    bool bleeds = false;                   // Strike: a hit that reaches health plays the blood effect
    GemGoTo goTo = {};
    GemLanding landing = {};
    int offered = 0;          // its weight in the player's draw; 0: never offered
    bool offeredTwice = true; // may be offered twice in a row

    // The record of `type` (that of Any for a value with no record).
    static const GemAction& Of(GemType type);
    static std::span<const GemAction> All();
    // The player's draw: r in [0, OfferWeights()) picks, in record order, the action whose
    // weight covers it.
    static int OfferWeights();
    static const GemAction& Offered(int r);
};

inline constexpr GemAction kGemActions[] = {
    {.type = GemType::Punch,
     .label = "PUNCH",
     .kind = ActionKind::Strike,
     .multiplier = 4,
     .trigger = "punch",
     .impact = true,
     .equipment = Equipment::Glove,
     .goTo = {.forward = 0.5f, .offset = {0.2f, 1, 0}},
     .landing = {.shows = true, .charges = true, .bounce = LandingBounce::Body, .bounceScale = 1.1f},
     .offered = 1},
    {.type = GemType::Kick,
     .label = "KICK",
     .kind = ActionKind::Strike,
     .multiplier = 5,
     .trigger = "kick",
     .impact = true,
     .equipment = Equipment::Boot,
     .goTo = {.offset = {0.2f, 0.2f, 0}},
     .landing = {.shows = true, .charges = true, .bounce = LandingBounce::Body, .bounceScale = 1.1f},
     .offered = 1},
    {.type = GemType::Chappa,
     .label = "SLAP",
     .kind = ActionKind::Strike,
     .multiplier = 5,
     .trigger = "chappa",
     .hitsOnArrival = true},
    {.type = GemType::Heal,
     .label = "HEAL",
     .kind = ActionKind::Heal,
     .landing = {.heals = true, .bounce = LandingBounce::Body, .bounceScale = 1.1f}},
    {.type = GemType::Protect,
     .label = "SHIELD",
     .kind = ActionKind::Protect,
     .trigger = "block",
     .equipment = Equipment::Shield,
     .goTo = {.toShield = true},
     .landing = {.shows = true, .bounce = LandingBounce::Equipment, .bounceScale = 1.4f},
     .offered = 1,
     .offeredTwice = false},
    {.type = GemType::Any},
    {.type = GemType::Sword,
     .label = "SWORD",
     .kind = ActionKind::Strike,
     .multiplier = 6,
     .trigger = "sword",
     .equipment = Equipment::Sword,
     .drawsEquipment = true,
     .bleeds = true,
     .landing = {.bounce = LandingBounce::Equipment, .bounceScale = 1.4f},
     .offered = 1},
};

constexpr bool RecordsInValueOrder() {
    for (size_t i = 0; i < std::size(kGemActions); ++i)
        if (size_t(kGemActions[i].type) != i) return false;
    return true;
}
static_assert(std::size(kGemActions) == kGemTypeCount && RecordsInValueOrder(),
              "kGemActions: one record per GemType, in value order");

inline const GemAction& GemAction::Of(GemType type) {
    const size_t i = size_t(type);
    return i < std::size(kGemActions) ? kGemActions[i] : kGemActions[size_t(GemType::Any)];
}

inline std::span<const GemAction> GemAction::All() { return kGemActions; }

inline int GemAction::OfferWeights() {
    int total = 0;
    for (const GemAction& action : kGemActions)
        total += action.offered;
    return total;
}

inline const GemAction& GemAction::Offered(int r) {
    for (const GemAction& action : kGemActions) {
        if (r < action.offered) return action;
        r -= action.offered;
    }
    return Of(GemType::Any);
}

} // namespace nb
