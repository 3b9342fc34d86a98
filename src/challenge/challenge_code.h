// Challenge codes: six characters that fix a level's seed, fact set, calm mode and level number,
// so that a class or a family can play the same challenge and compare.
//
//   std::string code = EncodeCode({.seed = 123, .set = FactSet::Division, .calm = false, .level = 3});
//   DecodedCode read = DecodeCode("hx7 k2p");     // case and blanks do not matter
//   if (read.code) LevelCode::Use(*read.code);   // challenge/level_code.h
//   else show(read.error);                        // "… is not a challenge code: check for a typo"
//
// Alphabet: kCodeAlphabet, the digits 2..9 and the capitals without I, L and O (31 characters),
// so that nothing reads as 0, O, 1, I or L. The first five characters are base-31 digits of the
// fields, scrambled by an affine map so that neighbouring seeds look unrelated; the sixth is a
// check character (a weighted sum modulo 31, a prime), which catches every single mistyped
// character and every swap of two neighbours that differ.
//
// What a code holds: a seed below kCodeSeeds, a set that is not Mistakes (the only set that
// differs from player to player), calm mode, and a level 1 .. kCodeMaxLevel. EncodeCode gives ""
// for anything else (CanEncode tells); DecodeCode gives the code, or an error the player can act
// on, naming what is wrong: the length, a character that codes do not use, a failed check.
//
// Depends on: challenge/fact_sets.h, the standard library.
#pragma once

#include "challenge/fact_sets.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nb {

inline constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr int kCodeLength = 6;
inline constexpr int kCodeMaxLevel = 99;
// 31^5 values, shared by seeds × levels × calm × sets.
inline constexpr uint32_t kCodeSeeds =
    28'629'151u / (uint32_t(kCodeMaxLevel) * 2u * uint32_t(kSharedFactSetCount));

struct ChallengeCode {
    uint32_t seed = 0;
    FactSet set = FactSet::Mixed;
    bool calm = false;
    int level = 1;
    friend bool operator==(const ChallengeCode&, const ChallengeCode&) = default;
};

struct DecodedCode {
    std::optional<ChallengeCode> code;
    std::string error; // empty when `code` holds one
};

bool CanEncode(const ChallengeCode& code);
std::string EncodeCode(const ChallengeCode& code);
DecodedCode DecodeCode(std::string_view text);

} // namespace nb
