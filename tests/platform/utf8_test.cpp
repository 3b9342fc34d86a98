#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

TEST(Utf8, DecodesWellFormedTextAndReplacesEachMalformedStretchOnce) {
    const std::pair<const char*, std::u32string> cases[] = {
        {"a\xC3\xA9", U"a\u00E9"},
        {"\xE2\x82\xAC!", U"\u20AC!"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"x\xC3", U"x\uFFFD"},                             // cut short
        {"\xE2\x82!", U"\uFFFD!"},                         // cut short inside: one for the whole start
        {"\xF0\x9F\x98", U"\uFFFD"},                       // cut short at the end
        {"\xFFy", U"\uFFFDy"},                             // not a lead byte
        {"\x80\xBF", U"\uFFFD\uFFFD"},                     // continuations on their own
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                     // overlong "/"
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},           // overlong, three bytes
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {"\xF6\x86\x8A\x95", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // found by fuzzing: read as U+186295
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(DecodeUtf8(bytes), expected) << bytes;
}

TEST(Utf8, EncodesScalarValuesAndDecodesThemBack) {
    for (char32_t c : {U'\0', U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uD7FF', U'\uE000', U'\uFFFF',
                       U'\U00010000', U'\U0010FFFF'}) {
        std::string text;
        AppendUtf8(text, c);
        EXPECT_EQ(DecodeUtf8(text), std::u32string(1, c)) << uint32_t(c);
    }
    std::string text;
    AppendUtf8(text, 0xD800);
    AppendUtf8(text, 0x110000);
    EXPECT_EQ(text, "\xEF\xBF\xBD\xEF\xBF\xBD"); // neither is a scalar value
}

} // namespace
} // namespace nb
