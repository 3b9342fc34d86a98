/*
 * Builds display strings: a clock text from seconds, and a template with its key filled in.
 */
#include "ui/ui_text.h"

#include <cmath>
#include <cstdio>

namespace nb {

std::string TimeStr(float time) {
    long long seconds = std::isfinite(time) && time > 0 ? (long long)std::floor(time) : 0;
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return std::string(text).substr(3);
}

std::string FormatKey(std::string format, std::string_view key, std::string_view value) {
    if (key.empty() || format.find(key) == std::string::npos) return format.append(value);
    // The search resumes after the inserted value, so a value containing the key is not expanded
    // again and the loop ends.
    for (size_t at = format.find(key); at != std::string::npos; at = format.find(key, at + value.size()))
        format.replace(at, key.size(), value);
    return format;
}

} // namespace nb
