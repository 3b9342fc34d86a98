/*
 * Packs a challenge's fields into one integer, scrambles it and writes it as base-31 characters
 * with a check character; decoding undoes the same steps in reverse. EncodeCode finds the set's
 * number and hands over to EncodeFields. DecodeCode cleans up what was typed, reports length and
 * character errors itself, then relies on DecodeFields for the check and the unpacking. Both
 * directions number sets by their position in SharedSets, and the format constants they share are
 * verified at compile time.
 */
#include "challenge/challenge_code.h"

#include "challenge/fact_sets.h"

#include <cctype>
#include <utility>
#include <vector>

namespace nb {

namespace {

constexpr uint64_t kBase = kCodeAlphabet.size();
static_assert(kBase == 31);

// A scramble not divisible by 31 has an inverse modulo 31^digits, so no two field values share a
// code. The short format uses 28,627,830 of its 28,629,151 values; the rest decode to nothing.
constexpr bool Fits(const CodeFormat& f) {
    uint64_t values = 1;
    for (int i = 0; i < f.digits; ++i)
        values *= kBase;
    return values == f.values && f.fields <= f.values && f.scramble % kBase != 0 && f.shift < f.values;
}
static_assert(Fits(CodeFormat::kShort) && Fits(CodeFormat::kLong));
static_assert(CodeFormat::kShort.digits + 1 == kCodeLength);

// `a` and `m` must share no factor, or the result is no inverse. Inverse(3, 31) ends with t = -10,
// returned as 21, and 3 × 21 = 63 = 2 × 31 + 1.
constexpr uint64_t Inverse(uint64_t a, uint64_t m) {
    // The extended Euclidean algorithm, on signed values.
    int64_t t = 0, newT = 1, r = int64_t(m), newR = int64_t(a % m);
    while (newR != 0) {
        const int64_t q = r / newR;
        t -= q * newT;
        std::swap(t, newT);
        r -= q * newR;
        std::swap(r, newR);
    }
    return uint64_t(t < 0 ? t + int64_t(m) : t);
}
// fields = (value − shift) × unscramble, modulo the format's values.
constexpr uint64_t Unscramble(const CodeFormat& f) { return Inverse(f.scramble, f.values); }
static_assert(CodeFormat::kShort.scramble * Unscramble(CodeFormat::kShort) % CodeFormat::kShort.values == 1);
static_assert(CodeFormat::kLong.scramble % CodeFormat::kLong.values * Unscramble(CodeFormat::kLong) %
                  CodeFormat::kLong.values ==
              1);

// A character's place in the alphabet is its digit: '2' is 0 and 'Z' is 30. Lower case gives -1.
int DigitOf(char c) {
    const size_t at = kCodeAlphabet.find(c);
    return at == std::string_view::npos ? -1 : int(at);
}

// The weighted sum of the digits, the last weighing 1, the one before 2 …, modulo 31. Since 31 is
// prime, changing one digit changes it, and so does swapping two different neighbours (their
// weights differ by one).
uint64_t CheckSum(std::string_view digits) {
    // Every character must be in the alphabet: the -1 of an unknown one would become a huge
    // unsigned number here.
    uint64_t sum = 0;
    for (size_t i = 0; i < digits.size(); ++i)
        sum += uint64_t(DigitOf(digits[i])) * (digits.size() - i);
    return sum % kBase;
}

// The shared sets, in the order they were added: their code numbers.
std::vector<std::string_view> SharedSets() {
    std::vector<std::string_view> shared;
    for (const FactSetRow& row : FactSets())
        if (row.shared) shared.push_back(row.id);
    return shared;
}

const CodeFormat& FormatOf(int setNumber) {
    return setNumber < kShortCodeSets ? CodeFormat::kShort : CodeFormat::kLong;
}

std::string NotACode(const std::string& text) { return text + " is not a challenge code: check for a typo"; }

} // namespace

std::optional<int> CodeNumberOf(std::string_view set) {
    const std::vector<std::string_view> shared = SharedSets();
    for (size_t i = 0; i < shared.size(); ++i)
        if (shared[i] == set) return int(i);
    return std::nullopt;
}

std::string EncodeFields(const CodeFields& f) {
    // The range checks keep the packed number below format.fields; a larger seed or level would
    // spill into its neighbour's place and decode as another challenge.
    if (f.set < 0 || f.set >= kShortCodeSets + kLongCodeSets || f.seed >= kCodeSeeds || f.level < 1 ||
        f.level > kCodeMaxLevel)
        return {};
    const CodeFormat& format = FormatOf(f.set);
    // Seed 123, level 3, not calm: (123 × 99 + 2) × 2 + 0 = 24358. With set number 2 the short
    // fields are 24358 × 7 + 2 = 170508.
    const uint64_t play = (uint64_t(f.seed) * kCodeMaxLevel + uint64_t(f.level - 1)) * 2 + (f.calm ? 1 : 0);
    const uint64_t fields = f.set < kShortCodeSets ? play * kShortCodeSets + uint64_t(f.set)
                                                   : uint64_t(f.set - kShortCodeSets) * kCodesPerSet + play;
    // Both factors are below 2^30: the product does not overflow.
    uint64_t value = (fields * format.scramble + format.shift) % format.values;
    // Filled from the right, least significant digit last. Leading zeros are written as '2', so
    // the length is fixed.
    std::string text(size_t(format.digits), ' ');
    for (size_t i = text.size(); i-- > 0; value /= kBase)
        text[i] = kCodeAlphabet[value % kBase];
    // The check character weighs 1: it makes the whole code's sum 0. Digit 0 adds nothing.
    text += kCodeAlphabet[0];
    // A sum of 5 needs digit 26, 'V'. The outer modulo turns 31 into 0 when the sum is already 0.
    text.back() = kCodeAlphabet[(kBase - CheckSum(text)) % kBase];
    return text;
}

std::optional<CodeFields> DecodeFields(std::string_view text) {
    const bool isLong = text.size() == size_t(CodeFormat::kLong.digits + 1);
    if (!isLong && text.size() != size_t(kCodeLength)) return std::nullopt;
    // The alphabet test must come first, as CheckSum relies on it.
    if (text.find_first_not_of(kCodeAlphabet) != std::string_view::npos || CheckSum(text) != 0)
        return std::nullopt;
    const CodeFormat& format = isLong ? CodeFormat::kLong : CodeFormat::kShort;
    uint64_t value = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        value = value * kBase + uint64_t(DigitOf(text[i]));
    // Adding format.values before subtracting the shift keeps the unsigned difference from
    // wrapping below zero.
    uint64_t fields =
        (value + format.values - format.shift) % format.values * Unscramble(format) % format.values;
    if (fields >= format.fields) return std::nullopt;
    CodeFields f;
    if (isLong) {
        f.set = kShortCodeSets + int(fields / kCodesPerSet);
        fields %= kCodesPerSet;
    } else {
        // The short layout holds the set in the lowest place, the long one in the highest. 170508
        // gives set 2 and leaves 24358.
        f.set = int(fields % kShortCodeSets);
        fields /= kShortCodeSets;
    }
    // Unpacked in the reverse order of packing: 24358 is even, so not calm; 12179 % 99 + 1 is
    // level 3 and 12179 / 99 is seed 123.
    f.calm = fields % 2 == 1;
    fields /= 2;
    f.level = int(fields % kCodeMaxLevel) + 1;
    f.seed = uint32_t(fields / kCodeMaxLevel);
    return f;
}

bool CanEncode(const ChallengeCode& code) { return !EncodeCode(code).empty(); }

std::string EncodeCode(const ChallengeCode& code) {
    const std::optional<int> number = CodeNumberOf(code.set);
    return number ? EncodeFields({code.seed, *number, code.calm, code.level}) : std::string();
}

DecodedCode DecodeCode(std::string_view typed) {
    std::string text;
    // The cast matters: toupper is undefined for negative char values, which bytes beyond ASCII
    // can have.
    for (char c : typed)
        if (c != ' ' && c != '-') text += char(std::toupper(static_cast<unsigned char>(c)));
    if (text.empty()) return {std::nullopt, "Type a challenge code: 6 letters and digits"};
    const std::vector<std::string_view> shared = SharedSets();
    // Seven characters only once a set has them (challenge_code.h); until then it is a typo.
    const bool longCodes = shared.size() > size_t(kShortCodeSets);
    if (text.size() != size_t(kCodeLength) && !(longCodes && text.size() == size_t(kCodeLength + 1)))
        return {std::nullopt, std::string("A challenge code has ") + (longCodes ? "6 or 7" : "6") +
                                  " characters; " + text + " has " + std::to_string(text.size())};
    for (char c : text)
        if (DigitOf(c) < 0)
            return {std::nullopt,
                    "Codes have no " +
                        (std::isgraph(static_cast<unsigned char>(c)) ? std::string(1, c) : "such sign") +
                        " (they skip 0, O, 1, I and L)"};
    // Length and alphabet have passed, so a failure here means a wrong check sum or fields beyond
    // the format's range.
    const std::optional<CodeFields> f = DecodeFields(text);
    // A set this game does not have (yet) is no code it can play.
    if (!f || size_t(f->set) >= shared.size()) return {std::nullopt, NotACode(text)};
    return {ChallengeCode{f->seed, std::string(shared[size_t(f->set)]), f->calm, f->level}, {}};
}

} // namespace nb
