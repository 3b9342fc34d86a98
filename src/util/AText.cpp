/*
 * Turns a time in seconds into clock text and fills keys into a template. Format does its
 * replacing through ReplaceAll, which rejects an empty key by throwing.
 */
#include "util/AText.h"

#include "platform/errors.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace nb {

namespace {

// The search resumes after each replaced key in the source text, so an inserted value is never
// searched again: replacing "a" by "aa" in "aba" ends with "aabaa".
std::string ReplaceAll(std::string text, std::string_view key, std::string_view value) {
    if (key.empty()) throw UsageError("Format: a key must not be empty");
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, from)) {
        out.append(text, from, at - from);
        out.append(value);
        from = at + key.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

} // namespace

// Rounds down to whole seconds before splitting them: 3725 becomes "01:02:05", and the cut leaves
// "02:05".
std::string AText::TimeStr(float time) {
    // Beyond about 292 billion years the seconds leave a 64-bit count.
    if (!std::isfinite(time) || std::fabs(time) > 9.2e18f) return "";
    int64_t total = int64_t(std::floor(double(time)));
    const bool negative = total < 0;
    // Adding 1 before negating keeps the negation within int64_t even for the lowest value.
    uint64_t s = negative ? uint64_t(-(total + 1)) + 1 : uint64_t(total);
    uint64_t days = s / 86400, hours = s / 3600 % 24, minutes = s / 60 % 60, seconds = s % 60;
    char buffer[48];
    if (days > 0)
        std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu:%02llu:%02llu", negative ? "-" : "",
                      (unsigned long long)days, (unsigned long long)hours, (unsigned long long)minutes,
                      (unsigned long long)seconds);
    else
        std::snprintf(buffer, sizeof buffer, "%s%02llu:%02llu:%02llu", negative ? "-" : "",
                      (unsigned long long)hours, (unsigned long long)minutes, (unsigned long long)seconds);
    // Both layouts give at least eight characters, so substr never starts past the end.
    return std::string(buffer).substr(3);
}

// Entries are read as key, value, key, value; fewer than two leave the text unchanged.
std::string AText::Format(std::string_view format, const std::vector<std::string>& keyDatas) {
    std::string text(format);
    if (keyDatas.size() < 2) return text;
    if (keyDatas.size() == 2) {
        const std::string& key = keyDatas[0];
        if (!key.empty() && text.find(key) == std::string::npos) return text + keyDatas[1];
        return ReplaceAll(std::move(text), key, keyDatas[1]);
    }
    // Pairs apply in order to the text so far, so a later key also matches what an earlier value
    // inserted: "a" with a to b, then b to c, ends as "c".
    for (size_t i = 0; i + 1 < keyDatas.size(); i += 2) {
        const std::string& key = keyDatas[i];
        if (key.empty()) throw UsageError("Format: a key must not be empty");
        if (text.find(key) != std::string::npos) text = ReplaceAll(std::move(text), key, keyDatas[i + 1]);
    }
    return text;
}

} // namespace nb
