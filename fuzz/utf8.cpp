// Fuzzes the UTF-8 decoder that text drawing and measuring go through, against the C
// library's converter: well-formed text decodes to the same code points and encodes back to
// the same bytes; anything else decodes with at least one U+FFFD; and whatever the bytes, only
// Unicode scalar values come out, never more than one per byte.
#include "platform/utf8.h"

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "utf8: %s\n", what);
    std::abort();
}

// The code points of well-formed UTF-8, by the C library's reading; nullopt for anything else.
std::optional<std::u32string> Reference(std::string_view bytes) {
    static iconv_t converter = iconv_open("UTF-32LE", "UTF-8");
    if (converter == iconv_t(-1)) Fail("no UTF-8 converter");
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::u32string out(bytes.size(), U'\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* to = reinterpret_cast<char*>(out.data());
    size_t toLeft = out.size() * sizeof(char32_t);
    if (iconv(converter, &in, &inLeft, &to, &toLeft) == size_t(-1) || inLeft != 0) return std::nullopt;
    out.resize(out.size() - toLeft / sizeof(char32_t));
    return out;
}

std::string Encode(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u32string decoded = nb::DecodeUtf8(bytes);
    if (decoded.size() > bytes.size()) Fail("more code points than bytes");
    for (char32_t c : decoded)
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) Fail("not a Unicode scalar value");
    if (const std::optional<std::u32string> expected = Reference(bytes)) {
        if (decoded != *expected) Fail("well-formed text decoded differently");
        if (Encode(decoded) != bytes) Fail("well-formed text did not encode back");
    } else if (decoded.find(U'\uFFFD') == std::u32string::npos) {
        Fail("malformed text decoded without a replacement character");
    }
    return 0;
}
