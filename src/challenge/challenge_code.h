// Challenge codes: six characters that fix a level's seed, fact set, calm mode and level number,
// so that a class or a family can play the same challenge and compare.
//
//   std::string code = EncodeCode({.seed = 123, .set = "division", .calm = false, .level = 3});
//   DecodedCode read = DecodeCode("hx7 k2p");     // case and blanks do not matter
//   if (read.code) LevelCode::Use(*read.code);   // challenge/level_code.h
//   else show(read.error);                        // "… is not a challenge code: check for a typo"
//
// Alphabet: kCodeAlphabet, the digits 2..9 and the capitals without I, L and O (31 characters),
// so that nothing reads as 0, O, 1, I or L. All but the last character are base-31 digits of
// the fields, scrambled by an affine map so that neighbouring seeds look unrelated; the last is
// a check character (a weighted sum modulo 31, a prime), which catches every single mistyped
// character and every swap of two neighbours that differ.
//
// The set is named by its number among the shared sets of challenge/fact_sets.h, which only
// ever grow at the end, so a code keeps its meaning when sets are added. The first seven sets
// (kShortCodeSets) have six-character codes; the format gives them all of its room. A set added
// after them has seven-character codes (CodeFormat::kLong), with room for kLongCodeSets more.
//
// What a code holds: a seed below kCodeSeeds, a shared set, calm mode, and a level
// 1 .. kCodeMaxLevel. EncodeCode gives "" for anything else (CanEncode tells); DecodeCode gives
// the code, or an error the player can act on, naming what is wrong: the length, a character
// that codes do not use, a failed check, or fields that no code holds.
//
// Depends on: challenge/fact_sets.h, the standard library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nb {

inline constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr int kCodeLength = 6;
inline constexpr int kCodeMaxLevel = 99;
inline constexpr uint32_t kCodeSeeds = 20'655;
inline constexpr int kShortCodeSets = 7;

// The two layouts. A code's digits read as `value`, which is fields × scramble + shift modulo
// base^digits; the fields are
//   short: ((seed × kCodeMaxLevel + level − 1) × 2 + calm) × kShortCodeSets + set
//   long:  (set − kShortCodeSets) × (kCodeSeeds × kCodeMaxLevel × 2) + (seed × kCodeMaxLevel + level − 1) × 2
//   + calm
// and a value whose fields reach `fields` holds no code.
struct CodeFormat {
    int digits;        // before the check character
    uint64_t values;   // 31^digits
    uint64_t fields;   // the field values that hold a code
    uint64_t scramble; // prime to 31
    uint64_t shift;

    static const CodeFormat kShort, kLong;
};
inline constexpr uint64_t kCodesPerSet = uint64_t(kCodeSeeds) * kCodeMaxLevel * 2;
inline constexpr int kLongCodeSets = int(887'503'681u / kCodesPerSet);
inline constexpr CodeFormat CodeFormat::kShort{5, 28'629'151u, kCodesPerSet* kShortCodeSets, 17'692'717,
                                               9'306'143};
inline constexpr CodeFormat CodeFormat::kLong{6, 887'503'681u, kCodesPerSet* kLongCodeSets, 548'271'337,
                                              301'998'217};

struct ChallengeCode {
    uint32_t seed = 0;
    std::string set{"mixed"}; // a fact set's id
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

// The number a shared set has in codes, or nullopt for a set no code names.
std::optional<int> CodeNumberOf(std::string_view set);

// The format itself, with the set as its number, whether or not this game has that set:
// EncodeFields gives "" for a field out of range; DecodeFields takes the upper-case characters of
// a code (6 or 7 of the alphabet) and gives nothing when the check fails or a field is out of
// range.
struct CodeFields {
    uint32_t seed = 0;
    int set = 0;
    bool calm = false;
    int level = 1;
    friend bool operator==(const CodeFields&, const CodeFields&) = default;
};
std::string EncodeFields(const CodeFields& fields);
std::optional<CodeFields> DecodeFields(std::string_view text);

} // namespace nb
