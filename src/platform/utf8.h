// UTF-8: the decoding that drawing and measuring text go through, and its encoding back.
//
//   DecodeUtf8("a\xC3\xA9")            U"a\u00E9"
//   DecodeUtf8("\xE2\x82!")            U"\uFFFD!"    a sequence cut short: one U+FFFD
//   DecodeUtf8("\xC0\xAF")             U"\uFFFD\uFFFD" an overlong form: one per byte
//   AppendUtf8(text, U'\u20AC')        appends "\xE2\x82\xAC"
//
// Decoding is lenient and never fails: only the well-formed sequences of the UTF-8 standard
// decode to their code point, so overlong forms, surrogates (U+D800..U+DFFF) and values past
// U+10FFFF are malformed. Each malformed stretch becomes U+FFFD: the longest start of a
// well-formed sequence that goes no further counts as one, any other byte as one of its own
// (the standard's recommended practice, which browsers follow). So every code point that comes
// out is a Unicode scalar value, and there are never more of them than bytes.
//
// Depends on: the standard library only.
#pragma once

#include <string>
#include <string_view>

namespace nb {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

std::u32string DecodeUtf8(std::string_view utf8);
// Appends one scalar value (anything else appends U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace nb
