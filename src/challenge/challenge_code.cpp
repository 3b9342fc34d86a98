#include "challenge/challenge_code.h"

#include <cctype>
#include <utility>

namespace nb {

namespace {

constexpr uint64_t kBase = kCodeAlphabet.size();
constexpr uint64_t kValues = kBase * kBase * kBase * kBase * kBase; // five payload characters
constexpr uint64_t kFields = uint64_t(kCodeSeeds) * kCodeMaxLevel * 2 * kSharedFactSetCount;
static_assert(kBase == 31 && kValues == 28'629'151u && kFields <= kValues);

// value = fields × kScramble + kShift (mod kValues); kScramble is prime to 31, so it undoes.
constexpr uint64_t kScramble = 17'692'717, kShift = 9'306'143;
static_assert(kScramble % kBase != 0);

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
constexpr uint64_t kUnscramble = Inverse(kScramble, kValues);
static_assert(kScramble * kUnscramble % kValues == 1);

int DigitOf(char c) {
    const size_t at = kCodeAlphabet.find(c);
    return at == std::string_view::npos ? -1 : int(at);
}

// The weighted sum of the digits, the last weighing 1, the one before 2 …, modulo 31. Since 31 is
// prime, changing one digit changes it, and so does swapping two different neighbours (their
// weights differ by one).
uint64_t CheckSum(std::string_view digits) {
    uint64_t sum = 0;
    for (size_t i = 0; i < digits.size(); ++i)
        sum += uint64_t(DigitOf(digits[i])) * (digits.size() - i);
    return sum % kBase;
}

} // namespace

bool CanEncode(const ChallengeCode& code) {
    return code.seed < kCodeSeeds && int(code.set) >= 0 && int(code.set) < kSharedFactSetCount &&
           code.level >= 1 && code.level <= kCodeMaxLevel;
}

std::string EncodeCode(const ChallengeCode& code) {
    if (!CanEncode(code)) return {};
    const uint64_t fields =
        ((uint64_t(code.seed) * kCodeMaxLevel + uint64_t(code.level - 1)) * 2 + (code.calm ? 1 : 0)) *
            kSharedFactSetCount +
        uint64_t(code.set);
    uint64_t value = (fields * kScramble + kShift) % kValues;
    std::string text(kCodeLength - 1, ' ');
    for (size_t i = text.size(); i-- > 0; value /= kBase)
        text[i] = kCodeAlphabet[value % kBase];
    // The check character weighs 1: it makes the whole code's sum 0. Digit 0 adds nothing.
    text += kCodeAlphabet[0];
    text.back() = kCodeAlphabet[(kBase - CheckSum(text)) % kBase];
    return text;
}

DecodedCode DecodeCode(std::string_view typed) {
    std::string text;
    for (char c : typed)
        if (c != ' ' && c != '-') text += char(std::toupper(static_cast<unsigned char>(c)));
    if (text.empty()) return {std::nullopt, "Type a challenge code: 6 letters and digits"};
    if (text.size() != size_t(kCodeLength))
        return {std::nullopt,
                "A challenge code has 6 characters; " + text + " has " + std::to_string(text.size())};
    for (char c : text)
        if (DigitOf(c) < 0)
            return {std::nullopt,
                    "Codes have no " +
                        (std::isgraph(static_cast<unsigned char>(c)) ? std::string(1, c) : "such sign") +
                        " (they skip 0, O, 1, I and L)"};
    if (CheckSum(text) != 0) return {std::nullopt, text + " is not a challenge code: check for a typo"};

    uint64_t value = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        value = value * kBase + uint64_t(DigitOf(text[i]));
    uint64_t fields = (value + kValues - kShift) % kValues * kUnscramble % kValues;
    if (fields >= kFields) return {std::nullopt, text + " is not a challenge code: check for a typo"};
    ChallengeCode code;
    code.set = FactSet(fields % kSharedFactSetCount);
    fields /= kSharedFactSetCount;
    code.calm = fields % 2 == 1;
    fields /= 2;
    code.level = int(fields % kCodeMaxLevel) + 1;
    code.seed = uint32_t(fields / kCodeMaxLevel);
    return {code, {}};
}

} // namespace nb
