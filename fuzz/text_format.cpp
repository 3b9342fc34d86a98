// Fuzzes AText::Format against a plain reading of its rule (one pair replaces or appends,
// several pairs replace in order, an empty key is nb::UsageError) and AText::TimeStr over every
// float bit pattern (minutes and seconds for a time under a day, "" for no finite time).
#include "platform/errors.h"
#include "util/AText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxText = 1 << 20; // repeated replacements grow text geometrically

void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "text_format: %s: \"%s\"\n", what, text.c_str());
    std::abort();
}

// Every occurrence of key in text replaced, left to right, the replacement not searched again;
// nullopt past kMaxText.
std::optional<std::string> ReplaceAll(const std::string& text, const std::string& key,
                                      const std::string& value) {
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(key, from)) != std::string::npos; from = at + key.size()) {
        out.append(text, from, at - from).append(value);
        if (out.size() > kMaxText) return std::nullopt;
    }
    return out.append(text, from, std::string::npos);
}

// nullopt: the expected text is too long to build; "throws" is set for an empty key.
std::optional<std::string> Expected(const std::string& format, const std::vector<std::string>& keyDatas,
                                    bool& throws) {
    throws = false;
    if (keyDatas.size() < 2) return format;
    if (keyDatas.size() == 2) {
        if (keyDatas[0].empty()) return throws = true, std::nullopt;
        if (format.find(keyDatas[0]) == std::string::npos) return format + keyDatas[1];
        return ReplaceAll(format, keyDatas[0], keyDatas[1]);
    }
    for (size_t i = 0; i + 1 < keyDatas.size(); i += 2)
        if (keyDatas[i].empty()) return throws = true, std::nullopt;
    std::optional<std::string> text = format;
    for (size_t i = 0; text && i + 1 < keyDatas.size(); i += 2)
        text = ReplaceAll(*text, keyDatas[i], keyDatas[i + 1]);
    return text;
}

void CheckFormat(FuzzedDataProvider& in) {
    const std::string format = in.ConsumeRandomLengthString(256);
    std::vector<std::string> keyDatas(in.ConsumeIntegralInRange<size_t>(0, 9));
    for (std::string& piece : keyDatas)
        piece = in.ConsumeRandomLengthString(32);
    bool throws = false;
    const std::optional<std::string> expected = Expected(format, keyDatas, throws);
    if (!expected && !throws) return;
    try {
        const std::string got = nb::AText::Format(format, keyDatas);
        if (throws) Fail("an empty key was accepted", format);
        if (got != *expected) Fail("Format", format);
    } catch (const nb::UsageError&) {
        if (!throws) Fail("UsageError without an empty key", format);
    }
}

void CheckTimeStr(FuzzedDataProvider& in) {
    const float time = std::bit_cast<float>(in.ConsumeIntegral<uint32_t>());
    const std::string text = nb::AText::TimeStr(time);
    if (!std::isfinite(time)) {
        if (!text.empty()) Fail("a time that is not a number gave text", text);
        return;
    }
    if (time >= 0 && time < 86400) {
        const int seconds = int(std::floor(time)) % 3600;
        char expected[8];
        std::snprintf(expected, sizeof expected, "%02d:%02d", seconds / 60, seconds % 60);
        if (text != expected) Fail("TimeStr", text);
    } else if (std::fabs(time) < 9e18f && text.empty()) {
        Fail("no text for a finite time", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool())
        CheckTimeStr(in);
    else
        CheckFormat(in);
    return 0;
}
