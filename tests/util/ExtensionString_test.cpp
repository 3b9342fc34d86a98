/*
 * Checks the string helpers against small literals, so the expected texts serve as their
 * specification. The tests share no state and can run in any order.
 */
#include "util/ExtensionString.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using ES = ExtensionString;

TEST(ExtensionString, Substrings) {
    // The third argument counts characters dropped from the end: 6 - 1 - 2 leaves 3, "bcd".
    EXPECT_EQ(ES::SubStrLast("abcdef", 1, 2), "bcd");
    EXPECT_EQ(ES::SubStr("abcdef", 2), "cdef");
    EXPECT_EQ(ES::SubStr("abcdef", 2, 3), "cde");
    // A start equal to the length is legal and gives an empty text; one further, as with 4 on
    // "abc", throws.
    EXPECT_EQ(ES::SubStr("abcdef", 6), "");
    EXPECT_THROW(ES::SubStr("abc", 2, 2), std::out_of_range);
    EXPECT_THROW(ES::SubStr("abc", -1), std::out_of_range);
    EXPECT_THROW(ES::SubStr("abc", 4), std::out_of_range);
    // 3 - 2 - 2 is negative, so the cut throws instead of giving an empty text.
    EXPECT_THROW(ES::SubStrLast("abc", 2, 2), std::out_of_range);
}

TEST(ExtensionString, ContainsIsWholeTextEquality) {
    EXPECT_TRUE(ES::Contains("b", {"a", "b"}));
    EXPECT_FALSE(ES::Contains("ab", {"abc"}));
}

TEST(ExtensionString, WhiteSpaceAndWords) {
    EXPECT_EQ(ES::RmvWhiteSpace(" a b\tc\r\n "), "abc");
    EXPECT_EQ(ES::RgxSplitWord("one, two"), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(ES::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(ES::IsNullOrEmpty(""));
    EXPECT_FALSE(ES::IsNullOrEmpty(" "));
    EXPECT_TRUE(ES::IsNullOrWhiteSpace(" \t\n"));
    EXPECT_TRUE(ES::IsNullOrWhiteSpace(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(ES::IsNullOrWhiteSpace(" x "));
}

TEST(ExtensionString, PrefixAndSuffixReplacement) {
    struct Case {
        const char* a;
        const char* from;
        const char* to;
        std::string sta, end, both;
    };
    const Case cases[] = {
        {"xax", "x", "y", "yax", "xay", "yay"},
        {"abc", "z", "y", "abc", "abc", "abc"},
        {"x", "x", "yy", "yy", "yy", "yy"},
        {"abab", "ab", "", "ab", "ab", ""},
    };
    // In the third row the single "x" is both prefix and suffix, yet it is replaced once, giving
    // "yy".
    for (const Case& c : cases) {
        EXPECT_EQ(ES::RplStaWth(c.a, c.from, c.to), c.sta) << c.a;
        EXPECT_EQ(ES::RplEndWth(c.a, c.from, c.to), c.end) << c.a;
        EXPECT_EQ(ES::RplStaEndWth(c.a, c.from, c.to), c.both) << c.a;
    }
}

} // namespace
} // namespace nb
