/*
 * Builds new strings from text views, so a result stays valid after its input is gone, and keeps
 * no state between calls. Substring requests are range-checked before any cut, pattern work is
 * handed to Rgx, and the affix replacements return an unchanged copy when nothing matches.
 */
#include "util/ExtensionString.h"

#include <algorithm>
#include <stdexcept>

#include "util/Rgx.h"

namespace nb {

std::string ExtensionString::SubStr(std::string_view a, int idx, int n) {
    // The sign tests come first because a negative int cast to size_t turns huge; adding as size_t
    // also avoids int overflow. An idx equal to the size with n = 0 passes and gives "".
    if (idx < 0 || n < 0 || size_t(idx) + size_t(n) > a.size()) {
        throw std::out_of_range("SubStr: " + std::to_string(n) + " characters from index " +
                                std::to_string(idx) + " reach outside a text of " + std::to_string(a.size()));
    }
    return std::string(a.substr(size_t(idx), size_t(n)));
}

std::string ExtensionString::SubStr(std::string_view a, int idx) {
    if (idx < 0 || size_t(idx) > a.size()) {
        throw std::out_of_range("SubStr: index " + std::to_string(idx) + " outside a text of " +
                                std::to_string(a.size()));
    }
    return std::string(a.substr(size_t(idx)));
}

std::string ExtensionString::SubStrLast(std::string_view a, int idx, int lastIdx) {
    // "abcdef" with idx 1 and lastIdx 2 asks for 6 - 1 - 2 = 3 characters, "bcd". Cuts that
    // overlap make the count negative, which SubStr rejects by throwing.
    return SubStr(a, idx, int(a.size()) - idx - lastIdx);
}

bool ExtensionString::Contains(std::string_view a, const std::vector<std::string>& arr) {
    return std::find(arr.begin(), arr.end(), a) != arr.end();
}

std::string ExtensionString::RmvWhiteSpace(std::string_view a) { return Rgx::Replace(a, "\\s+", ""); }

std::vector<std::string> ExtensionString::RgxSplit(std::string_view a, std::string_view pattern) {
    return Rgx::Split(a, pattern);
}
std::vector<std::string> ExtensionString::RgxSplitWord(std::string_view a) { return Rgx::Split(a, "\\W+"); }
bool ExtensionString::RgxIsMatch(std::string_view a, std::string_view pattern) {
    return Rgx::IsMatch(a, pattern);
}
std::string ExtensionString::RgxReplace(std::string_view a, std::string_view pattern,
                                        std::string_view replacement) {
    return Rgx::Replace(a, pattern, replacement);
}

bool ExtensionString::IsNullOrEmpty(const char* a) { return a == nullptr || *a == '\0'; }
bool ExtensionString::IsNullOrEmpty(std::string_view a) { return a.empty(); }
bool ExtensionString::IsNullOrWhiteSpace(const char* a) {
    // Null must be caught before the view is built, since constructing one from a null pointer is
    // undefined.
    return a == nullptr || IsNullOrWhiteSpace(std::string_view(a));
}
bool ExtensionString::IsNullOrWhiteSpace(std::string_view a) {
    // Empty text also yields npos, so it counts as white space.
    return a.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

std::string ExtensionString::RplStaWth(std::string_view a, std::string_view oldStr, std::string_view newStr) {
    // An empty oldStr matches every text, so newStr is then simply prepended.
    if (!a.starts_with(oldStr)) return std::string(a);
    return std::string(newStr) + std::string(a.substr(oldStr.size()));
}

std::string ExtensionString::RplEndWth(std::string_view a, std::string_view oldStr, std::string_view newStr) {
    if (!a.ends_with(oldStr)) return std::string(a);
    return std::string(a.substr(0, a.size() - oldStr.size())) + std::string(newStr);
}

std::string ExtensionString::RplStaEndWth(std::string_view a, std::string_view oldStr,
                                          std::string_view newStr) {
    // The suffix is tested on the result of the prefix step: "-a-" with "-" to "+" becomes "+a-",
    // then "+a+".
    return RplEndWth(RplStaWth(a, oldStr, newStr), oldStr, newStr);
}

} // namespace nb
