// RoadDir and RoadData: one tile of a road laid on the integer grid, and the code saying where
// the tile after it goes, in the tile's own frame (x to its right, y up, z ahead).
//
// Depends on: platform/values.h, util/EnumList.h.
#pragma once

#include <cstdint>

#include "platform/values.h"
#include "util/EnumList.h"

namespace nb {

// 0-2 go one level down, 3-5 stay level, 6-8 go one level up.
enum class RoadDir : uint8_t { LD, FD, RD, L, F, R, LU, FU, RU };
NB_ENUM_LIST(RoadDir, LD, FD, RD, L, F, R, LU, FU, RU)

constexpr bool IsRoadDown(RoadDir d) { return int(d) <= 2; }
constexpr bool IsRoadLevel(RoadDir d) { return int(d) >= 3 && int(d) <= 5; }
constexpr bool IsRoadUp(RoadDir d) { return int(d) >= 6; }

// Where the next tile lies relative to a tile heading along +z.
constexpr Int3 RoadDirOffset(RoadDir d) {
    int i = int(d);
    return {i % 3 - 1, i / 3 - 1, i % 3 == 1 ? 1 : 0};
}

struct RoadData {
    RoadDir dir = RoadDir::F; // where the tile after this one goes
    Int3 pos;                 // grid cell
    Quat rot;                 // heading: the horizontal direction from the previous tile

    RoadData() = default;
    RoadData(RoadDir dir_, Int3 pos_, Quat rot_) : dir(dir_), pos(pos_), rot(rot_) {}
};

} // namespace nb
