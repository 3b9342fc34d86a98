// The number values of numbrawl's command line.
//
//   int frames;  ParseInt("600", frames)                 true, frames = 600
//   std::optional<uint64_t> seed;  ParseSeed("7", seed)  true, seed = 7
//   float think;  ParseSeconds("2.5", think)              true, think = 2.5
//
// Every number takes one plain form: decimal digits only, with no sign, blank, base prefix or
// other character ("+3", " 3" and "3 " are refused). ParseInt takes a whole number from 0 to
// 1,000,000,000; ParseSeed one that fits in 64 bits (one past 2^64 - 1 is refused rather than
// read as the largest seed); ParseSeconds digits with at most one point (no exponent), from 0
// to 3600 exactly (3600.0001 is refused, though it rounds to 3600 as a float). All three return
// false and leave `out` as it was for a text they refuse; they never fail otherwise.
//
// Depends on: the standard library only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace nb {

bool ParseInt(const std::string& text, int& out);
bool ParseSeed(const std::string& text, std::optional<uint64_t>& out);
bool ParseSeconds(const std::string& text, float& out);

} // namespace nb
