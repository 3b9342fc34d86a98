// GemType: the kinds of fighter action. The player is offered Punch, Kick, Protect and Sword;
// a bot's action comes from its badge.
//
// Depends on: nothing.
#pragma once

#include <cstdint>

namespace nb {

enum class GemType : int32_t {
    Punch = 0,   // walk in, punch: damage x4
    Kick = 1,    // walk in, kick: damage x5
    Chappa = 2,  // walk in, slap: damage x5
    Heal = 3,    // heal the actor by 3 x power
    Protect = 4, // raise the actor's protection by 3 x power
    Any = 5,     // no action
    Sword = 6,   // show the sword, walk in, strike: damage x6
};

} // namespace nb
