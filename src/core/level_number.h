// Level numbers: the game's levels run from 1 to kMaxLevel, and arithmetic on them saturates,
// so a level that is stored, shown or played is always in that range and never wraps round.
//
//   ClampLevel(level)   the level within 1 .. kMaxLevel (any 64-bit value)
//   NextLevel(level)    the level after it; kMaxLevel stays kMaxLevel
//
// kMaxLevel is far beyond what anyone plays (a level takes about a minute) and keeps every
// level text short; a stored level outside the range is damage (core/extension_data.h).
//
// Depends on: the standard library only.
#pragma once

#include <algorithm>
#include <cstdint>

namespace nb {

inline constexpr int kMaxLevel = 1'000'000;

constexpr int ClampLevel(int64_t level) { return int(std::clamp<int64_t>(level, 1, kMaxLevel)); }
constexpr int NextLevel(int level) { return ClampLevel(int64_t(level) + 1); }

} // namespace nb
