// Fuzzes the regular-expression helpers: arbitrary patterns on short text, and the game's own
// patterns on text up to 100 kB (run with -max_len=102500). Only std::regex_error may come
// out, for an invalid pattern; and the helpers agree with each other:
//   Replace(s, p, "$&") == s                    every match put back gives the input
//   Replace(s, p, "") == the Split pieces joined  both walk the same matches
//   IsMatch(s, p) == (Replace(s, p, "<$&") != s)  a match, even an empty one, leaves a mark
#include "util/Rgx.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

namespace {

using nb::Rgx;

// What the game and the library run over text they did not write.
constexpr std::string_view kGamePatterns[] = {
    "\\s+", "\\D+", "\\W+", "\\d+", Rgx::Int, Rgx::Float, Rgx::EInFloat, Rgx::HexColor, "(\\w+)=(\\w+)", ".",
};

void Fail(const char* what, std::string_view pattern) {
    std::fprintf(stderr, "regex: %s (pattern \"%.*s\")\n", what, int(pattern.size()), pattern.data());
    std::abort();
}

void Check(const std::string& input, std::string_view pattern, const std::string& replacement) {
    try {
        const bool matches = Rgx::IsMatch(input, pattern);
        if (Rgx::Replace(input, pattern, "$&") != input) Fail("Replace with $& changed the text", pattern);
        std::string joined;
        for (const std::string& piece : Rgx::Split(input, pattern))
            joined += piece;
        if (Rgx::Replace(input, pattern, "") != joined) Fail("Split and Replace disagree", pattern);
        if (matches != (Rgx::Replace(input, pattern, "<$&") != input)) Fail("IsMatch disagrees", pattern);
        (void)Rgx::Replace(input, pattern, replacement);
    } catch (const std::regex_error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool()) {
        const std::string_view pattern =
            kGamePatterns[in.ConsumeIntegralInRange<size_t>(0, std::size(kGamePatterns) - 1)];
        // "$`" and "$'" copy the text around each match: on long text that is quadratic by
        // design, so the long inputs get only the group forms.
        const std::string replacement = in.PickValueInArray({"", "$1", "[$2$0]", "$$", "x"});
        Check(in.ConsumeRemainingBytesAsString(), pattern, replacement);
    } else {
        const std::string pattern = in.ConsumeRandomLengthString(64);
        const std::string replacement = in.ConsumeRandomLengthString(16);
        Check(in.ConsumeRandomLengthString(1024), pattern, replacement);
    }
    return 0;
}
