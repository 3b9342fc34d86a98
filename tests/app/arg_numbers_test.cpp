/*
 * Runs the number parsers for command line arguments over tables of texts. Each loop checks both
 * the returned flag and the output variable, so a refused text must also leave that variable at
 * its preset value. The failing text is printed with the mismatch.
 */
#include "app/arg_numbers.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

TEST(ArgNumbers, SeedTakesEvery64BitValueAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<uint64_t> seed; // none: refused
    };
    // The largest accepted text is 2^64 - 1, and the next number up must be refused instead of
    // clamped. Signs, blanks, trailing letters and hex are refused too.
    const Case cases[] = {
        {"0", 0},
        {"7", 7},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt}, // 2^64: strtoull clamped it to the largest seed
        {"99999999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {" -1", std::nullopt}, // strtoull skipped the blank and wrapped -1 round
        {" 5", std::nullopt},
        {"+5", std::nullopt},
        {"5x", std::nullopt},
        {"0x10", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<uint64_t> seed;
        EXPECT_EQ(ParseSeed(c.text, seed), c.seed.has_value()) << c.text;
        EXPECT_EQ(seed, c.seed) << c.text;
    }
}

TEST(ArgNumbers, IntTakesZeroToOneBillion) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Neighbours 1000000000 and 1000000001 pin the upper limit, while the last text is too large
    // even for 64 bits.
    const Case cases[] = {{"0", true, 0},
                          {"600", true, 600},
                          {"1000000000", true, 1'000'000'000},
                          {"1000000001", false, -1},
                          {"-1", false, -1},
                          {"3.5", false, -1},
                          {"", false, -1},
                          {"9999999999999999999999", false, -1}};
    for (const Case& c : cases) {
        // Starts outside the accepted range, so a parser that stored 0 or a clamped number before
        // refusing would be caught.
        int value = -1;
        EXPECT_EQ(ParseInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(ArgNumbers, SecondsTakeAPlainDecimalUpToAnHour) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // Exponents, inf, nan and a leading blank are forms that strtof would accept but this parser
    // must not.
    const Case cases[] = {{"0", true, 0},       {"20", true, 20},      {"2.5", true, 2.5f},  {".5", true, 0.5f},
                          {"3600", true, 3600}, {"3600.5", false, -1}, {"-1", false, -1},    {"1e3", false, -1},
                          {"inf", false, -1},   {"nan", false, -1},    {" 2", false, -1},    {"1.2.3", false, -1},
                          {".", false, -1},     {"", false, -1}};
    for (const Case& c : cases) {
        float value = -1;
        EXPECT_EQ(ParseSeconds(c.text, value), c.ok) << c.text;
        // Exact comparison works because 2.5 and 0.5 have exact binary forms.
        EXPECT_EQ(value, c.value) << c.text;
    }
}

} // namespace
} // namespace nb
