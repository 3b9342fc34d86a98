// ExtensionString: text shortcuts, the text first: substrings, whole-text membership, white
// space removal, regular-expression wrappers (util/Rgx.h) and prefix/suffix replacement.
//
// Indexes count bytes. A substring that reaches outside the text throws std::out_of_range.
//
// Depends on: util/Rgx.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nb {

class ExtensionString {
  public:
    static std::string SubStr(std::string_view a, int idx, int n); // the n characters from idx
    static std::string SubStr(std::string_view a, int idx);        // everything from idx on
    // Without the first idx and the last lastIdx characters.
    static std::string SubStrLast(std::string_view a, int idx, int lastIdx);
    static bool Contains(std::string_view a, const std::vector<std::string>& arr); // equal to one of arr

    static std::string RmvWhiteSpace(std::string_view a); // every run of white space removed
    static std::vector<std::string> RgxSplit(std::string_view a, std::string_view pattern);
    static std::vector<std::string> RgxSplitWord(std::string_view a); // split on "\W+"
    static bool RgxIsMatch(std::string_view a, std::string_view pattern);
    static std::string RgxReplace(std::string_view a, std::string_view pattern, std::string_view replacement);

    static bool IsNullOrEmpty(const char* a);
    static bool IsNullOrEmpty(std::string_view a);
    static bool IsNullOrWhiteSpace(const char* a);
    static bool IsNullOrWhiteSpace(std::string_view a);

    static std::string RplStaWth(std::string_view a, std::string_view oldStr, std::string_view newStr);
    static std::string RplEndWth(std::string_view a, std::string_view oldStr, std::string_view newStr);
    static std::string RplStaEndWth(std::string_view a, std::string_view oldStr, std::string_view newStr);
};

} // namespace nb
