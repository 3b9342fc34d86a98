#include "util/AText.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/errors.h"

namespace nb {
namespace {

TEST(AText, TimeStr) {
    // Days and signs lose their first characters to the cut too.
    const std::pair<float, const char*> cases[] = {
        {75.9f, "01:15"}, {0, "00:00"},       {3599, "59:59"},    {59.99f, "00:59"}, {3600, "00:00"},
        {3725, "02:05"},  {90061, "1:01:01"}, {-75.9f, ":01:16"}, {NAN, ""},         {INFINITY, ""},
    };
    for (auto [time, text] : cases)
        EXPECT_EQ(AText::TimeStr(time), text) << time;
}

TEST(AText, Format) {
    struct Case {
        const char* format;
        std::vector<std::string> keyDatas;
        const char* expected;
    };
    const Case cases[] = {
        {"Level {0}", {"{0}", "7"}, "Level 7"},
        {"Score ", {"{0}", "12"}, "Score 12"}, // one pair with its key absent appends
        {"a b", {"a", "1", "b", "2", "c"}, "1 2"},
        {"{0}/{0}", {"{0}", "x"}, "x/x"},
        {"aa", {"a", "aa"}, "aaaa"}, // replaced text is not searched again
        {"keep", {"k"}, "keep"},
        {"keep", {}, "keep"},
        {"no key", {"x", "1", "z", "2"}, "no key"}, // several pairs never append
        {"ab", {"a", "b", "b", "c"}, "cc"},         // pairs apply in order to the text so far
    };
    for (const Case& c : cases)
        EXPECT_EQ(AText::Format(c.format, c.keyDatas), c.expected) << c.format;
    EXPECT_THROW(AText::Format("x", {"", "1"}), UsageError);
    EXPECT_THROW(AText::Format("x", {"x", "1", "", "2"}), UsageError);
}

} // namespace
} // namespace nb
