// GemMatchEventArgs: the argument record of the action events (Board::OnGemSelected,
// Board::OnblockDestroyed), and EventArgs, the empty argument of the plain events.
//
//   GemMatchEventArgs e(GemType::Kick, 14);   e.GemType, e.Count, e.PuzzledGems (always empty)
//
// Every raise builds a fresh record; a receiver that wants to keep or change it takes a copy.
//
// Depends on: core/gem_type.h, platform/ref.h.
#pragma once

#include "core/gem_type.h"
#include "platform/ref.h"

#include <cstdint>
#include <vector>

namespace nb {

class SceneObject;

// The argument of events that carry nothing beyond their sender.
struct EventArgs {};

struct GemMatchEventArgs : EventArgs {
    GemMatchEventArgs(nb::GemType type, int32_t count) : GemType(type), Count(count) {}

    nb::GemType GemType;
    int32_t Count; // the action's power: damage base, heal or protection amount
    std::vector<Ref<SceneObject>> PuzzledGems;
};

} // namespace nb
