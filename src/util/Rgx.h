// Rgx: regular-expression shortcuts, matched anywhere unless anchored, and four ready-made
// number and colour patterns.
//
//   Rgx::IsMatch("a12", Rgx::Int)                  true
//   Rgx::Replace("key=value", "(\\w+)=(\\w+)", "$2=$1")   "value=key"
//   Rgx::Split(" a b", "\\s+")                     "", "a", "b"
//
// The engine is RE2, which matches in time linear in the input and never recurses per
// character, so any input length is safe (the standard library's engine overflowed the stack
// from about 24,000 characters). Text is matched byte by byte, as the standard engine does with
// char strings. The ECMAScript forms the game's patterns use mean what they mean there: "\s",
// "\S", "\d", "\D", "\w", "\W", "\b", classes, quantifiers (greedy and lazy), alternation,
// groups, "^" and "$" at the ends of the input; "." is any character but "\n" and "\r", and
// "\s" includes the vertical tab. Where the grammar differs from ECMAScript:
//  - backreferences ("\1"), lookahead and lookbehind ("(?=", "(?!", "(?<="), named groups
//    written "(?<name>" (RE2 spells them "(?P<name>"), "\cX" and "\uXXXX" are not accepted (a
//    pattern that uses them is invalid);
//  - a counted repeat may not exceed 1000 ("a{1001}" is invalid);
//  - "[]" and "[^]" are not the empty and the full class: a "]" right after "[" or "[^" is a
//    literal member;
//  - a "{" that does not start a valid count is a literal, a repeated anchor ("^*", "\b+") is
//    accepted, and so are RE2's own forms ("(?i)", "\pL", "[[:alpha:]]", "\Q...\E", "\A", "\z");
//  - after an empty match the search moves on one character (as a global replace does in
//    ECMAScript), so a lazy or empty-first pattern ("a*?", "|a") finds no longer match at the
//    same place.
//
// An invalid pattern throws std::regex_error, with the closest of its error codes. Compiled
// patterns are cached per thread (at most 64), so the helpers that run a fixed pattern over
// every element of a list stay cheap. Beyond an invalid pattern the helpers never fail,
// whatever the input text, and depend on nothing but their arguments.
//
// Depends on: RE2 (libre2), in the source only.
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
    // Every match replaced. In the replacement "$&" (or "$0") is the match, "$1" … "$99" a group
    // (empty when it took no part or does not exist), "$`" the text between the previous match
    // and this one, "$'" the rest after it, and "$$" a "$".
    static std::string Replace(std::string_view input, std::string_view pattern,
                               std::string_view replacement);
    // The pieces between matches, in order, with the empty pieces where a match touches
    // either end: splitting " a b" on "\s+" gives "", "a", "b".
    static std::vector<std::string> Split(std::string_view input, std::string_view pattern);
};

} // namespace nb
