// FollowType: how the fighters' name tags follow them (the game controller's followType).
//
// Depends on: nothing.
#pragma once

#include <cstdint>

namespace nb {

enum class FollowType : int32_t {
    None = 0,
    Hud = 1,
    HudPointer = 2,
    HudPointerOff = 3,
    Follow = 4,
    FollowPointer = 5,
    FollowPointerOff = 6,
};

} // namespace nb
