/*
 * Pins the text forms and conversions of ExtensionTypeCast. Str and HexStr write values, the
 * vector parsers, Col and HexCol read them, and further overloads convert between vectors,
 * colours, scalars and sequences. Bad text is handled in two ways that callers must tell apart:
 * the vector parsers and Col throw FormatError, while I, F and HexCol fall back to 0 or
 * Color::clear. The written forms are also input, since the parsers must take back what Str
 * produces.
 */
#include "core/type_cast.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nb {
namespace {

using TC = ExtensionTypeCast;

TEST(TypeCastText, FloatForm) {
    struct Case {
        float value;
        const char* text;
    };
    // At most seven significant digits are kept, without trailing zeros: 123.456789 becomes
    // 123.4568. Plain notation still serves 9999999 and 0.0001, while 10000000 and 0.00001 switch
    // to an exponent with a sign and two digits.
    const Case cases[] = {
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {-2.0f, "-2"},
        {0.0f, "0"},
        {10.0f, "10"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {15000000.0f, "1.5E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-0.000025f, "-2.5E-05"},
        {123.456789f, "123.4568"},
        {2.5e20f, "2.5E+20"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TC::Str(c.value), c.text) << c.value;
}

TEST(TypeCastText, VectorAndColourForms) {
    EXPECT_EQ(TC::Str(Vec2{1.5f, -2}), "(1.5, -2)");
    EXPECT_EQ(TC::Str(Vec3{0, 0.25f, 10}), "(0, 0.25, 10)");
    EXPECT_EQ(TC::Str(Vec4{1, 2, 3, 4}), "(1, 2, 3, 4)");
    EXPECT_EQ(TC::Str(Vec3{1e7f, 1e-5f, 1.0f / 3.0f}), "(1E+07, 1E-05, 0.3333333)");
    EXPECT_EQ(TC::Str(Int2{3, -4}), "(3, -4)");
    EXPECT_EQ(TC::Str(Int3{3, -4, 0}), "(3, -4, 0)");
    EXPECT_EQ(TC::Str(Color{1, 0.5f, 0, 1}), "RGBA(1.000, 0.500, 0.000, 1.000)");
    // Three fixed decimals, rounded: 0.9996 becomes 1.000. Values outside 0 to 1 are written as
    // they are, unlike the hex form, which clamps them.
    EXPECT_EQ(TC::Str(Color{0.12345f, 0.9996f, -0.25f, 1.5f}), "RGBA(0.123, 1.000, -0.250, 1.500)");
}

TEST(TypeCastText, HexForms) {
    struct Case {
        Color color;
        bool isA, isSharp;
        const char* text;
    };
    // isA appends the alpha pair and isSharp the leading #. A channel is scaled by 255 and written
    // as two hex digits: 244 gives F4, 67 gives 43 and 54 gives 36.
    const Case cases[] = {
        {Color::red, true, true, "#FF0000FF"},
        {Color::red, false, false, "FF0000"},
        {{244 / 255.0f, 67 / 255.0f, 54 / 255.0f, 1}, false, true, "#F44336"},
        {{0.5f, 0, 0, 0}, true, false, "80000000"},                 // 127.5 rounds to the even 128
        {{2.5f / 255.0f, 0, 0, 1}, false, false, "020000"},         // 2.5 rounds to the even 2
        {{1.5f, -0.5f, 0, std::nanf("")}, true, false, "FF000000"}, // clamped; NaN as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(TC::HexStr(c.color, c.isA, c.isSharp), c.text);
}

TEST(TypeCastParse, VectorParsers) {
    // Missing components become 0 and surplus ones are dropped, so one text can feed vectors of
    // different sizes.
    EXPECT_EQ(TC::V3("(1, 2)"), (Vec3{1, 2, 0}));
    EXPECT_EQ(TC::V2("3,4,5"), (Vec2{3, 4}));
    EXPECT_EQ(TC::V2("(1.5, -2)"), (Vec2{1.5f, -2}));
    EXPECT_EQ(TC::V3("( 1e2 ,+.5, -3. )"), (Vec3{100, 0.5f, -3}));
    EXPECT_EQ(TC::V4("(1, 2, 3, 4, 5)"), (Vec4{1, 2, 3, 4}));
    EXPECT_EQ(TC::V4("7"), (Vec4{7, 0, 0, 0}));
    EXPECT_EQ(TC::V2I("(3, -4)"), (Int2{3, -4}));
    EXPECT_EQ(TC::V3I("(3, -4, 0)"), (Int3{3, -4, 0}));
    EXPECT_EQ(TC::V3I("( +3 , 4 )"), (Int3{3, 4, 0}));
    EXPECT_EQ(TC::Col("RGBA(1.000, 0.500, 0.000, 1.000)"), (Color{1, 0.5f, 0, 1}));
    // Alpha gets no special default: left out, it is 0, whereas six-digit hex text yields alpha 1.
    EXPECT_EQ(TC::Col("RGBA(1, 0.5)"), (Color{1, 0.5f, 0, 0}));
    EXPECT_EQ(TC::Col("0.25, 1"), (Color{0.25f, 1, 0, 0}));
}

TEST(TypeCastParse, WrittenFormsRoundTrip) {
    const Vec3 vectors[] = {{0, 0.25f, 10}, {1.0f / 3.0f, -2, 1e7f}, {1e-5f, 123.4568f, -0.1f}};
    for (Vec3 v : vectors)
        EXPECT_EQ(TC::V3(TC::Str(v)), v) << TC::Str(v);
    EXPECT_EQ(TC::V2(TC::Str(Vec2{1.5f, -2})), (Vec2{1.5f, -2}));
    EXPECT_EQ(TC::V4(TC::Str(Vec4{1, 2, 3, 4})), (Vec4{1, 2, 3, 4}));
    EXPECT_EQ(TC::V2I(TC::Str(Int2{3, -4})), (Int2{3, -4}));
    EXPECT_EQ(TC::V3I(TC::Str(Int3{-7, 0, 9})), (Int3{-7, 0, 9}));
    EXPECT_EQ(TC::Col(TC::Str(Color{1, 0.5f, 0, 1})), (Color{1, 0.5f, 0, 1}));
}

TEST(TypeCastParse, PieceThatIsNotANumberThrows) {
    EXPECT_THROW(TC::V2("(1, 2"), FormatError); // the piece "(1"
    EXPECT_THROW(TC::V2("1, x"), FormatError);
    EXPECT_THROW(TC::V3("(1,,2)"), FormatError); // an empty piece counts
    EXPECT_THROW(TC::V2(""), FormatError);
    EXPECT_THROW(TC::V2(" (1, 2)"), FormatError); // the ends are only dropped when both are there
    EXPECT_THROW(TC::V2("()"), FormatError);
    // Integer vectors refuse a fraction instead of truncating it, and also a value beyond the int
    // range.
    EXPECT_THROW(TC::V2I("(1.5, 2)"), FormatError);
    EXPECT_THROW(TC::V3I("(1, 99999999999)"), FormatError);
    EXPECT_THROW(TC::Col("(1, 0.5, 0, 1)"), FormatError); // no "RGBA(" prefix: "(1" stays
    EXPECT_THROW(TC::Col("RGBA(1, 0.5, 0, 1"), FormatError);
    EXPECT_THROW(TC::V4("(1, 2, 3, 4e)"), FormatError);
    EXPECT_NO_THROW(TC::V2("(1, 2, junk)")) << "pieces beyond the components are ignored";
}

TEST(TypeCastParse, NumbersNeverThrow) {
    struct IntCase {
        const char* text;
        int value;
    };
    // Spaces around the number and a sign are fine; a fraction, a grouping comma or a value past
    // the int range gives 0, with no clamping. The minimum is spelled -2147483647 - 1 because
    // 2147483648 does not fit an int before the minus is applied.
    const IntCase ints[] = {{"12", 12},        {" -7 ", -7},
                            {"+3", 3},         {"1.5", 0},
                            {"", 0},           {"abc", 0},
                            {"1 2", 0},        {"2147483647", 2147483647},
                            {"2147483648", 0}, {"-2147483648", -2147483647 - 1},
                            {"1,000", 0}};
    for (const IntCase& c : ints)
        EXPECT_EQ(TC::I(c.text), c.value) << c.text;

    struct FloatCase {
        const char* text;
        float value;
    };
    // Unlike I, F skips a grouping comma after a digit, so "1,000.5" is 1000.5, but a leading
    // comma spoils the text. Hex notation and an unfinished exponent give 0, and 1e-400 is too
    // small for a float and becomes 0 as well.
    const FloatCase floats[] = {
        {"1.5", 1.5f},      {" -2.25 ", -2.25f},  {"+.5", 0.5f}, {"3.", 3},   {"1e3", 1000},
        {"2.5E-2", 0.025f}, {"1,000.5", 1000.5f}, {"abc", 0},    {"", 0},     {".", 0},
        {"1e", 0},          {"1.2.3", 0},         {",5", 0},     {"0x10", 0}, {"1e-400", 0}};
    for (const FloatCase& c : floats)
        EXPECT_EQ(TC::F(c.text), c.value) << c.text;
    const char* missing = nullptr;
    EXPECT_EQ(TC::I(missing), 0);
    EXPECT_EQ(TC::F(missing), 0.0f);
    EXPECT_TRUE(std::isinf(TC::F("1e40")));
    EXPECT_TRUE(std::isinf(TC::F("-1e999")) && TC::F("-1e999") < 0);
    EXPECT_TRUE(std::isnan(TC::F("NaN")));
    EXPECT_EQ(TC::F("-Infinity"), -std::numeric_limits<float>::infinity());
}

TEST(TypeCastParse, HexColours) {
    struct Case {
        const char* text;
        Color color;
    };
    // One optional # and then exactly six or eight hex digits of either case. Six digits mean
    // alpha 1; with eight, a last pair of 80 is 128 / 255.
    const Case cases[] = {
        {"ff0000", Color::red},
        {"#FF000080", {1, 0, 0, 128 / 255.0f}},
        {"#f44336", {244 / 255.0f, 67 / 255.0f, 54 / 255.0f, 1}},
        {"red", Color::clear},
        {"#FFF", Color::clear},
        {"##FF0000", Color::clear},
        {"FF0000F", Color::clear},
        {"xxFF0000", Color::clear}, // contains six hex digits but is not one colour
        {"#GG0000", Color::clear},
        {"", Color::clear},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TC::HexCol(c.text), c.color) << c.text;
}

TEST(TypeCastConvert, VectorConversionsTruncateTowardZero) {
    // Truncation drops the fraction, so -1.9 gives -1 where rounding down would give -2.
    EXPECT_EQ(TC::V2I(Vec2{1.9f, -1.9f}), (Int2{1, -1}));
    EXPECT_EQ(TC::V3I(Vec2{2.5f, -0.5f}), (Int3{2, 0, 0}));
    EXPECT_EQ(TC::V3(Vec2{1, 2}), (Vec3{1, 2, 0}));
    EXPECT_EQ(TC::V4(Vec2{1, 2}), (Vec4{1, 2, 0, 0}));
    EXPECT_EQ(TC::V2(Int2{3, 4}), (Vec2{3, 4}));
    EXPECT_EQ(TC::V3I(Int2{3, 4}), (Int3{3, 4, 0}));
    EXPECT_EQ(TC::V4(Int2{3, 4}), (Vec4{3, 4, 0, 0}));
    EXPECT_EQ(TC::V2(Vec3{1, 2, 3}), (Vec2{1, 2}));
    EXPECT_EQ(TC::V2I(Vec3{-2.7f, 2.7f, 9}), (Int2{-2, 2}));
    EXPECT_EQ(TC::V3I(Vec3{-2.7f, 2.7f, 9.9f}), (Int3{-2, 2, 9}));
    EXPECT_EQ(TC::V4(Vec3{1, 2, 3}), (Vec4{1, 2, 3, 0}));
    EXPECT_EQ(TC::V2I(Int3{1, 2, 3}), (Int2{1, 2}));
    EXPECT_EQ(TC::V3(Int3{1, 2, 3}), (Vec3{1, 2, 3}));
    EXPECT_EQ(TC::V4(Int3{1, 2, 3}), (Vec4{1, 2, 3, 0}));
    EXPECT_EQ(TC::V3I(Vec4{1.5f, -1.5f, 3.99f, 7}), (Int3{1, -1, 3}));
    EXPECT_EQ(TC::V2I(Vec4{1.5f, -1.5f, 3.99f, 7}), (Int2{1, -1}));
    EXPECT_EQ(TC::V3(Vec4{1, 2, 3, 4}), (Vec3{1, 2, 3}));
    EXPECT_EQ(TC::Col(Vec4{0.1f, 0.2f, 0.3f, 0.4f}), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(TC::V4(Color{0.1f, 0.2f, 0.3f, 0.4f}), (Vec4{0.1f, 0.2f, 0.3f, 0.4f}));
    // C++ leaves both of these float to int conversions undefined, so NaN is mapped to 0 and a
    // value above the range to the largest int.
    EXPECT_EQ(TC::V2I(Vec2{std::nanf(""), 1e20f}), (Int2{0, 2147483647})) << "no undefined conversions";
}

TEST(TypeCastConvert, SignsAndScalars) {
    EXPECT_EQ(TC::Sign(true), 1);
    EXPECT_EQ(TC::Sign(false), -1);
    EXPECT_EQ(TC::Sign(0), 1);
    EXPECT_EQ(TC::Sign(-3), -1);
    // Negative zero compares equal to zero, so it counts as positive just as 0 does.
    EXPECT_EQ(TC::Sign(-0.0f), 1);
    EXPECT_EQ(TC::Sign(-0.1f), -1);
    EXPECT_EQ(TC::I(true), 1);
    EXPECT_EQ(TC::F(false), 0.0f);
    EXPECT_EQ(TC::F(7), 7.0f);
    EXPECT_EQ(TC::I(-2.9f), -2);
    EXPECT_EQ(TC::I(2.9f), 2);
}

TEST(TypeCastConvert, Sequences) {
    const std::vector<float> floats{1.5f, -2, 0.1f};
    EXPECT_EQ(TC::Str(floats, "; "), "1.5; -2; 0.1");
    const std::vector<std::string> words{"a", "b"};
    EXPECT_EQ(TC::Str(words, ","), "a,b");
    EXPECT_EQ(TC::Str(std::vector<Int2>{{1, 2}, {3, 4}}, " "), "(1, 2) (3, 4)");
    EXPECT_EQ(TC::Str(std::vector<int>{}, ","), "");
    const int array[] = {1, 2, 3};
    EXPECT_EQ(TC::Lis(array), (std::vector<int>{1, 2, 3}));
    std::vector<int> list{4, 5};
    // Arr returns a separate vector: writing 9 into the copy leaves the 4 in the list.
    std::vector<int> copy = TC::Arr(list);
    copy[0] = 9;
    EXPECT_EQ(list[0], 4);
}

} // namespace
} // namespace nb
