// Rgx: regular-expression shortcuts over the standard library's engine (ECMAScript grammar:
// "\s", "\W", "\D", quantifiers, alternation, groups), matched anywhere unless anchored, and
// four ready-made number and colour patterns.
//
// An invalid pattern throws std::regex_error. Compiled patterns are cached per thread, so the
// helpers that run a fixed pattern over every element of a list stay cheap.
//
// Depends on: the standard library only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nb {

class Rgx {
  public:
    static constexpr std::string_view Int = "[-+]?[0-9]+";
    static constexpr std::string_view Float = "[-+]?[0-9]*\\.?[0-9]+";
    static constexpr std::string_view EInFloat = "[-+]?[0-9]*\\.?[0-9]+([eE][-+]?[0-9]+)?";
    static constexpr std::string_view HexColor = "#?(([0-9A-Fa-f]{6})|([0-9A-Fa-f]{8}))";

    static bool IsMatch(std::string_view input, std::string_view pattern); // a match anywhere
    // Every match replaced; "$1", "$&" and "$$" in the replacement work as usual.
    static std::string Replace(std::string_view input, std::string_view pattern,
                               std::string_view replacement);
    // The pieces between matches, in order, with the empty pieces where a match touches
    // either end: splitting " a b" on "\s+" gives "", "a", "b".
    static std::vector<std::string> Split(std::string_view input, std::string_view pattern);
};

} // namespace nb
