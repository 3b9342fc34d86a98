#include "app/arg_numbers.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace nb {
namespace {

bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

// from_chars of an unsigned type takes no sign and no blank, and reports a value past its range
// (strtoull wrapped " -1" round and clamped an overflow to the largest value without a word).
template <class Unsigned> std::optional<Unsigned> Plain(std::string_view text) {
    if (!AllDigits(text)) return std::nullopt;
    Unsigned v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

} // namespace

bool ParseInt(const std::string& text, int& out) {
    const auto v = Plain<std::uint64_t>(text);
    if (!v || *v > 1'000'000'000) return false;
    out = int(*v);
    return true;
}

bool ParseSeed(const std::string& text, std::optional<uint64_t>& out) {
    const auto v = Plain<std::uint64_t>(text);
    if (!v) return false;
    out = *v;
    return true;
}

bool ParseSeconds(const std::string& text, float& out) {
    const std::size_t point = text.find('.');
    const std::string_view whole = std::string_view(text).substr(0, point);
    const std::string_view fraction =
        point == std::string::npos ? std::string_view() : std::string_view(text).substr(point + 1);
    if (whole.empty() && fraction.empty()) return false;
    if ((!whole.empty() && !AllDigits(whole)) || (!fraction.empty() && !AllDigits(fraction))) return false;
    // Compared as written: 3600.0001 is past the hour although it rounds to 3600 as a float.
    const auto seconds = whole.empty() ? std::optional<std::uint64_t>(0) : Plain<std::uint64_t>(whole);
    if (!seconds || *seconds > 3600) return false;
    if (*seconds == 3600 && fraction.find_first_not_of('0') != std::string_view::npos) return false;
    out = std::strtof(text.c_str(), nullptr);
    return true;
}

} // namespace nb
