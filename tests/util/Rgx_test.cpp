/*
 * Pins down the pattern syntax, replacement syntax and splitting rules that callers of the Rgx
 * helpers see. Most tests run a table of cases through IsMatch, Split or Replace and print the
 * failing input or pattern. The last test repeats the three helpers on inputs of about 100 kB,
 * where recursion depth or backtracking would show.
 */
#include "util/Rgx.h"

#include <gtest/gtest.h>

#include <regex>

namespace nb {
namespace {

using Pieces = std::vector<std::string>;

TEST(Rgx, ReadyMadePatterns) {
    struct Case {
        std::string_view pattern;
        const char* input;
        bool matches;
    };
    // The "#" is optional before six or eight hex digits, but four digits are refused. A sign
    // alone is no Int, since at least one digit is needed.
    const Case cases[] = {
        {Rgx::HexColor, "ff00aa", true}, {Rgx::HexColor, "#ff00aa80", true},
        {Rgx::HexColor, "#ff00", false}, {Rgx::HexColor, "gg00aa", false},
        {Rgx::EInFloat, "-3.5e2", true}, {Rgx::Float, ".5", true},
        {Rgx::Int, "12", true},          {Rgx::Int, "+-", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rgx::IsMatch(c.input, c.pattern), c.matches) << c.pattern << " " << c.input;
}

TEST(Rgx, SplitKeepsEmptyPiecesAtTheEnds) {
    struct Case {
        const char* input;
        const char* pattern;
        Pieces pieces;
    };
    // n matches give n + 1 pieces, so an input without a match comes back as one piece, even when
    // it is empty. For "ab" and "x*" the empty matches at 0, 1 and 2 give four pieces.
    const Case cases[] = {
        {" a b", "\\s+", {"", "a", "b"}}, {"a b ", "\\s+", {"a", "b", ""}},
        {"a,,b", ",", {"a", "", "b"}},    {"", ",", {""}},
        {"ab", "x*", {"", "a", "b", ""}}, // empty matches split between characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rgx::Split(c.input, c.pattern), c.pieces) << c.input;
}

TEST(Rgx, ReplaceEveryMatchWithGroupReferences) {
    EXPECT_EQ(Rgx::Replace("a1b22c", "[0-9]+", "#"), "a#b#c");
    EXPECT_EQ(Rgx::Replace("key=value", "(\\w+)=(\\w+)", "$2=$1"), "value=key");
}

TEST(Rgx, InvalidPatternIsReported) { EXPECT_THROW(Rgx::IsMatch("a", "(a"), std::regex_error); }

TEST(Rgx, ReplacementFormsFollowTheStandardEngine) {
    struct Case {
        const char* input;
        const char* pattern;
        const char* replacement;
        const char* result;
    };
    // "$12" is read as group 12 even when only one group exists, so it gives nothing instead of
    // group 1 followed by "2". In "baaac" the run "aaa" is one match and the empty match right
    // after it is another, hence the two dashes before "c".
    const Case cases[] = {
        {"ab", "b", "[$&|$0]", "a[b|b]"},
        {"a-b-c", "-", "($`)", "a(a)b(b)c"},  // the text since the previous match
        {"a-b", "-", "($')", "a(b)b"},
        {"ab", "(a)", "$$1 $1$", "$1 a$b"},    // "$$" is one "$", a last "$" stays
        {"ab", "(a)", "$2|$12|$x", "||$xb"},   // groups that do not exist give nothing
        {"abcdefghijkl", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", "$11$10", "kjl"},
        {"ab", "x*", "-", "-a-b-"},            // empty matches between characters
        {"baaac", "a*", "-", "-b--c-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rgx::Replace(c.input, c.pattern, c.replacement), c.result)
            << c.pattern << " " << c.replacement;
}

// The meanings the game's patterns rely on, where the engine's own defaults would differ, and
// left alone inside classes and quoted runs.
TEST(Rgx, EcmaScriptMeaningsOfDotAndSpace) {
    EXPECT_EQ(Rgx::Replace("k: v\r\nk: w\n", "k:.+", "k: x"), "k: x\r\nk: x\n") << "'.' stops at line ends";
    EXPECT_EQ(Rgx::Replace("a\vb\tc\fd", "\\s", "_"), "a_b_c_d") << "the vertical tab is white space";
    EXPECT_EQ(Rgx::Replace("a\vb c", "\\S+", "x"), "x\vx x");
    EXPECT_EQ(Rgx::Replace("a.b\\.c", "[.]|\\\\", "_"), "a_b__c") << "'.' in a class is itself";
    EXPECT_EQ(Rgx::Replace("a.b", "[^.]", "x"), "x.x");
    // A "]" placed first in a class is a literal, so this class holds "]" and white space.
    EXPECT_EQ(Rgx::Replace("a]b c", "[]\\s]", "_"), "a_b_c");
    EXPECT_EQ(Rgx::Replace("a1 b", "[[:digit:]\\s.]", "_"), "a__b");
    EXPECT_EQ(Rgx::Replace("a.b", "\\Q.\\E", "_"), "a_b");
    EXPECT_FALSE(Rgx::IsMatch("x\n", "x$")) << "'$' is the end of the input only";
    EXPECT_TRUE(Rgx::IsMatch("é", "^..$")) << "bytes, as the standard engine's char";
    // Neither byte of "é" is a word character, so both join the comma in one separator at the
    // start, which leaves an empty first piece.
    EXPECT_EQ(Rgx::Split("é,a", "\\W+"), (Pieces{"", "a"}));
}

TEST(Rgx, FormsThisEngineRefuses) {
    // Back-references, lookaheads, a repeat count of 1001 and an unclosed class all surface as
    // std::regex_error, so callers need only one handler for bad patterns.
    for (const char* pattern : {"(a)\\1", "(?=a)", "(?!a)", "a{1001}", "[]"})
        EXPECT_THROW(Rgx::IsMatch("aa", pattern), std::regex_error) << pattern;
}

// The standard library's engine recursed once per character and overflowed the stack from
// about 24,000 characters; every helper must take inputs of 100 kB.
TEST(Rgx, LongInputsUpTo100kB) {
    constexpr size_t kSize = 100'000;
    std::string spaces(kSize, ' ');
    std::string words, wordsWithoutSpace;
    while (words.size() < kSize) {
        words += "ab \t";
        wordsWithoutSpace += "ab";
    }
    std::string digits;
    while (digits.size() < kSize)
        digits += "12x";

    EXPECT_EQ(Rgx::Replace(spaces, "\\s+", ""), "");
    EXPECT_EQ(Rgx::Replace(words, "\\s+", ""), wordsWithoutSpace);
    EXPECT_EQ(Rgx::Split(spaces, "\\s+"), (Pieces{"", ""}));
    // Each 4-byte unit "ab \t" ends in one separator run, so 100,000 bytes give 25,000 matches and
    // 25,001 pieces, the last one empty.
    EXPECT_EQ(Rgx::Split(words, "\\s+").size(), words.size() / 4 + 1);
    EXPECT_EQ(Rgx::Split(std::string(kSize, 'x'), "\\D+"), (Pieces{"", ""}));
    const Pieces numbers = Rgx::Split(digits, "\\D+");
    // Must stop the test on failure, because front() and back() on an empty vector are undefined.
    ASSERT_EQ(numbers.size(), digits.size() / 3 + 1);
    EXPECT_EQ(numbers.front(), "12");
    EXPECT_EQ(numbers.back(), "");
    EXPECT_TRUE(Rgx::IsMatch(words, "^(ab\\s+)+$"));
    EXPECT_TRUE(Rgx::IsMatch(std::string(kSize, 'a') + "b", "(a+)+b")) << "no exponential backtracking";
    // The failing case is the harder one: a backtracking engine would try every way to share the
    // run between the two nested repeats before giving up.
    EXPECT_FALSE(Rgx::IsMatch(std::string(kSize, 'a'), "(a+)+b"));
    // Each "x" is swapped for one comma, so the length must not change.
    EXPECT_EQ(Rgx::Replace(digits, "(\\d+)x", "$1,").size(), digits.size());
    EXPECT_EQ(Rgx::Replace(std::string(kSize, 'a'), ".+", "[$&]").size(), kSize + 2);
}

} // namespace
} // namespace nb
