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

} // namespace
} // namespace nb
