#include "app/arg_numbers.h"

#include <charconv>
#include <cstdlib>

namespace nb {

bool ParseInt(const std::string& text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 1'000'000'000) return false;
    out = int(v);
    return true;
}

bool ParseSeed(const std::string& text, std::optional<uint64_t>& out) {
    // from_chars takes no sign or blank and reports a value past 64 bits, where strtoull
    // wrapped " -1" round and clamped an overflow to the largest value without a word.
    uint64_t v = 0;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, v, 10);
    if (text.empty() || ec != std::errc() || end != last) return false;
    out = v;
    return true;
}

bool ParseSeconds(const std::string& text, float& out) {
    // Digits and one point only: strtof would also take "inf", "1e9" or " 2".
    int points = 0, digits = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return false;
    }
    if (digits == 0 || points > 1) return false;
    const float v = std::strtof(text.c_str(), nullptr);
    if (v > 3600) return false;
    out = v;
    return true;
}

} // namespace nb
