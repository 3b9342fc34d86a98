// Fuzzes the text conversions of ExtensionTypeCast: every parser on arbitrary text (only
// nb::FormatError may come out), and the round trips written form -> parser for numbers,
// vectors, colours and hex colours taken from the input's bytes.
#include "core/type_cast.h"
#include "platform/errors.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using nb::ExtensionTypeCast;

void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "type_cast: %s: \"%s\"\n", what, text.c_str());
    std::abort();
}

// The written float form keeps 7 significant digits: reading it back lands within that.
bool CloseAfterText(float written, float read) {
    if (std::isnan(written)) return std::isnan(read);
    if (std::isinf(written)) return read == written;
    return std::fabs(double(read) - double(written)) <= std::fabs(double(written)) * 6e-7 + 1e-44;
}

template <class F> void Parses(const std::string& text, F parse) {
    try {
        parse(text);
    } catch (const nb::FormatError&) {
    }
}

void ParseAnything(const std::string& text) {
    (void)ExtensionTypeCast::I(text);
    (void)ExtensionTypeCast::F(text);
    (void)ExtensionTypeCast::HexCol(text);
    Parses(text, [](const std::string& s) { return ExtensionTypeCast::V2(s); });
    Parses(text, [](const std::string& s) { return ExtensionTypeCast::V2I(s); });
    Parses(text, [](const std::string& s) { return ExtensionTypeCast::V3(s); });
    Parses(text, [](const std::string& s) { return ExtensionTypeCast::V3I(s); });
    Parses(text, [](const std::string& s) { return ExtensionTypeCast::V4(s); });
    Parses(text, [](const std::string& s) { return ExtensionTypeCast::Col(s); });

    // Whatever F reads, its written form reads back as the same number.
    const float read = ExtensionTypeCast::F(text);
    const std::string written = ExtensionTypeCast::Str(read);
    if (!CloseAfterText(read, ExtensionTypeCast::F(written))) Fail("F(Str(F(s))) moved", text);
    // And I reads the plain decimal form of what it read.
    const int whole = ExtensionTypeCast::I(text);
    if (ExtensionTypeCast::I(ExtensionTypeCast::Str(whole)) != whole) Fail("I(Str(I(s))) moved", text);
}

void RoundTrips(FuzzedDataProvider& in) {
    const int i = in.ConsumeIntegral<int>();
    if (ExtensionTypeCast::I(ExtensionTypeCast::Str(i)) != i) Fail("int", ExtensionTypeCast::Str(i));

    float f[4];
    for (float& c : f)
        c = in.ConsumeFloatingPoint<float>();
    const nb::Vec4 v{f[0], f[1], f[2], f[3]};
    const std::string vText = ExtensionTypeCast::Str(v);
    const nb::Vec4 back = ExtensionTypeCast::V4(vText);
    if (!CloseAfterText(v.x, back.x) || !CloseAfterText(v.y, back.y) || !CloseAfterText(v.z, back.z) ||
        !CloseAfterText(v.w, back.w))
        Fail("Vec4", vText);
    const nb::Vec2 v2 = ExtensionTypeCast::V2(ExtensionTypeCast::Str(nb::Vec2{f[0], f[1]}));
    if (!CloseAfterText(f[0], v2.x) || !CloseAfterText(f[1], v2.y)) Fail("Vec2", vText);

    const nb::Int3 n{in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>()};
    const nb::Int3 nBack = ExtensionTypeCast::V3I(ExtensionTypeCast::Str(n));
    if (nBack.x != n.x || nBack.y != n.y || nBack.z != n.z) Fail("Int3", ExtensionTypeCast::Str(n));

    // Colours: three decimals per channel, so a channel in 0..1 comes back within 0.0005.
    nb::Color c;
    float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
    for (float* channel : channels)
        *channel = in.ConsumeProbability<float>();
    const std::string cText = ExtensionTypeCast::Str(c);
    const nb::Color cBack = ExtensionTypeCast::Col(cText);
    if (std::fabs(cBack.r - c.r) > 5.01e-4f || std::fabs(cBack.g - c.g) > 5.01e-4f ||
        std::fabs(cBack.b - c.b) > 5.01e-4f || std::fabs(cBack.a - c.a) > 5.01e-4f)
        Fail("Color", cText);

    // Hex: each channel to the nearest 255th and back exactly.
    const bool sharp = in.ConsumeBool();
    const std::string hex = ExtensionTypeCast::HexStr(c, true, sharp);
    const nb::Color hBack = ExtensionTypeCast::HexCol(hex);
    for (int k = 0; k < 4; ++k) {
        const float want = std::nearbyint(*channels[k] * 255.0f) / 255.0f;
        const float got = k == 0 ? hBack.r : k == 1 ? hBack.g : k == 2 ? hBack.b : hBack.a;
        if (got != want) Fail("hex", hex);
    }
    if (ExtensionTypeCast::HexCol(ExtensionTypeCast::HexStr(c, false, sharp)).a != 1) Fail("hex alpha", hex);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool())
        RoundTrips(in);
    else
        ParseAnything(in.ConsumeRemainingBytesAsString());
    return 0;
}
