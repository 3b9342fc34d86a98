// The number values of numbrawl's command line.
//
//   int frames;  ParseInt("600", frames)                 true, frames = 600
//   std::optional<uint64_t> seed;  ParseSeed("7", seed)  true, seed = 7
//
// ParseInt takes a whole number from 0 to 1,000,000,000. ParseSeed takes decimal digits only
// (no sign, blank or other character) of a value that fits in 64 bits: one past 2^64 - 1 is
// refused rather than read as the largest seed. Both return false and leave `out` as it was
// for a text they refuse; they never fail otherwise, whatever the text.
//
// Depends on: the standard library only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace nb {

bool ParseInt(const std::string& text, int& out);
bool ParseSeed(const std::string& text, std::optional<uint64_t>& out);

} // namespace nb
